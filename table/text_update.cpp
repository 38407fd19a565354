// Planning a drawn table's update from a sheet. A cell is worked out in its
// reading frame: a vertical cell is turned a quarter so that its columns
// read as lines, planned like any other cell and turned back.
#include "table/cells.h"
#include "table/text_update.h"

#include <algorithm>
#include <cmath>

#include "common/MyFunc.h"
#include "table/cell_texts.h"
#include "table/model_texts.h"

namespace {

constexpr double kLinePitch = 1.5;  // lines of a new text, in text heights

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\u3000'; }

// The borders of a cell's area.
struct TRect {
    double left, right, top, bottom;
};

TRect RectOf(const TTableModel& model, const TCellArea& area) {
    return {model.columnLines[area.left], model.columnLines[area.right + 1], model.rowLines[area.top],
            model.rowLines[area.bottom + 1]};
}

// A rectangle as a vertical cell's reading frame sees it (see Turned).
TRect TurnedRect(const TRect& r) { return {-r.top, -r.bottom, r.right, r.left}; }

// A place back from the reading frame of a vertical cell.
TNewText TurnedBack(TNewText t) {
    return {t.like, t.y, -t.x, t.dy, -t.dx, std::move(t.text)};
}

// How a text of the store is written: its size on paper and its scale.
struct TTextLook {
    double width = 0, height = 0, spacing = 0;  // paper millimetres
    double scale = 1;
    bool vertical = false;
};

TTextLook LookOf(const TJGdata& jg, std::optional<std::uint32_t> like) {
    const auto scaleOf = [&](int group) { return group >= 0 && group < 16 ? jg.LGrpScale[group] : 1.0; };
    if (like && *like < jg.EntText.size() && static_cast<int>(*like) < jg.EntTextN) {
        const TJwwEntText& t = jg.EntText[*like];
        return {t.mw, t.mh, t.md, scaleOf(t.att.LGrp), IsVerticalText(t)};
    }
    // The write state: the current text style, or the free style.
    if (jg.CurMjs >= 1 && jg.CurMjs <= 10) {
        const TJwwMojisyu& style = jg.Mojisyu[jg.CurMjs];
        return {style.MjsW, style.MjsH, style.MjsD, scaleOf(jg.CurLGrp), false};
    }
    return {jg.CurMjsW, jg.CurMjsH, jg.CurMjsD, scaleOf(jg.CurLGrp), false};
}

// Where the lines of a cell's new text go, in the cell's reading frame: the
// first line's start or end or middle (by the alignment) at `anchor`, on the
// baseline direction `u`; the next lines `pitch` further down each.
struct TLinesPlacing {
    double anchorX = 0, anchorY = 0;
    double ux = 1, uy = 0;
    double pitch = 0;
    THorizontalAlign align = THorizontalAlign::Left;
};

class TPlanner {
public:
    TPlanner(const TJGdata& jg, const TTableDrawing& drawing, const TTableModel& model, const TSheetTexts& sheet)
        : jg_(jg), drawing_(drawing), model_(model), sheet_(sheet), textsOfCells_(drawing, model) {}

    TTextUpdate Plan() {
        int withText = 0, emptiedWithText = 0;
        for (int r = 0; r < model_.Rows(); ++r)
            for (int c = 0; c < model_.Columns(); ++c) {
                if (!model_.StartsArea(r, c)) continue;
                const Text drawn = ComparableText(model_.Cell(r, c).text);
                const Text wanted = r < sheet_.rows && c < sheet_.columns ? ComparableText(sheet_.At(r, c)) : Text();
                if (!drawn.empty()) {
                    ++withText;
                    if (wanted.empty()) ++emptiedWithText;
                }
                if (drawn == wanted) continue;
                ++update_.changedCells;
                for (const std::size_t k : textsOfCells_.Of(r, c)) update_.removed.push_back(drawing_.texts[k].entity);
                if (wanted.empty()) continue;
                if (drawn.empty()) {
                    Fill(r, c, LinesOfText(wanted));
                } else {
                    Replace(r, c, LinesOfText(wanted));
                }
            }
        update_.sheetLooksEmpty = withText > 0 && emptiedWithText * 2 > withText;
        std::sort(update_.removed.begin(), update_.removed.end());
        return std::move(update_);
    }

private:
    // The cell's texts in its reading frame, reading order first.
    struct TCellFrame {
        std::vector<TCellText> texts;  // the first line's first text first, then the next line's first
        std::vector<std::size_t> drawingIndex;
        bool vertical = false;
    };

