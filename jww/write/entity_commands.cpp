// Entity commands: the command lines of one entity each. A degenerate entity
// (no length, no radius, no text, collapsed corners) queues nothing.
#include <algorithm>

#include "jww/JwwGaibu.h"
#include "jww/entity_rules.h"
#include "jww/format.h"

void TJGdata::S_Line(double x1, double y1, double x2, double y2) {
    if (!jww::Coincide(x1, y1, x2, y2)) SendMem(jww::CommandLine(u"", {x1, y1, x2, y2}));
}

void TJGdata::S_PLineStart() { SendMem(u"pl"); }

void TJGdata::S_PLineEnd() { SendMem(u"#"); }

void TJGdata::S_PLineReset() {
    t_PLineN = 0;
    std::vector<TJwwPLine>().swap(t_PLine);
}

void TJGdata::S_PLineSet(double px1, double py1, double px2, double py2) {
    t_PLineN = std::max(t_PLineN, 0) + 1;
    t_PLine.resize(static_cast<size_t>(t_PLineN));
    t_PLine[t_PLineN - 1] = TJwwPLine{px1, py1, px2, py2};
}

void TJGdata::S_PLine() {
    const int n = std::min(t_PLineN, static_cast<int>(t_PLine.size()));
    if (n <= 0) return;
    if (n > 1) S_PLineStart();
    for (int k = 0; k < n; ++k) S_Line(t_PLine[k].x1, t_PLine[k].y1, t_PLine[k].x2, t_PLine[k].y2);
    if (n > 1) S_PLineEnd();
}

void TJGdata::S_Ten(double x, double y) { SendMem(jww::CommandLine(u"pt", {x, y})); }

void TJGdata::S_Mark(double x, double y, double bai, double ang, int cod) {
    SendMem(jww::CommandLine(u"pt", {x, y, jww::MarkScale(bai), ang, static_cast<double>(jww::MarkCode(cod))}));
}

void TJGdata::S_Circle(double x, double y, double r) {
    if (jww::HasRadius(r)) SendMem(jww::CommandLine(u"ci", {x, y, r}));
}

void TJGdata::S_Arc(double x, double y, double r, double sa, double ea, double h, double ka) {
    if (jww::RoundShape(r, h)) SendMem(jww::CommandLine(u"ci", {x, y, r, sa, ea, h, ka}));
}

void TJGdata::S_Text(int no, double x1, double y1, double x2, double y2, const Text& m) {
    if (jww::DrawableText(x2, y2, m)) SendMem(jww::TextCommandLine(jww::TextKeyword(no), {x1, y1, x2, y2}, m));
}

void TJGdata::S_Dim(double lx1, double ly1, double lx2, double ly2, double tx1, double ty1, double tx2, double ty2,
                    const Text& m) {
    if (!jww::DrawableDimension(lx1, ly1, lx2, ly2, tx2, ty2)) return;
    SendMem(u"msg");
    SendMem(jww::CommandLine(u"", {lx1, ly1, lx2, ly2}));
    SendMem(jww::TextCommandLine(jww::TextKeyword(jww::kDimTextKind), {tx1, ty1, tx2, ty2}, jww::DimensionText(m, lx1, ly1, lx2, ly2)));
}

void TJGdata::S_Solid2(double x1, double y1, double x2, double y2) {
    if (!jww::Coincide(x1, y1, x2, y2)) SendMem(jww::CommandLine(u"sl", {x1, y1, x2, y2}));
}

void TJGdata::S_Solid3(double x1, double y1, double x2, double y2, double x3, double y3) {
    if (jww::DrawableTriangle(x1, y1, x2, y2, x3, y3)) SendMem(jww::CommandLine(u"sl", {x1, y1, x2, y2, x3, y3}));
}

void TJGdata::S_Solid4(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4) {
    const jww::TSolidCorners c = jww::FourPointSolid(x1, y1, x2, y2, x3, y3, x4, y4);
    const auto& p = c.xy;
    if (c.n == 3) S_Solid3(p[0], p[1], p[2], p[3], p[4], p[5]);
    if (c.n == 4) SendMem(jww::CommandLine(u"sl", {p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7]}));
}

void TJGdata::S_SolidC(double x, double y, double r, double h, double ka, double sa, double da, int cod) {
    if (jww::DrawableSolidC(r, h, cod))
        SendMem(jww::CommandLine(u"sc", {x, y, r, h, ka, sa, da, static_cast<double>(cod)}));
}

void TJGdata::S_SolidD(double x, double y, double r, double h, double ka, double sa, double da, int cod) {
    if (jww::DrawableSolidD(r, h, cod))
        SendMem(jww::CommandLine(u"se", {x, y, r, h, ka, sa, da, static_cast<double>(cod)}));
}

void TJGdata::S_SolidO(double x, double y, double r, double h, double ka, double sa, double da, double ri) {
    if (jww::DrawableRingSolid(r, h, ri))
        SendMem(jww::CommandLine(u"so", {x, y, r, h, ka, sa, da, ri}));
}

void TJGdata::S_SolidG(double x, double y, double r, double h, double ka, double sa, double da, double ri) {
    if (jww::DrawableRingSolid(r, h, ri))
        SendMem(jww::CommandLine(u"sg", {x, y, r, h, ka, sa, da, ri}));
}
