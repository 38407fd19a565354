// Records of JWC_TEMP.TXT that store entities. Each is appended under its
// kind code, stamped with the working attributes and filled from the tokens.
#include <array>
#include <cmath>
#include <string_view>

#include "common/MyFunc.h"
#include "jww/JwwGaibu.h"
#include "jww/format.h"

namespace {

struct TPt {
    double x, y;
};

// The reader's own tolerance for solid corners, finer than the commands'
// kTolerance: corners closer than this in x and in y are one point.
constexpr double kSolidCornerTolerance = 1e-12;

bool SameCorner(TPt a, TPt b) {
    return std::fabs(a.x - b.x) <= kSolidCornerTolerance && std::fabs(a.y - b.y) <= kSolidCornerTolerance;
}

using jww::TSolidCorners;

template <class... Pts>
TSolidCorners Keep(Pts... p) {
    TSolidCorners c{static_cast<int>(sizeof...(p)), {}};
    int i = 0;
    ((c.xy[i++] = p.x, c.xy[i++] = p.y), ...);
    return c;
}

// Coinciding corners are dropped, the first case that holds decides.
TSolidCorners ReduceThree(TPt p1, TPt p2, TPt p3) {
    if (SameCorner(p1, p2)) return Keep(p1, p3);
    if (SameCorner(p2, p3)) return Keep(p1, p2);
    return Keep(p1, p2, p3);
}

TSolidCorners ReduceFour(TPt p1, TPt p2, TPt p3, TPt p4) {
    if (SameCorner(p1, p2) && SameCorner(p1, p3)) return Keep(p1, p4);
    if (SameCorner(p2, p3) && SameCorner(p2, p4)) return Keep(p1, p2);
    if (SameCorner(p1, p2) && SameCorner(p3, p4)) return Keep(p1, p3);
    if (SameCorner(p4, p1) || SameCorner(p4, p2) || SameCorner(p4, p3)) return Keep(p1, p2, p3);
    if (SameCorner(p3, p1) || SameCorner(p3, p2)) return Keep(p1, p2, p4);
    if (SameCorner(p2, p1)) return Keep(p1, p3, p4);
    return Keep(p1, p2, p3, p4);
}

// Colour and corners of a two-, three- or four-point solid.
template <class T>
void FillSolid(T& e, int color, const std::array<double, 8>& xy) {
    e.Color = color;
    e.x1 = xy[0];
    e.y1 = xy[1];
    e.x2 = xy[2];
    e.y2 = xy[3];
    if constexpr (requires { e.x3; }) {
        e.x3 = xy[4];
        e.y3 = xy[5];
    }
    if constexpr (requires { e.x4; }) {
        e.x4 = xy[6];
        e.y4 = xy[7];
    }
}

void SetNinth(TJwwEntSldC& e, const Text& t) { e.fl = TextToInt(t); }
void SetNinth(TJwwEntSldD& e, const Text& t) { e.ri = TextToReal(t); }

}  // namespace

// The "z" bits and the "hhp" number belong to one entity only.
void TJGdata::EndEntityMarks() {
    w_Attr = 0;
    w_IPNo = 0;
}

// Every entity but a line segment also ends an open dimension (and, by its
// rule, an open polyline).
void TJGdata::EndEntity() {
    EndEntityMarks();
    w_DimFl = false;
}

void TJGdata::ReadCircle() {
    TJwwEntCircle& e = AppendEnt<jkCircle>();
    e.cx = TokReal(1);
    e.cy = TokReal(2);
    e.cr = TokReal(3);
    EndEntity();
}

void TJGdata::ReadArc() {
    TJwwEntArc& e = AppendEnt<jkArc>();
    e.cx = TokReal(1);
    e.cy = TokReal(2);
    e.cr = TokReal(3);
    e.sa = TokReal(4);
    e.ea = TokReal(5);
    e.he = TokReal(6);
    e.ka = TokReal(7);
    EndEntity();
}

// A "cs" text inside an open dimension is the dimension's text.
void TJGdata::ReadTextOrDim() {
    if (w_DimFl && jww::TextKind(TempTok[0]) == jww::kDimTextKind)
        ReadDim();
    else
        ReadText();
}

void TJGdata::ReadText() {
    TJwwEntText& e = AppendEnt<jkText>();
    FillText(e, jww::TextKind(TempTok[0]), TokReal(1), TokReal(2), TokReal(3), TokReal(4), Tok(5));
    EndEntity();
}

