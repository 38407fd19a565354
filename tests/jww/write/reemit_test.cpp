#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/MyFunc.h"
#include "jww/JwwGaibu.h"
#include "platform/system.h"
#include "platform/textfile.h"
#include "tests/jww/private_access.h"
#include "tests/jww/queued_lines.h"
#include "tests/support/samples.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using In = TJGdataInspector;

void Read(TJGdata& d, const std::vector<std::u16string_view>& input) {
    for (std::u16string_view line : input) In::Parse(d, {line});
}

// Holds the Escape key down or up for one test, and gives the keyboard back.
class TEscapeKey {
public:
    explicit TEscapeKey(bool held) { platform::OverrideEscapeKey(held); }
    ~TEscapeKey() { platform::OverrideEscapeKey(std::nullopt); }
    TEscapeKey(const TEscapeKey&) = delete;
    TEscapeKey& operator=(const TEscapeKey&) = delete;
};

// The output state after the start values were written once: what a case
// queues then is only what differs from them.
void Settle(TJGdata& d) {
    const TJwwStartValues& start = kJwwStart;
    d.S_LGrp(start.att.LGrp);
    d.S_Lay(start.att.Lay);
    d.S_Col(start.att.Col, 0);
    d.S_Ltp(start.att.Ltp, 0);
    d.S_Wid(start.att.Wid);
    d.S_PCol(start.ptCol, 0);
    d.S_Mjs(start.mjs, 0, 0, 0, 0, 0);
    d.S_Mbs(0);
    d.S_Font(Text(start.font));
    d.StopJwwGaibu();
}

// A case: the selection as exchange lines, what to call after S_Init, and
// the lines queued.
struct TReemitCase {
    const char* name;
    std::vector<std::u16string_view> input;
    std::function<void(TJGdata&)> calls;
    Lines lines;
};

void ExpectReemitted(const TReemitCase& c) {
    TJGdata d;
    Read(d, c.input);
    d.S_Init();
    c.calls(d);
    EXPECT_EQ(Queued(d), c.lines) << c.name;
}

const std::vector<std::u16string_view> kLine = {u"lg1", u"ly2", u"lc3", u"lt4", u"lw3", u"z1", u"0 0 10 0"};

