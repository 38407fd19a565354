// Writing the stored entities back as command lines, each after the attribute
// lines it needs. The attribute commands queue only what changed, so a run of
// entities with equal attributes gets its attribute lines once.
#include <algorithm>
#include <optional>
#include <vector>

#include "common/MyFunc.h"
#include "jww/JwwGaibu.h"

namespace {

// Positions of the order index that hold an entry.
int IndexedN(const TJGdata& d) { return std::min(d.EntN, static_cast<int>(d.EntNo.size())); }

// An override parameter: layer groups and layers outside 0 to 15 keep the
// entity's own, the other attributes keep it for -1.
int LayerOr(int a, int own) { return a >= 0 && a <= 15 ? a : own; }
int OwnUnless(int a, int own) { return a == -1 ? own : a; }

void WriteLayers(TJGdata& d, const TJwwEntAttr& att, int a1, int a2) {
    d.S_LGrp(LayerOr(a1, att.LGrp));
    d.S_Lay(LayerOr(a2, att.Lay));
}

// Colour, line type and width of lines, circles, arcs and dimension lines.
void WritePen(TJGdata& d, const TJwwEntAttr& att, int a3, int a4, int a5) {
    d.S_Col(OwnUnless(a3, att.Col), 0);
    d.S_Ltp(OwnUnless(a4, att.Ltp), 0);
    d.S_Wid(OwnUnless(a5, att.Wid));
}

// Points and marks carry the point colour in att.Col.
void WritePointPen(TJGdata& d, const TJwwEntAttr& att, int a3, int a5) {
    d.S_PCol(OwnUnless(a3, att.Col), 0);
    d.S_Wid(OwnUnless(a5, att.Wid));
}

// A text keeps its style unless given a colour; then it is written in its
// own size with that colour, whatever its style was.
void WriteTextSettings(TJGdata& d, const TJwwEntText& t, int colour, int cc) {
    if (colour == -1)
        d.S_Mjs(t.cn, t.mw, t.mh, t.md, t.att.Col, 0);
    else
        d.S_Mjs(0, t.mw, t.mh, t.md, colour, 0);
    d.S_Mbs(OwnUnless(cc, t.cc));
    d.S_Font(t.fo);
}

// Colour 10 stands for a solid colour value: the solid's own when its colour
// is kept, the given value a4 when a3 asks for colour 10.
void WriteSolidColour(TJGdata& d, const TJwwEntAttr& att, int color, int a3, int a4) {
    const int col = OwnUnless(a3, att.Col);
    if (col == 10)
        d.S_SCol(a3 == -1 ? color : a4);
    else
        d.S_Col(col, 0);
}

// What a solid writes before its command: layers, colour, the width for the
// kinds that carry one (a5 given), and the "z" lines.
template <class T>
void WriteSolidAttributes(TJGdata& d, const T& e, int a1, int a2, int a3, int a4,
                          std::optional<int> a5 = std::nullopt) {
    WriteLayers(d, e.att, a1, a2);
    WriteSolidColour(d, e.att, e.Color, a3, a4);
    if (a5) d.S_Wid(OwnUnless(*a5, e.att.Wid));
    d.S_Attr(e.att.Attr);
}

// The open polyline cn goes on when the entry after position j is one of its
// segments.
bool PolylineGoesOn(const TJGdata& d, int j, int cn) {
    if (cn <= 0 || j < -1 || j >= IndexedN(d) - 1) return false;
    const TJwwEntNo& next = d.EntNo[j + 1];
    if (next.yn != jkLine) return false;
    const TJwwEntLine* e = EntityAt<jkLine>(d, next.no);
    return e && e->CrvNo == cn;
}

// The eight override parameters of a whole-selection call.
struct TOverrides {
    int a1, a2, a3, a4, a5, a6, a7, a8;
};

// Which operation writes each kind, and which overrides it takes. A kind
// without its overload here does not compile.
using TOv = const TOverrides&;  // short, to keep each kind on one line
void Write(TKindTag<jkLine>, TJGdata& d, int i, TOv a) { d.S_EntLine(i, a.a1, a.a2, a.a3, a.a4, a.a5); }
void Write(TKindTag<jkCircle>, TJGdata& d, int i, TOv a) { d.S_EntCircle(i, a.a1, a.a2, a.a3, a.a4, a.a5); }
void Write(TKindTag<jkArc>, TJGdata& d, int i, TOv a) { d.S_EntArc(i, a.a1, a.a2, a.a3, a.a4, a.a5); }
void Write(TKindTag<jkText>, TJGdata& d, int i, TOv a) { d.S_EntText(i, a.a1, a.a2, a.a6, a.a7); }
void Write(TKindTag<jkPoint>, TJGdata& d, int i, TOv a) { d.S_EntTen(i, a.a1, a.a2, a.a3, a.a5); }
void Write(TKindTag<jkMark>, TJGdata& d, int i, TOv a) { d.S_EntMark(i, a.a1, a.a2, a.a3, a.a5); }
void Write(TKindTag<jkDim>, TJGdata& d, int i, TOv a) { d.S_EntDim(i, a.a1, a.a2, a.a3, a.a4, a.a5, a.a6, a.a7); }
void Write(TKindTag<jkBlock>, TJGdata&, int, TOv) {}  // blocks are not written back
void Write(TKindTag<jkSolid2>, TJGdata& d, int i, TOv a) { d.S_EntSolid2(i, a.a1, a.a2, a.a3, a.a8, a.a5); }
void Write(TKindTag<jkSolid3>, TJGdata& d, int i, TOv a) { d.S_EntSolid3(i, a.a1, a.a2, a.a3, a.a8); }
void Write(TKindTag<jkSolid4>, TJGdata& d, int i, TOv a) { d.S_EntSolid4(i, a.a1, a.a2, a.a3, a.a8); }
void Write(TKindTag<jkSolidC>, TJGdata& d, int i, TOv a) { d.S_EntSolidC(i, a.a1, a.a2, a.a3, a.a8); }
void Write(TKindTag<jkSolidE>, TJGdata& d, int i, TOv a) { d.S_EntSolidD(i, a.a1, a.a2, a.a3, a.a8, a.a5); }
void Write(TKindTag<jkSolidO>, TJGdata& d, int i, TOv a) { d.S_EntSolidO(i, a.a1, a.a2, a.a3, a.a8); }
void Write(TKindTag<jkSolidG>, TJGdata& d, int i, TOv a) { d.S_EntSolidG(i, a.a1, a.a2, a.a3, a.a8); }

void WriteEntry(TJGdata& d, const TJwwEntNo& en, const TOverrides& a) {
    VisitKind(en.yn, [&](auto kind) { Write(kind, d, en.no, a); });
}

// Escape is looked at once every 100 entities.
bool EscapeAt(int p) { return p % 100 == 0 && EscapeDown(); }

// The polyline number of the line at position p, 0 when the entry is no
// line or no polyline segment.
int CrvNoAt(const TJGdata& d, int p) {
    const TJwwEntNo& en = d.EntNo[p];
    if (en.yn != jkLine) return 0;
    const TJwwEntLine* e = EntityAt<jkLine>(d, en.no);
    return e ? e->CrvNo : 0;
}

// Everything but polyline segments, in stored order; plain lines go through
// the polyline form, which leaves them plain. Gives the largest polyline
// number met, or nothing when Escape stopped the pass.
std::optional<int> WriteAllButPolylines(TJGdata& d, const TOverrides& a) {
    int cn = 0;
    int m = 0;
    for (int p = 0; p < IndexedN(d); ++p) {
        if (EscapeAt(p)) return std::nullopt;
        const TJwwEntNo& en = d.EntNo[p];
        const int crv = CrvNoAt(d, p);
        if (en.yn != jkLine)
            WriteEntry(d, en, a);
        else if (crv <= 0)
            d.S_EntLine(en.no, p, cn, a.a1, a.a2, a.a3, a.a4, a.a5);
        else
            m = std::max(m, crv);
    }
    return m;
}

// The next position after p that holds a segment of polyline c, or -1.
int NextSegment(const TJGdata& d, int p, int c) {
    for (int k = p + 1; k < IndexedN(d); ++k)
        if (CrvNoAt(d, k) == c) return k;
    return -1;
}

// Polylines 1 to m, each as one block of its segments in stored order. The
// look-ahead position is set just before the next segment, so entities in
// between do not close the polyline. False when Escape stopped the pass.
bool WritePolylines(TJGdata& d, int m, const TOverrides& a) {
    for (int c = 1; c <= m; ++c) {
        if (EscapeDown()) return false;
        int cn = 0;
        for (int p = 0; p < IndexedN(d); ++p) {
            if (CrvNoAt(d, p) != c) continue;
            const int k = NextSegment(d, p, c);
            const int j = k >= 0 ? k - 1 : IndexedN(d);  // none: look past the end
            d.S_EntLine(d.EntNo[p].no, j, cn, a.a1, a.a2, a.a3, a.a4, a.a5);
        }
    }
    return true;
}

}  // namespace