    TCellFrame FrameOf(int row, int column) const {
        const std::vector<std::size_t> kept = WithoutCopies(drawing_, textsOfCells_.Of(row, column));
        std::vector<TCellText> texts;
        for (const std::size_t k : kept) texts.push_back(CellTextOf(drawing_, drawing_.texts[k]));
        TCellFrame frame;
        frame.vertical = AllVertical(texts);
        for (const std::vector<std::size_t>& line : ReadingOrder(texts)) {
            const TCellText& t = texts[line.front()];
            frame.texts.push_back(frame.vertical ? Turned(t) : t);
            frame.drawingIndex.push_back(kept[line.front()]);
        }
        return frame;
    }

    // A cell whose texts the sheet changed: the new lines where the first
    // text was, at the cell's own line pitch.
    void Replace(int row, int column, const std::vector<std::u16string_view>& lines) {
        const TCellFrame frame = FrameOf(row, column);
        const TCellText& first = frame.texts.front();
        const std::uint32_t like = drawing_.texts[frame.drawingIndex.front()].entity;
        const double length = std::hypot(first.dx, first.dy);
        TLinesPlacing placing;
        if (length > 0) {
            placing.ux = first.dx / length;
            placing.uy = first.dy / length;
        }
        const THorizontalAlign align = frame.vertical ? THorizontalAlign::Left : model_.Cell(row, column).align;
        const double along = align == THorizontalAlign::Right ? length : align == THorizontalAlign::Center ? length / 2 : 0;
        placing.anchorX = first.x + along * placing.ux;
        placing.anchorY = first.y + along * placing.uy;
        placing.align = align;
        placing.pitch = frame.texts.size() >= 2 ? (first.y - frame.texts[1].y) : kLinePitch * first.height;
        if (!(placing.pitch > 0)) placing.pitch = kLinePitch * first.height;
        Place(row, column, like, frame.vertical, placing, lines);
    }

    // A text of another cell: the first in reading order, and its cell.
    struct TNeighbour {
        std::size_t text;
        TCellArea area;
    };

    // The nearest cell with horizontal text in the cell's row (or column),
    // nearest first.
    std::optional<TNeighbour> Nearest(int row, int column, bool alongRow) const {
        const int count = alongRow ? model_.Columns() : model_.Rows();
        const int at = alongRow ? column : row;
        for (int distance = 1; distance < count; ++distance)
            for (const int other : {at - distance, at + distance}) {
                if (other < 0 || other >= count) continue;
                const TCellArea area = alongRow ? model_.AreaOf(row, other) : model_.AreaOf(other, column);
                if (model_.Cell(area.top, area.left).text.empty()) continue;
                const TCellFrame frame = FrameOf(area.top, area.left);
                if (!frame.vertical) return TNeighbour{frame.drawingIndex.front(), area};
            }
        return std::nullopt;
    }

    // How the column's cells are aligned, most of them.
    THorizontalAlign ColumnAlignment(int column) const {
        int counts[4] = {};
        for (int r = 0; r < model_.Rows(); ++r) ++counts[static_cast<int>(model_.Cell(r, column).align)];
        THorizontalAlign most = THorizontalAlign::Left;
        for (const THorizontalAlign align : {THorizontalAlign::Center, THorizontalAlign::Right})
            if (counts[static_cast<int>(align)] > counts[static_cast<int>(most)]) most = align;
        return most;
    }