const TReemitCase kOverrideCases[] = {
    {"sentinels keep the line's own attributes", kLine,
     [](TJGdata& d) { d.S_EntLine(0, -1, -1, -1, -1, -1); },
     {u"lg1", u"ly2", u"lc3", u"lt4", u"lw3", u"z1", u"0 0 10 0"}},
    {"every attribute overridden; the z lines stay the line's", kLine,
     [](TJGdata& d) { d.S_EntLine(0, 5, 15, 7, 2, 9); },
     {u"lg5", u"lyF", u"lc7", u"lt2", u"lw9", u"z1", u"0 0 10 0"}},
    {"layers outside 0 to 15 keep their own; only -1 keeps colour and line type", kLine,
     [](TJGdata& d) { d.S_EntLine(0, 16, -1, -2, 0, -1); },
     {u"lg1", u"ly2", u"lc-2", u"lt0", u"lw3", u"z1", u"0 0 10 0"}},
    {"circles and arcs as lines", {u"lc3", u"ci 0 0 5", u"ci 0 0 5 0 90 1 0"},
     [](TJGdata& d) {
         d.S_EntCircle(0, -1, 4, -1, -1, -1);
         d.S_EntArc(0, -1, -1, 6, 2, -1);
     },
     {u"lg0", u"ly4", u"lc3", u"lt1", u"ci 0 0 5", u"ly0", u"lc6", u"lt2", u"ci 0 0 5 0 90 1 0"}},
    {"points and marks: point colour, no line type", {u"lt4", u"pn5", u"pt 1 2", u"pt 1 2 1 45 3"},
     [](TJGdata& d) {
         d.S_EntTen(0, -1, -1, -1, -1);
         d.S_EntMark(0, -1, -1, 10, -1);
     },
     {u"lg0", u"ly0", u"pn5", u"pt 1 2", u"pn10", u"pt 1 2 1 45 3"}},
    {"a text keeps its style for -1, else its own size in the given colour",
     {u"cn3", u"cc4", u"cn\"$<ＭＳ 明朝>", u"ch 1 2 1 0 \"abc"},
     [](TJGdata& d) {
         d.S_EntText(0, -1, -1, -1, -1);
         d.S_EntText(0, -1, -1, 2, 7);
     },
     {u"lg0", u"ly0", u"cn3", u"cc4", u"cn\"$<ＭＳ 明朝>", u"ch 1 2 1 0 \"abc", u"cn0 3 3 0 2", u"cc7",
      u"ch 1 2 1 0 \"abc"}},
    {"a text of its own size keeps size and colour", {u"cn0 2.5 3 0.5 4", u"cv 1 2 0 1 \"x"},
     [](TJGdata& d) { d.S_EntText(0, -1, -1, -1, -1); },
     {u"lg0", u"ly0", u"cn0 2.5 3 0.5 4", u"cc0", u"cn\"$<ＭＳ ゴシック>", u"cv 1 2 0 1 \"x"}},
    {"a dimension: pen from its line, text settings from its text",
     {u"lc3", u"lt2", u"cn3", u"msg", u"0 0 10 0", u"cs 0 0 1 0 \"10"},
     [](TJGdata& d) {
         d.S_EntDim(0, -1, -1, -1, -1, -1, -1, -1);
         d.S_EntDim(0, -1, -1, 5, -1, -1, 4, 2);
     },
     {u"lg0", u"ly0", u"lc3", u"lt2", u"cn3", u"cc0", u"cn\"$<ＭＳ ゴシック>", u"msg", u"0 0 10 0",
      u"cs 0 0 1 0 \"10", u"lc5", u"cn0 3 3 0 4", u"cc2", u"msg", u"0 0 10 0", u"cs 0 0 1 0 \"10"}},
    {"solid colour: own value, given value, plain colour",
     {u"lc10 255", u"sl 0 0 5 0 5 5"},
     [](TJGdata& d) {
         d.S_EntSolid3(0, -1, -1, -1, -1);
         d.S_EntSolid3(0, -1, -1, 10, 77);
         d.S_EntSolid3(0, -1, -1, 4, 77);
     },
     {u"lg0", u"ly0", u"lc10 255", u"sl 0 0 5 0 5 5", u"lc10 77", u"sl 0 0 5 0 5 5", u"lc4",
      u"sl 0 0 5 0 5 5"}},
    {"a solid not of colour 10 writes its colour, not its stale value",
     {u"lc10 255", u"lc6", u"sl 0 0 5 0 5 5 0 5"},
     [](TJGdata& d) { d.S_EntSolid4(0, -1, -1, -1, -1); },
     {u"lg0", u"ly0", u"lc6", u"sl 0 0 5 0 5 5 0 5"}},
    {"widths for two-point and se solids only",
     {u"lw3", u"lc10 9", u"sl 0 0 5 5", u"sl 0 0 5 0 5 5", u"se 0 0 10 1 0 0 360 0"},
     [](TJGdata& d) {
         d.S_EntSolid3(0, -1, -1, -1, -1);
         d.S_EntSolid2(0, -1, -1, -1, -1, -1);
         d.S_EntSolidD(0, -1, -1, -1, -1, 4);
     },
     {u"lg0", u"ly0", u"lc10 9", u"sl 0 0 5 0 5 5", u"lw3", u"sl 0 0 5 5", u"lw4", u"se 0 0 10 1 0 0 360 0"}},
    {"solids given by a centre",
     {u"lc10 9", u"sc 0 0 10 1 0 0 360 5", u"so 0 0 10 1 0 0 360 9.5", u"sg 0 0 10 1 0 0 360 2"},
     [](TJGdata& d) {
         d.S_EntSolidC(0, -1, -1, -1, -1);
         d.S_EntSolidO(0, -1, -1, -1, -1);
         d.S_EntSolidG(0, -1, -1, 10, 8);
     },
     {u"lg0", u"ly0", u"lc10 9", u"sc 0 0 10 1 0 0 360 5", u"so 0 0 10 1 0 0 360 9.5", u"lc10 8",
      u"sg 0 0 10 1 0 0 360 2"}},
    {"an index outside its array writes nothing", {u"0 0 10 0", u"ci 0 0 5"},
     [](TJGdata& d) {
         d.S_EntLine(1, -1, -1, -1, -1, -1);
         d.S_EntLine(-1, -1, -1, -1, -1, -1);
         d.S_EntCircle(1, -1, -1, -1, -1, -1);
         d.S_EntArc(0, -1, -1, -1, -1, -1);
         d.S_EntText(0, -1, -1, -1, -1);
         d.S_EntDim(0, -1, -1, -1, -1, -1, -1, -1);
         d.S_EntTen(0, -1, -1, -1, -1);
         d.S_EntMark(0, -1, -1, -1, -1);
         d.S_EntSolid2(0, -1, -1, -1, -1, -1);
         d.S_EntSolid3(0, -1, -1, -1, -1);
         d.S_EntSolid4(0, -1, -1, -1, -1);
         d.S_EntSolidC(0, -1, -1, -1, -1);
         d.S_EntSolidD(0, -1, -1, -1, -1, -1);
         d.S_EntSolidO(0, -1, -1, -1, -1);
         d.S_EntSolidG(0, -1, -1, -1, -1);
         int cn = 3;
         d.S_EntLine(2, 0, cn, -1, -1, -1, -1, -1);
         EXPECT_EQ(cn, 3);
     },
     {}},
    {"a degenerate entity leaves its attribute lines", {u"lc3", u"ci 0 0 0"},
     [](TJGdata& d) { d.S_EntCircle(0, -1, -1, -1, -1, -1); },
     {u"lg0", u"ly0", u"lc3", u"lt1"}},
};