void TJGdata::S_EntLine(int i, int a1, int a2, int a3, int a4, int a5) {
    const TJwwEntLine* e = EntityAt<jkLine>(*this, i);
    if (!e) return;
    WriteLayers(*this, e->att, a1, a2);
    WritePen(*this, e->att, a3, a4, a5);
    S_Attr(e->att.Attr);
    S_Line(e->x1, e->y1, e->x2, e->y2);
}

// The attribute lines come before the "pl" that opens the polyline, the "z"
// lines after it.
void TJGdata::S_EntLine(int i, int j, int& cn, int a1, int a2, int a3, int a4, int a5) {
    const TJwwEntLine* e = EntityAt<jkLine>(*this, i);
    if (!e) return;
    WriteLayers(*this, e->att, a1, a2);
    WritePen(*this, e->att, a3, a4, a5);
    if (e->CrvNo > 0 && e->CrvNo != cn) {
        S_PLineStart();
        cn = e->CrvNo;
    }
    S_Attr(e->att.Attr);
    S_Line(e->x1, e->y1, e->x2, e->y2);
    if (PolylineGoesOn(*this, j, cn)) return;
    if (cn > 0) S_PLineEnd();
    cn = 0;
}

void TJGdata::S_EntCircle(int i, int a1, int a2, int a3, int a4, int a5) {
    const TJwwEntCircle* e = EntityAt<jkCircle>(*this, i);
    if (!e) return;
    WriteLayers(*this, e->att, a1, a2);
    WritePen(*this, e->att, a3, a4, a5);
    S_Attr(e->att.Attr);
    S_Circle(e->cx, e->cy, e->cr);
}