    // A cell the drawing left empty: the attributes of the nearest text of
    // its row (else of its column, else the write state), on the row's
    // baseline as its neighbours are, aligned as its column is, as far from
    // the borders as the column's texts are.
    void Fill(int row, int column, const std::vector<std::u16string_view>& lines) {
        const std::optional<TNeighbour> inRow = Nearest(row, column, true);
        const std::optional<TNeighbour> inColumn = Nearest(row, column, false);
        const std::optional<TNeighbour> neighbour = inRow ? inRow : inColumn;
        const std::optional<std::uint32_t> like =
            neighbour ? std::optional(drawing_.texts[neighbour->text].entity) : std::nullopt;
        const TTextLook look = LookOf(jg_, like);
        const TRect cell = RectOf(model_, model_.AreaOf(row, column));
        const double height = look.height * look.scale, pad = look.width * look.scale;
        TLinesPlacing placing;
        placing.align = ColumnAlignment(column);
        placing.pitch = kLinePitch * height;
        placing.anchorY = (cell.top + cell.bottom) / 2 - height / 2;
        if (inRow) {
            placing.anchorY = drawing_.texts[inRow->text].y;
        } else if (inColumn) {
            placing.anchorY = cell.bottom + (drawing_.texts[inColumn->text].y - RectOf(model_, inColumn->area).bottom);
        }
        double fromLeft = pad, fromRight = pad;
        if (inColumn) {
            const TRect other = RectOf(model_, inColumn->area);
            const TTextSpan span = SpanAcross(CellTextOf(drawing_, drawing_.texts[inColumn->text]));
            fromLeft = span.start - other.left;
            fromRight = other.right - span.end;
        }
        placing.anchorX = placing.align == THorizontalAlign::Left    ? cell.left + fromLeft
                          : placing.align == THorizontalAlign::Right ? cell.right - fromRight
                                                                      : (cell.left + cell.right) / 2;
        Place(row, column, like, false, placing, lines);
    }

    // The lines as texts: each as long as Jw_cad makes it, stacked down from
    // the anchor; where they would run out of the cell the pitch shrinks, down
    // to the text height, and a cell they overrun even so is named.
    void Place(int row, int column, std::optional<std::uint32_t> like, bool vertical, TLinesPlacing placing,
               const std::vector<std::u16string_view>& lines) {
        const TTextLook look = LookOf(jg_, like);
        const TCellArea area = model_.AreaOf(row, column);
        const TRect cell = vertical ? TurnedRect(RectOf(model_, area)) : RectOf(model_, area);
        const double height = (vertical ? look.width : look.height) * look.scale;
        const auto gaps = static_cast<double>(lines.size() - 1);
        if (gaps > 0) {
            const double room = (placing.anchorY - cell.bottom) / gaps;
            if (placing.pitch > room) placing.pitch = std::max(room, height);
            if (room < height) update_.crowded.push_back(area);
        } else if (cell.top - cell.bottom < height) {
            update_.crowded.push_back(area);  // lower than one line of the text
        }
        // Down is the baseline direction turned a quarter clockwise.
        const double downX = placing.uy, downY = -placing.ux;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (std::all_of(lines[i].begin(), lines[i].end(), IsBlank)) continue;
            const double length = JwTextLength(lines[i], look.width, look.spacing) * look.scale;
            const double back = placing.align == THorizontalAlign::Right    ? length
                                : placing.align == THorizontalAlign::Center ? length / 2
                                                                             : 0;
            const double down = placing.pitch * static_cast<double>(i);
            TNewText text{like,
                          placing.anchorX - back * placing.ux + down * downX,
                          placing.anchorY - back * placing.uy + down * downY,
                          length * placing.ux,
                          length * placing.uy,
                          Text(lines[i])};
            update_.added.push_back(vertical ? TurnedBack(std::move(text)) : std::move(text));
        }
    }