TEST(ReemitTest, OverridesReplaceOnlyWhatTheyName) {
    for (const auto& c : kOverrideCases) ExpectReemitted(c);
}

TEST(ReemitTest, WholeSelection) {
    TEscapeKey escape(false);
    const auto all = [](int a1, int a3, int a8) {
        return [=](TJGdata& d) { d.S_EntAll(a1, -1, a3, -1, -1, -1, -1, a8); };
    };
    const TReemitCase cases[] = {
        {"one line, then the closing layer", {u"ly0", u"ly2", u"lc3", u"0 0 10 0"}, all(-1, -1, 0),
         {u"lg0", u"ly2", u"lc3", u"lt1", u"0 0 10 0", u"ly0"}},
        {"an empty selection: the closing lines only", {}, all(-1, -1, 0), {u"lg0", u"ly0"}},
        {"bz first when the input had it", {u"bz", u"lg1"}, all(-1, -1, 0), {u"bz", u"lg1", u"ly0"}},
        {"one layer group for all", {u"lg1", u"0 0 1 0", u"lg2", u"ci 0 0 5"}, all(5, -1, 0),
         {u"lg5", u"ly0", u"lc1", u"lt1", u"0 0 1 0", u"ci 0 0 5", u"lg1", u"ly0"}},
        {"layer group 16 keeps each one's own", {u"lg1", u"0 0 1 0", u"lg2", u"ci 0 0 5"}, all(16, -1, 0),
         {u"lg1", u"ly0", u"lc1", u"lt1", u"0 0 1 0", u"lg2", u"ly0", u"ci 0 0 5", u"lg1", u"ly0"}},
        {"colour 10 with a solid value: texts keep their colour",
         {u"lc3", u"0 0 10 0", u"lc10 7", u"sl 0 0 5 0 5 5", u"pn4", u"pt 1 2", u"cn3", u"ch 1 2 1 0 \"t"},
         all(-1, 10, 255),
         {u"lg0", u"ly0", u"lc10", u"lt1", u"0 0 10 0", u"lc10 255", u"sl 0 0 5 0 5 5", u"pn10", u"pt 1 2", u"cn3",
          u"cc0", u"cn\"$<ＭＳ ゴシック>", u"ch 1 2 1 0 \"t"}},
        {"blocks are not written", {u"BL 1 2 blk", u"0 0 1 0"}, all(-1, -1, 0),
         {u"lg0", u"ly0", u"lc1", u"lt1", u"0 0 1 0"}},
        {"polylines come out as plain segments", {u"pl", u"0 0 1 0", u"1 0 1 1", u"#"}, all(-1, -1, 0),
         {u"lg0", u"ly0", u"lc1", u"lt1", u"0 0 1 0", u"1 0 1 1"}},
    };
    for (const auto& c : cases) ExpectReemitted(c);
}

