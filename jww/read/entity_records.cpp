// Records of JWC_TEMP.TXT that store entities. Each is appended under its
// kind code, stamped with the working attributes and filled from the tokens.
#include <array>
#include <cmath>
#include <string_view>
#include <type_traits>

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
    using E = TJwwEntCircle;
    TakeTokens(AppendEnt<jkCircle>(), 1, &E::cx, &E::cy, &E::cr);
    EndEntity();
}

void TJGdata::ReadArc() {
    using E = TJwwEntArc;
    TakeTokens(AppendEnt<jkArc>(), 1, &E::cx, &E::cy, &E::cr, &E::sa, &E::ea, &E::he, &E::ka);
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
    using E = TJwwEntPnt;
    E& e = AppendEnt<jkPoint>();
    TakeTokens(e, 1, &E::px, &E::py);
    e.att.Col = w_PtCol;
    EndEntity();
}

void TJGdata::ReadMark() {
    using E = TJwwEntMark;
    E& e = AppendEnt<jkMark>();
    TakeTokens(e, 1, &E::px, &E::py, &E::bai, &E::ang, &E::cod);
    e.att.Col = w_PtCol;
    EndEntity();
}

void TJGdata::ReadBlk() {
    using E = TJwwEntBlk;
    TakeTokens(AppendEnt<jkBlock>(), 1, &E::px, &E::py, &E::nam);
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
template <TJwwKind K, auto Ninth>
void TJGdata::ReadCentreSolid() {
    auto& e = AppendEnt<K>();
    using E = std::remove_reference_t<decltype(e)>;
    e.Color = w_SlCol;
    TakeTokens(e, 1, &E::cx, &E::cy, &E::cr, &E::he, &E::ka, &E::sa, &E::da, Ninth);
    EndEntity();
}

void TJGdata::ReadSolidC() { ReadCentreSolid<jkSolidC, &TJwwEntSldC::fl>(); }

void TJGdata::ReadSolidE() { ReadCentreSolid<jkSolidE, &TJwwEntSldC::fl>(); }

void TJGdata::ReadSolidO() { ReadCentreSolid<jkSolidO, &TJwwEntSldD::ri>(); }

void TJGdata::ReadSolidG() { ReadCentreSolid<jkSolidG, &TJwwEntSldD::ri>(); }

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
    TakeTokens(*e, 0, &TJwwEntLine::x1, &TJwwEntLine::y1, &TJwwEntLine::x2, &TJwwEntLine::y2);
    EndEntityMarks();
}
