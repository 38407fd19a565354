// Adding entities to the store in memory, as if the reader had met them: each
// gets its index entry and the working attributes, which the setters change.
// Nothing is queued for output.
#include "jww/JwwGaibu.h"
#include "jww/entity_rules.h"
#include "jww/format.h"

namespace {

// The fields shared by the solids given by a centre; gives the solid for its
// ninth value.
template <class T>
T& FillCentre(T& e, int color, double ax, double ay, double ar, double ah, double aka, double asa, double ada) {
    e.Color = color;
    e.cx = ax;
    e.cy = ay;
    e.cr = ar;
    e.he = ah;
    e.ka = aka;
    e.sa = asa;
    e.da = ada;
    return e;
}

}  // namespace

// ---------------------------------------------------------------- setters

void TJGdata::A_LGrp(int lgrp) { w_LGrp = lgrp; }

void TJGdata::A_Lay(int lay) { w_Lay = lay; }

void TJGdata::A_Col(int col, int mode) {
    w_Col = ResolveCol(col, mode);
    aCol = GetColorDisp(w_Col);
}

void TJGdata::A_Ltp(int ltp, int mode) { w_Ltp = ResolveLtp(ltp, mode); }

void TJGdata::A_Wid(int wid) { w_Wid = ResolveWid(wid); }

// Style 0 is the free size: later texts take these sizes and this colour.
// A style outside 0 to 10 is the current one, with its free size when that is 0.
void TJGdata::A_Mjs(int mjs, double mw, double mh, double md, int col, int mode) {
    ResolveMjs(mjs, mw, mh, md, col, mode);
    SetFreeStyle({mw, mh, md, col}, w_MjsW, w_MjsH, w_MjsD, w_MjsC);
    w_Mjs = mjs;
    aCol = GetColorDisp(col);
}

void TJGdata::A_Mbs(int mbs) { w_Mbs = jww::MbsValue(mbs); }

void TJGdata::A_Font(const Text& fnt) { w_Font = ResolveFont(fnt); }

void TJGdata::A_PCol(int col, int mode) {
    w_PtCol = ResolveCol(col, mode);
    aCol = GetColorDisp(w_PtCol);
}

void TJGdata::A_SCol(int col) {
    w_SlCol = jww::SColValue(col);
    aSCol = w_SlCol;
}

void TJGdata::A_SColRGB(int r, int g, int b) { A_SCol(jww::SColRGB(r, g, b)); }

// Bits 1, 2 and 4 as given; 16 wins over 8, as "z5" over "z4".
void TJGdata::A_Attr(int att) {
    const bool bit8 = (att & 8) != 0;
    const bool bit16 = (att & 16) != 0;
    w_Attr = (att & 7) + (bit8 && !bit16 ? 8 : 0) + (bit16 ? 16 : 0);
}

// ---------------------------------------------------------------- appends with the working attributes

void TJGdata::A_Line(double ax1, double ay1, double ax2, double ay2) {
    if (jww::Coincide(ax1, ay1, ax2, ay2)) return;
    TJwwEntLine& e = AppendEnt<jkLine>();
    e.x1 = ax1;
    e.y1 = ay1;
    e.x2 = ax2;
    e.y2 = ay2;
}

// Points and marks take the point colour.
void TJGdata::A_Ten(double ax, double ay) {
    TJwwEntPnt& e = AppendEnt<jkPoint>();
    e.px = ax;
    e.py = ay;
    e.att.Col = w_PtCol;
}

void TJGdata::A_Mark(double ax, double ay, double abai, double aang, int acod) {
    TJwwEntMark& e = AppendEnt<jkMark>();
    e.px = ax;
    e.py = ay;
    e.bai = jww::MarkScale(abai);
    e.ang = aang;
    e.cod = jww::MarkCode(acod);
    e.att.Col = w_PtCol;
}

void TJGdata::A_Circle(double ax, double ay, double ar) {
    if (!jww::HasRadius(ar)) return;
    TJwwEntCircle& e = AppendEnt<jkCircle>();
    e.cx = ax;
    e.cy = ay;
    e.cr = ar;
}

void TJGdata::A_Arc(double ax, double ay, double ar, double asa, double aea, double ah, double aka) {
    if (!jww::HasRadius(ar)) return;
    TJwwEntArc& e = AppendEnt<jkArc>();
    e.cx = ax;
    e.cy = ay;
    e.cr = ar;
    e.sa = asa;
    e.ea = aea;
    e.he = jww::Negligible(ah) ? 1.0 : ah;
    e.ka = aka;
}