// The stored selection for the polyline cases, by position:
// 0 segment of polyline 1 (colour 3, "z1"), 1 circle, 2 segment of polyline 1,
// 3 segment of polyline 2, 4 plain line.
void PolylineSelection(TJGdata& d) {
    const auto segment = [&d](int crv, double x, int col, int attr) {
        TJwwEntLine& e = In::Append<jkLine>(d);
        e.att = TJwwEntAttr{0, 0, 0, col, 1, 0, attr};
        e.CrvNo = crv;
        e.x1 = x;
        e.x2 = x + 1;
    };
    segment(1, 0, 3, 1);
    In::Append<jkCircle>(d) = TJwwEntCircle{{0, 0, 0, 1, 1, 0, 0}, 0, 0, 5};
    segment(1, 1, 1, 0);
    segment(2, 2, 1, 0);
    segment(0, 4, 1, 0);
}

TEST(ReemitTest, PolylineSegmentOpensAndCloses) {
    const struct {
        const char* name;
        int i, j, cnBefore;
        Lines lines;
        int cnAfter;
    } cases[] = {
        {"attribute lines before pl, z lines after; a circle next closes", 0, 0, 0,
         {u"lc3", u"pl", u"z1", u"0 0 1 0", u"#"}, 0},
        {"look-ahead past the circle: stays open", 0, 1, 0, {u"lc3", u"pl", u"z1", u"0 0 1 0"}, 1},
        {"the open polyline goes on without a second pl", 0, 1, 1, {u"lc3", u"z1", u"0 0 1 0"}, 1},
        {"another polyline next closes", 1, 2, 1, {u"1 0 2 0", u"#"}, 0},
        {"a plain line next closes", 2, 3, 0, {u"pl", u"2 0 3 0", u"#"}, 0},
        {"the last position closes", 2, 4, 0, {u"pl", u"2 0 3 0", u"#"}, 0},
        {"beyond the end closes", 2, 100, 0, {u"pl", u"2 0 3 0", u"#"}, 0},
        {"before the start closes", 2, -7, 0, {u"pl", u"2 0 3 0", u"#"}, 0},
        {"j = -1 looks at the first entry", 1, -1, 0, {u"pl", u"1 0 2 0"}, 1},
        {"a new number opens without closing the old one", 2, 3, 1, {u"pl", u"2 0 3 0", u"#"}, 0},
        {"a plain line opens nothing", 3, 0, 0, {u"4 0 5 0"}, 0},
        {"a plain line closes an open polyline", 3, 4, 1, {u"4 0 5 0", u"#"}, 0},
    };
    for (const auto& c : cases) {
        TJGdata d;
        PolylineSelection(d);
        d.S_Init();
        Settle(d);
        int cn = c.cnBefore;
        d.S_EntLine(c.i, c.j, cn, -1, -1, -1, -1, -1);
        EXPECT_EQ(Queued(d), c.lines) << c.name;
        EXPECT_EQ(cn, c.cnAfter) << c.name;
    }
}

// A selection built entry by entry: a line of polyline crv (0 for none)
// from (x, 0) to (x + 1, 0), or a circle.
struct TEntry {
    int crv;
    double x;
};
constexpr TEntry kCircle{-1, 0};