void TJGdata::S_EntArc(int i, int a1, int a2, int a3, int a4, int a5) {
    const TJwwEntArc* e = EntityAt<jkArc>(*this, i);
    if (!e) return;
    WriteLayers(*this, e->att, a1, a2);
    WritePen(*this, e->att, a3, a4, a5);
    S_Attr(e->att.Attr);
    S_Arc(e->cx, e->cy, e->cr, e->sa, e->ea, e->he, e->ka);
}

void TJGdata::S_EntTen(int i, int a1, int a2, int a3, int a5) {
    const TJwwEntPnt* e = EntityAt<jkPoint>(*this, i);
    if (!e) return;
    WriteLayers(*this, e->att, a1, a2);
    WritePointPen(*this, e->att, a3, a5);
    S_Attr(e->att.Attr);
    S_Ten(e->px, e->py);
}

void TJGdata::S_EntMark(int i, int a1, int a2, int a3, int a5) {
    const TJwwEntMark* e = EntityAt<jkMark>(*this, i);
    if (!e) return;
    WriteLayers(*this, e->att, a1, a2);
    WritePointPen(*this, e->att, a3, a5);
    S_Attr(e->att.Attr);
    S_Mark(e->px, e->py, e->bai, e->ang, e->cod);
}

void TJGdata::S_EntText(int i, int a1, int a2, int a3, int a4) {
    const TJwwEntText* e = EntityAt<jkText>(*this, i);
    if (!e) return;
    WriteLayers(*this, e->att, a1, a2);
    WriteTextSettings(*this, *e, a3, a4);
    S_Attr(e->att.Attr);
    S_Text(e->no, e->x1, e->y1, e->x2, e->y2, e->st);
}

// Layers and "z" lines from the dimension, pen from its line, text settings
// from its text.
void TJGdata::S_EntDim(int i, int a1, int a2, int a3, int a4, int a5, int a6, int a7) {
    const TJwwEntDim* e = EntityAt<jkDim>(*this, i);
    if (!e) return;
    const TJwwEntLine& l = e->lin;
    const TJwwEntText& t = e->txt;
    WriteLayers(*this, e->att, a1, a2);
    WritePen(*this, l.att, a3, a4, a5);
    WriteTextSettings(*this, t, a6, a7);
    S_Attr(e->att.Attr);
    S_Dim(l.x1, l.y1, l.x2, l.y2, t.x1, t.y1, t.x2, t.y2, t.st);
}