// Blank texts are refused, but a text is stored as given, blanks and all.
void TJGdata::A_Text(int ano, double ax1, double ay1, double ax2, double ay2, const Text& am) {
    if (!jww::DrawableText(ax2, ay2, am)) return;
    FillText(AppendEnt<jkText>(), jww::KnownTextKind(ano), ax1, ay1, ax2, ay2, am);
}

// A dimension without a text of its own shows the length of its line.
void TJGdata::A_Dim(double lx1, double ly1, double lx2, double ly2, double tx1, double ty1, double tx2, double ty2,
                    const Text& m) {
    if (!jww::DrawableDimension(lx1, ly1, lx2, ly2, tx2, ty2)) return;
    TJwwEntDim& e = AppendEnt<jkDim>();
    SetEntAttr(e.lin.att);
    e.lin.CrvNo = 0;
    e.lin.x1 = lx1;
    e.lin.y1 = ly1;
    e.lin.x2 = lx2;
    e.lin.y2 = ly2;
    SetEntAttr(e.txt.att);
    FillText(e.txt, jww::kDimTextKind, tx1, ty1, tx2, ty2, jww::DimensionText(m, lx1, ly1, lx2, ly2));
}

void TJGdata::A_Solid2(double ax1, double ay1, double ax2, double ay2) {
    if (jww::Coincide(ax1, ay1, ax2, ay2)) return;
    TJwwEntSld2& e = AppendEnt<jkSolid2>();
    e.Color = w_SlCol;
    e.x1 = ax1;
    e.y1 = ay1;
    e.x2 = ax2;
    e.y2 = ay2;
}

void TJGdata::A_Solid3(double ax1, double ay1, double ax2, double ay2, double ax3, double ay3) {
    if (!jww::DrawableTriangle(ax1, ay1, ax2, ay2, ax3, ay3)) return;
    TJwwEntSld3& e = AppendEnt<jkSolid3>();
    e.Color = w_SlCol;
    e.x1 = ax1;
    e.y1 = ay1;
    e.x2 = ax2;
    e.y2 = ay2;
    e.x3 = ax3;
    e.y3 = ay3;
}

// Coinciding corners make a three-point solid or nothing.
void TJGdata::A_Solid4(double ax1, double ay1, double ax2, double ay2, double ax3, double ay3, double ax4,
                       double ay4) {
    const jww::TSolidCorners c = jww::FourPointSolid(ax1, ay1, ax2, ay2, ax3, ay3, ax4, ay4);
    const auto& p = c.xy;
    if (c.n == 3) return A_Solid3(p[0], p[1], p[2], p[3], p[4], p[5]);
    if (c.n != 4) return;
    TJwwEntSld4& e = AppendEnt<jkSolid4>();
    e.Color = w_SlCol;
    e.x1 = ax1;
    e.y1 = ay1;
    e.x2 = ax2;
    e.y2 = ay2;
    e.x3 = ax3;
    e.y3 = ay3;
    e.x4 = ax4;
    e.y4 = ay4;
}

void TJGdata::A_SolidC(double ax, double ay, double ar, double ah, double aka, double asa, double ada, int acod) {
    if (jww::DrawableSolidC(ar, ah, acod))
        FillCentre(AppendEnt<jkSolidC>(), w_SlCol, ax, ay, ar, ah, aka, asa, ada).fl = acod;
}

void TJGdata::A_SolidD(double ax, double ay, double ar, double ah, double aka, double asa, double ada, int acod) {
    if (jww::DrawableSolidD(ar, ah, acod))
        FillCentre(AppendEnt<jkSolidE>(), w_SlCol, ax, ay, ar, ah, aka, asa, ada).fl = acod;
}

void TJGdata::A_SolidO(double ax, double ay, double ar, double ah, double aka, double asa, double ada, double ari) {
    if (jww::DrawableRingSolid(ar, ah, ari))
        FillCentre(AppendEnt<jkSolidO>(), w_SlCol, ax, ay, ar, ah, aka, asa, ada).ri = ari;
}

void TJGdata::A_SolidG(double ax, double ay, double ar, double ah, double aka, double asa, double ada, double ari) {
    if (jww::DrawableRingSolid(ar, ah, ari))
        FillCentre(AppendEnt<jkSolidG>(), w_SlCol, ax, ay, ar, ah, aka, asa, ada).ri = ari;
}

// ---------------------------------------------------------------- appends with given attributes