TEST(ReemitTest, PolylinesFollowEverythingElseAsBlocks) {
    TEscapeKey escape(false);
    const struct {
        const char* name;
        std::vector<TEntry> selection;
        Lines lines;
    } cases[] = {
        {"segments around a circle and a plain line", {{1, 0}, kCircle, {1, 2}, {0, 4}},
         {u"ci 0 0 5", u"4 0 5 0", u"pl", u"0 0 1 0", u"2 0 3 0", u"#"}},
        {"ascending numbers; numbers without segments give nothing", {{3, 0}, {1, 2}},
         {u"pl", u"2 0 3 0", u"#", u"pl", u"0 0 1 0", u"#"}},
        {"interleaved polylines", {{1, 0}, {2, 2}, {1, 4}, {2, 6}},
         {u"pl", u"0 0 1 0", u"4 0 5 0", u"#", u"pl", u"2 0 3 0", u"6 0 7 0", u"#"}},
        {"plain lines only", {{0, 0}, {0, 2}}, {u"0 0 1 0", u"2 0 3 0"}},
    };
    for (const auto& c : cases) {
        TJGdata d;
        for (const TEntry& e : c.selection) {
            if (e.crv < 0) {
                In::Append<jkCircle>(d) = TJwwEntCircle{{0, 0, 0, 1, 1, 0, 0}, 0, 0, 5};
                continue;
            }
            TJwwEntLine& l = In::Append<jkLine>(d);
            l = TJwwEntLine{{0, 0, 0, 1, 1, 0, 0}, e.crv, e.x, 0, e.x + 1, 0};
        }
        d.S_Init();
        Settle(d);
        d.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, -1);
        EXPECT_EQ(Queued(d), c.lines) << c.name;
    }
}

TEST(ReemitTest, EscapeDropsTheOutput) {
    TEscapeKey escape(true);
    const struct {
        const char* name;
        std::function<void(TJGdata&)> before;
        Lines lines;
    } states[] = {
        {"right after S_Init the closing lines are forced",
         [](TJGdata& d) {
             d.Zusun = true;
             d.S_Comment(u"queued before");
         },
         {u"lg0", u"ly0"}},
        {"closing values already written: nothing, the file says hq",
         [](TJGdata& d) {
             d.S_LGrp(0);
             d.S_Lay(0);
         },
         {}},
        {"other values written last: the closing lines again",
         [](TJGdata& d) {
             d.S_LGrp(5);
             d.S_Lay(3);
         },
         {u"lg0", u"ly0"}},
    };
    const std::pair<const char*, void (TJGdata::*)(int, int, int, int, int, int, int, int)> operations[] = {
        {"S_EntAll", &TJGdata::S_EntAll}, {"S_EntAllp", &TJGdata::S_EntAllp}};
    for (const auto& [operation, call] : operations) {
        for (const auto& s : states) {
            TJGdata d;
            Read(d, {u"pl", u"0 0 1 0", u"#", u"ci 0 0 5"});
            d.S_Init();
            s.before(d);
            (d.*call)(-1, -1, -1, -1, -1, -1, -1, -1);
            EXPECT_EQ(Queued(d), s.lines) << operation << ", " << s.name;
        }
    }
}

// ---------------------------------------------------------------- round trip on real files

constexpr double kTol = 1e-10;

bool Coincide(double ax, double ay, double bx, double by) {
    return std::fabs(ax - bx) < kTol && std::fabs(ay - by) < kTol;
}
bool NoDirection(double x2, double y2) { return std::fabs(x2) <= kTol && std::fabs(y2) <= kTol; }
bool Round(double r, double h) { return r > kTol && std::fabs(h) > kTol; }
bool Shows(const TJwwEntText& t) { return !NoDirection(t.x2, t.y2) && !StripSpaces(t.st).empty(); }