    const TJGdata& jg_;
    const TTableDrawing& drawing_;
    const TTableModel& model_;
    const TSheetTexts& sheet_;
    const TTextsOfCells textsOfCells_;
    TTextUpdate update_;
};

// Appends a new text to the store in the style of the text it takes after,
// or of the write state.
void AppendText(TJGdata& jg, const TNewText& text) {
    if (text.like && *text.like < jg.EntText.size() && static_cast<int>(*text.like) < jg.EntTextN) {
        const TJwwEntText like = jg.EntText[*text.like];  // a copy: appending may move the array
        jg.A_Mbs(like.cc);
        jg.A_Mjs(like.cn, like.mw, like.mh, like.md, like.att.Col, 0);
        jg.A_Font(like.fo);
        jg.A_Text(like.att, like.no, text.x, text.y, text.dx, text.dy, text.text);
        return;
    }
    const bool styleKind = jg.CurMjs >= 1 && jg.CurMjs <= 10;
    TJwwEntAttr at;
    at.LGrp = jg.CurLGrp;
    at.Lay = jg.CurLay;
    at.Col = styleKind ? jg.Mojisyu[jg.CurMjs].MjsC : jg.CurMjsC;
    at.Ltp = jg.CurLtp;
    at.Wid = jg.CurWid;
    jg.A_Mbs(0);
    jg.A_Mjs(jg.CurMjs, jg.CurMjsW, jg.CurMjsH, jg.CurMjsD, at.Col, 0);
    jg.A_Font(jg.CurFont);
    jg.A_Text(at, kHorizontalTextKind, text.x, text.y, text.dx, text.dy, text.text);
}

}  // namespace

Text ComparableText(std::u16string_view text) {
    Text comparable;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'\r') {
            comparable += u'\n';
            if (i + 1 < text.size() && text[i + 1] == u'\n') ++i;
        } else {
            comparable += text[i];
        }
    }
    Text trimmed;
    for (const std::u16string_view line : LinesOfText(comparable)) {
        const auto end = std::find_if_not(line.rbegin(), line.rend(), IsBlank).base();
        trimmed.append(line.begin(), end);
        trimmed += u'\n';
    }
    const auto end = std::find_if_not(trimmed.rbegin(), trimmed.rend(), [](char16_t c) { return c == u'\n'; }).base();
    trimmed.erase(end, trimmed.end());
    return trimmed;
}

double JwTextLength(std::u16string_view text, double width, double spacing) {
    double length = 0;
    int characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool pair = text[i] >= 0xD800 && text[i] <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
                          text[i + 1] <= 0xDFFF;
        length += !pair && IsHalfWidth(Text(1, text[i])) ? width / 2 : width;
        if (pair) ++i;
        ++characters;
    }
    return characters == 0 ? 0 : length + spacing * (characters - 1);
}

TTextUpdate PlanTextUpdate(const TJGdata& jg, const TTableDrawing& drawing, const TTableModel& model,
                           const TSheetTexts& sheet) {
    return TPlanner(jg, drawing, model, sheet).Plan();
}

int EntitiesNotWrittenBack(const TJGdata& jg) { return jg.EntBlkN; }

void WriteTextUpdate(TJGdata& jg, const TTextUpdate& update) {
    // The removed texts leave the order index; their records stay, unreferenced.
    const auto removed = [&](const TJwwEntNo& en) {
        return en.yn == jkText && std::binary_search(update.removed.begin(), update.removed.end(),
                                                     static_cast<std::uint32_t>(en.no));
    };
    const auto indexed = std::min<std::ptrdiff_t>(jg.EntN, std::ssize(jg.EntNo));
    const auto kept = std::remove_if(jg.EntNo.begin(), jg.EntNo.begin() + std::max<std::ptrdiff_t>(indexed, 0), removed);
    jg.EntN = static_cast<int>(kept - jg.EntNo.begin());
    for (const TNewText& text : update.added) AppendText(jg, text);
    jg.S_Init();
    jg.SendMem(u"hd");
    jg.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, -1);
}