// The dimension line is the pending one that the lines after "msg" left.
void TJGdata::ReadDim() {
    TJwwEntDim& e = AppendEnt<jkDim>();
    e.lin = EntSunLine;
    e.lin.CrvNo = 0;
    SetEntAttr(e.txt.att);
    FillText(e.txt, jww::kDimTextKind, TokReal(1), TokReal(2), TokReal(3), TokReal(4), Tok(5));
    EndEntity();
}

void TJGdata::ReadPnt() {
    TJwwEntPnt& e = AppendEnt<jkPoint>();
    e.px = TokReal(1);
    e.py = TokReal(2);
    e.att.Col = w_PtCol;
    EndEntity();
}

void TJGdata::ReadMark() {
    TJwwEntMark& e = AppendEnt<jkMark>();
    e.px = TokReal(1);
    e.py = TokReal(2);
    e.att.Col = w_PtCol;
    e.bai = TokReal(3);
    e.ang = TokReal(4);
    e.cod = TokInt(5);
    EndEntity();
}

void TJGdata::ReadBlk() {
    TJwwEntBlk& e = AppendEnt<jkBlock>();
    e.px = TokReal(1);
    e.py = TokReal(2);
    e.nam = Tok(3);
    EndEntity();
}

// "sl" solids: two, three or four corners, coinciding ones dropped.
void TJGdata::ReadSolid2() {
    const TSolidCorners c = Keep(TPt{TokReal(1), TokReal(2)}, TPt{TokReal(3), TokReal(4)});
    AppendSolid(c.n, c.xy);
}

void TJGdata::ReadSolid3() {
    const TSolidCorners c = ReduceThree({TokReal(1), TokReal(2)}, {TokReal(3), TokReal(4)},
                                        {TokReal(5), TokReal(6)});
    AppendSolid(c.n, c.xy);
}

void TJGdata::ReadSolid4() {
    const TSolidCorners c = ReduceFour({TokReal(1), TokReal(2)}, {TokReal(3), TokReal(4)},
                                       {TokReal(5), TokReal(6)}, {TokReal(7), TokReal(8)});
    AppendSolid(c.n, c.xy);
}

void TJGdata::AppendSolid(int pointN, const std::array<double, 8>& xy) {
    if (pointN == 2)
        FillSolid(AppendEnt<jkSolid2>(), w_SlCol, xy);
    else if (pointN == 3)
        FillSolid(AppendEnt<jkSolid3>(), w_SlCol, xy);
    else
        FillSolid(AppendEnt<jkSolid4>(), w_SlCol, xy);
    EndEntity();
}

// Solids given by a centre: seven reals, then a ninth value that is an
// integer for "sc" and "se" and a real for "so" and "sg".
template <TJwwKind K>
void TJGdata::ReadCentreSolid() {
    auto& e = AppendEnt<K>();
    e.Color = w_SlCol;
    e.cx = TokReal(1);
    e.cy = TokReal(2);
    e.cr = TokReal(3);
    e.he = TokReal(4);
    e.ka = TokReal(5);
    e.sa = TokReal(6);
    e.da = TokReal(7);
    SetNinth(e, Tok(8));
    EndEntity();
}

void TJGdata::ReadSolidC() { ReadCentreSolid<jkSolidC>(); }

void TJGdata::ReadSolidE() { ReadCentreSolid<jkSolidE>(); }

void TJGdata::ReadSolidO() { ReadCentreSolid<jkSolidO>(); }

void TJGdata::ReadSolidG() { ReadCentreSolid<jkSolidG>(); }

// Four bare numbers: a line segment, part of the open polyline if there is
// one; inside an open dimension they replace the pending dimension line
// instead. Neither closes the polyline or the dimension.
void TJGdata::ReadLineOrSunLine() {
    TJwwEntLine* e = &EntSunLine;
    if (w_DimFl) {
        SetEntAttr(e->att);
        e->CrvNo = 0;
    } else {
        e = &AppendEnt<jkLine>();
        e->CrvNo = w_CrvFl ? w_CrvNo : 0;
    }
    e->x1 = TokReal(0);
    e->y1 = TokReal(1);
    e->x2 = TokReal(2);
    e->y2 = TokReal(3);
    EndEntityMarks();
}