// Whether the entity of an index entry comes out at all: blocks never,
// degenerate entities are refused by their commands.
bool Written(const TJGdata& d, const TJwwEntNo& en) {
    switch (en.yn) {
        case jkLine: {
            const TJwwEntLine& e = d.EntLine[en.no];
            return !Coincide(e.x1, e.y1, e.x2, e.y2);
        }
        case jkCircle: return d.EntCirc[en.no].cr > kTol;
        case jkArc: return Round(d.EntArc[en.no].cr, d.EntArc[en.no].he);
        case jkText: return Shows(d.EntText[en.no]);
        case jkPoint:
        case jkMark: return true;
        case jkDim: {
            const TJwwEntLine& l = d.EntDim[en.no].lin;
            return !Coincide(l.x1, l.y1, l.x2, l.y2) && !NoDirection(d.EntDim[en.no].txt.x2, d.EntDim[en.no].txt.y2);
        }
        case jkSolid2: {
            const TJwwEntSld2& e = d.EntSld2[en.no];
            return !Coincide(e.x1, e.y1, e.x2, e.y2);
        }
        case jkSolid3: {
            const TJwwEntSld3& e = d.EntSld3[en.no];
            return !Coincide(e.x1, e.y1, e.x2, e.y2) && !Coincide(e.x2, e.y2, e.x3, e.y3) &&
                   !Coincide(e.x3, e.y3, e.x1, e.y1);
        }
        case jkSolid4: return true;  // the reader has already reduced coinciding corners
        case jkSolidC: {
            const TJwwEntSldC& e = d.EntSldC[en.no];
            return Round(e.cr, e.he) && (e.fl == 0 || e.fl == 5 || e.fl == 100 || e.fl == -1);
        }
        case jkSolidE: {
            const TJwwEntSldC& e = d.EntSldE[en.no];
            return Round(e.cr, e.he) && (e.fl == 0 || e.fl == 100);
        }
        case jkSolidO:
        case jkSolidG: {
            const TJwwEntSldD& e = en.yn == jkSolidO ? d.EntSldO[en.no] : d.EntSldG[en.no];
            return Round(e.cr, e.he) && e.ri > kTol && e.ri < e.cr - kTol;
        }
        default: return false;
    }
}

// What the commands carry of an entity, as one comparable text: layer group,
// layer and "z" bits always; colour, line type and width where the kind's
// operation writes them; a solid's value only under colour 10. The
// indicated-point number is not written back.
class TDescription {
public:
    explicit TDescription(const char* kind) : s_(kind) {}
    TDescription& Int(int v) { return Add(std::to_string(v)); }
    TDescription& Real(double v) {
        char b[40];
        std::snprintf(b, sizeof b, "%.17g", v);
        return Add(b);
    }
    TDescription& Str(const Text& t) { return Add("\"" + platform::TextToUtf8(t) + "\""); }
    TDescription& Layers(const TJwwEntAttr& a) { return Add("g" + std::to_string(a.LGrp) + " l" + std::to_string(a.Lay) + " z" + std::to_string(a.Attr)); }
    TDescription& Pen(const TJwwEntAttr& a) { return Add("c" + std::to_string(a.Col) + " t" + std::to_string(a.Ltp) + " w" + std::to_string(a.Wid)); }
    TDescription& TextFields(const TJwwEntText& t) {
        Int(t.no).Int(t.cc).Int(t.cn).Int(t.att.Col).Real(t.mw).Real(t.mh).Real(t.md);
        return Real(t.x1).Real(t.y1).Real(t.x2).Real(t.y2).Str(t.fo).Str(t.st);
    }
    template <class T>
    TDescription& Solid(const T& e) {
        Layers(e.att).Int(e.att.Col);
        return e.att.Col == 10 ? Int(e.Color) : *this;
    }
    std::string str() const { return s_; }

private:
    TDescription& Add(const std::string& part) {
        s_ += " " + part;
        return *this;
    }
    std::string s_;
};