// Only the attributes change: a solid's colour value and a text's sizes stay
// as the plain append set them. A dimension's line and text get them too,
// but its text keeps the colour of its style.
template <TJwwKind K, class Append>
void TJGdata::AppendWithAttr(const TJwwEntAttr& at, Append append) {
    const int& count = this->*TEntityKinds::Kind<K>::count;
    const int before = count;
    append();
    if (count <= before) return;
    auto& e = (this->*TEntityKinds::Kind<K>::array)[count - 1];
    CopyEntAttr(e.att, at);
    if constexpr (K == jkDim) {
        CopyEntAttr(e.lin.att, at);
        CopyEntAttr(e.txt.att, at);
        if (e.txt.cn >= 1 && e.txt.cn <= 10) e.txt.att.Col = Mojisyu[e.txt.cn].MjsC;
    }
}

void TJGdata::A_Line(TJwwEntAttr at, double ax1, double ay1, double ax2, double ay2) {
    AppendWithAttr<jkLine>(at, [&] { A_Line(ax1, ay1, ax2, ay2); });
}

void TJGdata::A_Ten(TJwwEntAttr at, double ax, double ay) {
    AppendWithAttr<jkPoint>(at, [&] { A_Ten(ax, ay); });
}

void TJGdata::A_Mark(TJwwEntAttr at, double ax, double ay, double abai, double aang, int acod) {
    AppendWithAttr<jkMark>(at, [&] { A_Mark(ax, ay, abai, aang, acod); });
}

void TJGdata::A_Circle(TJwwEntAttr at, double ax, double ay, double ar) {
    AppendWithAttr<jkCircle>(at, [&] { A_Circle(ax, ay, ar); });
}

void TJGdata::A_Arc(TJwwEntAttr at, double ax, double ay, double ar, double asa, double aea, double ah, double aka) {
    AppendWithAttr<jkArc>(at, [&] { A_Arc(ax, ay, ar, asa, aea, ah, aka); });
}

void TJGdata::A_Text(TJwwEntAttr at, int ano, double ax1, double ay1, double ax2, double ay2, const Text& am) {
    AppendWithAttr<jkText>(at, [&] { A_Text(ano, ax1, ay1, ax2, ay2, am); });
}

void TJGdata::A_Dim(TJwwEntAttr at, double lx1, double ly1, double lx2, double ly2, double tx1, double ty1,
                    double tx2, double ty2, const Text& m) {
    AppendWithAttr<jkDim>(at, [&] { A_Dim(lx1, ly1, lx2, ly2, tx1, ty1, tx2, ty2, m); });
}

void TJGdata::A_Solid2(TJwwEntAttr at, double ax1, double ay1, double ax2, double ay2) {
    AppendWithAttr<jkSolid2>(at, [&] { A_Solid2(ax1, ay1, ax2, ay2); });
}

void TJGdata::A_Solid3(TJwwEntAttr at, double ax1, double ay1, double ax2, double ay2, double ax3, double ay3) {
    AppendWithAttr<jkSolid3>(at, [&] { A_Solid3(ax1, ay1, ax2, ay2, ax3, ay3); });
}

// A four-point solid may come out as a three-point one; either gets the
// attributes.
void TJGdata::A_Solid4(TJwwEntAttr at, double ax1, double ay1, double ax2, double ay2, double ax3, double ay3,
                       double ax4, double ay4) {
    AppendWithAttr<jkSolid3>(at, [&] {
        AppendWithAttr<jkSolid4>(at, [&] { A_Solid4(ax1, ay1, ax2, ay2, ax3, ay3, ax4, ay4); });
    });
}

void TJGdata::A_SolidC(TJwwEntAttr at, double ax, double ay, double ar, double ah, double aka, double asa, double ada,
                       int acod) {
    AppendWithAttr<jkSolidC>(at, [&] { A_SolidC(ax, ay, ar, ah, aka, asa, ada, acod); });
}

void TJGdata::A_SolidD(TJwwEntAttr at, double ax, double ay, double ar, double ah, double aka, double asa, double ada,
                       int acod) {
    AppendWithAttr<jkSolidE>(at, [&] { A_SolidD(ax, ay, ar, ah, aka, asa, ada, acod); });
}

void TJGdata::A_SolidO(TJwwEntAttr at, double ax, double ay, double ar, double ah, double aka, double asa, double ada,
                       double ari) {
    AppendWithAttr<jkSolidO>(at, [&] { A_SolidO(ax, ay, ar, ah, aka, asa, ada, ari); });
}

void TJGdata::A_SolidG(TJwwEntAttr at, double ax, double ay, double ar, double ah, double aka, double asa, double ada,
                       double ari) {
    AppendWithAttr<jkSolidG>(at, [&] { A_SolidG(ax, ay, ar, ah, aka, asa, ada, ari); });
}