void TJGdata::S_EntSolid2(int i, int a1, int a2, int a3, int a4, int a5) {
    const TJwwEntSld2* e = EntityAt<jkSolid2>(*this, i);
    if (!e) return;
    WriteSolidAttributes(*this, *e, a1, a2, a3, a4, a5);
    S_Solid2(e->x1, e->y1, e->x2, e->y2);
}

void TJGdata::S_EntSolid3(int i, int a1, int a2, int a3, int a4) {
    const TJwwEntSld3* e = EntityAt<jkSolid3>(*this, i);
    if (!e) return;
    WriteSolidAttributes(*this, *e, a1, a2, a3, a4);
    S_Solid3(e->x1, e->y1, e->x2, e->y2, e->x3, e->y3);
}

void TJGdata::S_EntSolid4(int i, int a1, int a2, int a3, int a4) {
    const TJwwEntSld4* e = EntityAt<jkSolid4>(*this, i);
    if (!e) return;
    WriteSolidAttributes(*this, *e, a1, a2, a3, a4);
    S_Solid4(e->x1, e->y1, e->x2, e->y2, e->x3, e->y3, e->x4, e->y4);
}

void TJGdata::S_EntSolidC(int i, int a1, int a2, int a3, int a4) {
    const TJwwEntSldC* e = EntityAt<jkSolidC>(*this, i);
    if (!e) return;
    WriteSolidAttributes(*this, *e, a1, a2, a3, a4);
    S_SolidC(e->cx, e->cy, e->cr, e->he, e->ka, e->sa, e->da, e->fl);
}

void TJGdata::S_EntSolidD(int i, int a1, int a2, int a3, int a4, int a5) {
    const TJwwEntSldC* e = EntityAt<jkSolidE>(*this, i);
    if (!e) return;
    WriteSolidAttributes(*this, *e, a1, a2, a3, a4, a5);
    S_SolidD(e->cx, e->cy, e->cr, e->he, e->ka, e->sa, e->da, e->fl);
}

void TJGdata::S_EntSolidO(int i, int a1, int a2, int a3, int a4) {
    const TJwwEntSldD* e = EntityAt<jkSolidO>(*this, i);
    if (!e) return;
    WriteSolidAttributes(*this, *e, a1, a2, a3, a4);
    S_SolidO(e->cx, e->cy, e->cr, e->he, e->ka, e->sa, e->da, e->ri);
}

void TJGdata::S_EntSolidG(int i, int a1, int a2, int a3, int a4) {
    const TJwwEntSldD* e = EntityAt<jkSolidG>(*this, i);
    if (!e) return;
    WriteSolidAttributes(*this, *e, a1, a2, a3, a4);
    S_SolidG(e->cx, e->cy, e->cr, e->he, e->ka, e->sa, e->da, e->ri);
}

// Polylines come out as separate segments. Escape drops everything queued,
// lines queued before this call included; the closing layer group and layer
// are written either way, as far as the output state asks for them.
void TJGdata::S_EntAll(int a1, int a2, int a3, int a4, int a5, int a6, int a7, int a8) {
    const TOverrides a{a1, a2, a3, a4, a5, a6, a7, a8};
    if (Zusun) SendMem(u"bz");
    for (int p = 0; p < IndexedN(*this); ++p) {
        if (EscapeAt(p)) {
            StopJwwGaibu();
            break;
        }
        WriteEntry(*this, EntNo[p], a);
    }
    S_LGrp(CurLGrp);
    S_Lay(CurLay);
}

// Like S_EntAll, but the polylines follow everything else as blocks of
// "pl", segments, "#", in ascending polyline number.
void TJGdata::S_EntAllp(int a1, int a2, int a3, int a4, int a5, int a6, int a7, int a8) {
    const TOverrides a{a1, a2, a3, a4, a5, a6, a7, a8};
    if (Zusun) SendMem(u"bz");
    const std::optional<int> m = WriteAllButPolylines(*this, a);
    if (!m || !WritePolylines(*this, *m, a)) StopJwwGaibu();
    S_LGrp(CurLGrp);
    S_Lay(CurLay);
}