// crv stands for the line's polyline number, which the output renumbers.
std::string Describe(const TJGdata& d, const TJwwEntNo& en, int crv) {
    switch (en.yn) {
        case jkLine: {
            const TJwwEntLine& e = d.EntLine[en.no];
            return TDescription("line").Layers(e.att).Pen(e.att).Int(crv).Real(e.x1).Real(e.y1).Real(e.x2).Real(e.y2).str();
        }
        case jkCircle: {
            const TJwwEntCircle& e = d.EntCirc[en.no];
            return TDescription("circle").Layers(e.att).Pen(e.att).Real(e.cx).Real(e.cy).Real(e.cr).str();
        }
        case jkArc: {
            const TJwwEntArc& e = d.EntArc[en.no];
            return TDescription("arc").Layers(e.att).Pen(e.att).Real(e.cx).Real(e.cy).Real(e.cr).Real(e.sa)
                .Real(e.ea).Real(e.he).Real(e.ka).str();
        }
        case jkText: {
            const TJwwEntText& e = d.EntText[en.no];
            return TDescription("text").Layers(e.att).TextFields(e).str();
        }
        case jkPoint: {
            const TJwwEntPnt& e = d.EntPnt[en.no];
            return TDescription("point").Layers(e.att).Int(e.att.Col).Int(e.att.Wid).Real(e.px).Real(e.py).str();
        }
        case jkMark: {
            const TJwwEntMark& e = d.EntMark[en.no];
            return TDescription("mark").Layers(e.att).Int(e.att.Col).Int(e.att.Wid).Real(e.px).Real(e.py)
                .Real(e.bai).Real(e.ang).Int(e.cod).str();
        }
        case jkDim: {
            const TJwwEntDim& e = d.EntDim[en.no];
            const TJwwEntLine& l = e.lin;
            return TDescription("dim").Layers(e.att).Pen(l.att).Real(l.x1).Real(l.y1).Real(l.x2).Real(l.y2)
                .TextFields(e.txt).str();
        }
        case jkSolid2: {
            const TJwwEntSld2& e = d.EntSld2[en.no];
            return TDescription("sl2").Solid(e).Int(e.att.Wid).Real(e.x1).Real(e.y1).Real(e.x2).Real(e.y2).str();
        }
        case jkSolid3: {
            const TJwwEntSld3& e = d.EntSld3[en.no];
            return TDescription("sl3").Solid(e).Real(e.x1).Real(e.y1).Real(e.x2).Real(e.y2).Real(e.x3).Real(e.y3)
                .str();
        }
        case jkSolid4: {
            const TJwwEntSld4& e = d.EntSld4[en.no];
            return TDescription("sl4").Solid(e).Real(e.x1).Real(e.y1).Real(e.x2).Real(e.y2).Real(e.x3).Real(e.y3)
                .Real(e.x4).Real(e.y4).str();
        }
        case jkSolidC:
        case jkSolidE: {
            const TJwwEntSldC& e = en.yn == jkSolidC ? d.EntSldC[en.no] : d.EntSldE[en.no];
            TDescription s(en.yn == jkSolidC ? "sc" : "se");
            if (en.yn == jkSolidE) s.Int(e.att.Wid);
            return s.Solid(e).Real(e.cx).Real(e.cy).Real(e.cr).Real(e.he).Real(e.ka).Real(e.sa).Real(e.da)
                .Int(e.fl).str();
        }
        case jkSolidO:
        case jkSolidG: {
            const TJwwEntSldD& e = en.yn == jkSolidO ? d.EntSldO[en.no] : d.EntSldG[en.no];
            return TDescription(en.yn == jkSolidO ? "so" : "sg").Solid(e).Real(e.cx).Real(e.cy).Real(e.cr)
                .Real(e.he).Real(e.ka).Real(e.sa).Real(e.da).Real(e.ri).str();
        }
        default: return "kind " + std::to_string(en.yn);
    }
}

using Entities = std::vector<std::string>;

int CrvNoAt(const TJGdata& d, const TJwwEntNo& en) { return en.yn == jkLine ? d.EntLine[en.no].CrvNo : 0; }

// The store as read: every entity in stored order.
Entities AsRead(const TJGdata& d) {
    Entities all;
    for (int p = 0; p < d.EntN; ++p) all.push_back(Describe(d, d.EntNo[p], CrvNoAt(d, d.EntNo[p])));
    return all;
}

// What the source should read back as after S_EntAll: the written entities
// in stored order, every line a plain segment.
Entities ExpectedAll(const TJGdata& d) {
    Entities all;
    for (int p = 0; p < d.EntN; ++p)
        if (Written(d, d.EntNo[p])) all.push_back(Describe(d, d.EntNo[p], 0));
    return all;
}

// After S_EntAllp: the rest first, then the polylines in ascending number,
// numbered again from 1 in that order.
Entities ExpectedAllp(const TJGdata& d) {
    Entities all;
    int m = 0;
    for (int p = 0; p < d.EntN; ++p) {
        const int crv = CrvNoAt(d, d.EntNo[p]);
        m = std::max(m, crv);
        if (crv <= 0 && Written(d, d.EntNo[p])) all.push_back(Describe(d, d.EntNo[p], 0));
    }
    int renumbered = 0;
    for (int c = 1; c <= m; ++c) {
        bool opened = false;
        for (int p = 0; p < d.EntN; ++p) {
            if (CrvNoAt(d, d.EntNo[p]) != c) continue;
            if (!opened) ++renumbered;
            opened = true;
            if (Written(d, d.EntNo[p])) all.push_back(Describe(d, d.EntNo[p], renumbered));
        }
    }
    return all;
}

using TKindCounts = std::array<int, jkKindEnd>;  // by kind code, slot 0 unused

TKindCounts KindCounts(const TJGdata& d) {
    TKindCounts n{};
    ForEachEntityKind(d, [&](auto kind, int count, const auto&) { n[kind] = count; });
    return n;
}

TKindCounts WrittenCounts(const TJGdata& d) {
    TKindCounts n{};
    for (int p = 0; p < d.EntN; ++p)
        if (Written(d, d.EntNo[p])) ++n[d.EntNo[p].yn];
    return n;
}

class ReemitSamples : public ::testing::Test {
protected:
    test_support::TTempFolder folder_;
    TEscapeKey escape{false};

    void SetUp() override { SKIP_WITHOUT_SAMPLES(); }

    // Every sample written back by the call and read again. The text styles
    // are the drawing's, not part of the commands: the second store starts
    // with those of the first, as Jw_cad has them.
    void RoundTrip(void (TJGdata::*writeBack)(int, int, int, int, int, int, int, int),
                   Entities (*expected)(const TJGdata&)) {
        const std::vector<fs::path> files = test_support::SampleFiles();
        for (const fs::path& file : files) {
            SCOPED_TRACE(file.filename().string());
            TJGdata source;
            ASSERT_TRUE(source.OpenTempFile(file.u16string()));
            source.S_Init();
            (source.*writeBack)(-1, -1, -1, -1, -1, -1, -1, -1);
            const Text written = folder_.Inside(file.filename().u16string());
            ASSERT_TRUE(source.SaveTempFile(written));

            TJGdata back;
            back.Mojisyu = source.Mojisyu;
            ASSERT_TRUE(back.OpenTempFile(written));
            const Entities want = expected(source);
            const Entities got = AsRead(back);
            EXPECT_EQ(back.EntN, static_cast<int>(want.size()));
            EXPECT_EQ(KindCounts(back), WrittenCounts(source));
            EXPECT_EQ(back.Zusun, source.Zusun);
            ASSERT_EQ(got.size(), want.size());
            for (size_t k = 0; k < want.size(); ++k) ASSERT_EQ(got[k], want[k]) << "entity " << k;
        }
        EXPECT_GT(files.size(), 0u) << "no sample in " << test_support::SamplesFolder().string();
    }
};

TEST_F(ReemitSamples, EntAllReadsBackAsTheSameEntities) { RoundTrip(&TJGdata::S_EntAll, ExpectedAll); }

TEST_F(ReemitSamples, EntAllpReadsBackWithItsPolylines) { RoundTrip(&TJGdata::S_EntAllp, ExpectedAllp); }

}  // namespace
