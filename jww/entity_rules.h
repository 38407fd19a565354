#pragma once
// The rules by which the entity commands and the appends refuse a degenerate
// entity or mend a value, written once for both. The reader keeps what the
// file holds and applies none of them.
#include <cmath>

#include "common/MyFunc.h"
#include "jww/format.h"

namespace jww {

// The geometric tests, at kTolerance.
inline bool Negligible(double v) { return std::fabs(v) <= kTolerance; }

inline bool Coincide(double ax, double ay, double bx, double by) {
    return std::fabs(ax - bx) < kTolerance && std::fabs(ay - by) < kTolerance;
}

// A text needs a direction.
inline bool NoDirection(double x, double y) { return Negligible(x) && Negligible(y); }

// A circle, an arc or a round solid needs a radius.
inline bool HasRadius(double r) { return r > kTolerance; }

// An arc or a round solid needs a radius and a sixth value that is not zero.
inline bool RoundShape(double r, double h) { return HasRadius(r) && !Negligible(h); }

// The inner radius of an "so" or "sg" solid lies strictly inside the outer one.
inline bool InnerRadiusFits(double ri, double r) { return ri > kTolerance && ri < r - kTolerance; }

// A mark code outside -7 to 11 is -3, a negligible scale is 1.
inline int MarkCode(int cod) { return cod < -7 || cod > 11 ? -3 : cod; }
inline double MarkScale(double bai) { return Negligible(bai) ? 1.0 : bai; }

// A text needs a direction and something visible.
inline bool DrawableText(double x2, double y2, const Text& text) {
    return !NoDirection(x2, y2) && !StripSpaces(text).empty();
}

// A dimension needs a line of some length and a text direction.
inline bool DrawableDimension(double lx1, double ly1, double lx2, double ly2, double tx2, double ty2) {
    return !Coincide(lx1, ly1, lx2, ly2) && !NoDirection(tx2, ty2);
}

// A dimension without a visible text of its own shows the length of its line.
inline Text DimensionText(const Text& text, double lx1, double ly1, double lx2, double ly2) {
    return StripSpaces(text).empty() ? DimensionLength(lx1, ly1, lx2, ly2) : text;
}

// A three-point solid needs three distinct corners.
inline bool DrawableTriangle(double x1, double y1, double x2, double y2, double x3, double y3) {
    return !Coincide(x1, y1, x2, y2) && !Coincide(x2, y2, x3, y3) && !Coincide(x3, y3, x1, y1);
}

// The corners a four-point solid keeps: coinciding corners make a three-point
// solid or none, the first case that holds decides.
inline TSolidCorners FourPointSolid(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                                    double y4) {
    if (Coincide(x1, y1, x2, y2)) return {3, {x1, y1, x3, y3, x4, y4}};
    if (Coincide(x1, y1, x3, y3)) return {0, {}};
    if (Coincide(x1, y1, x4, y4)) return {3, {x1, y1, x2, y2, x3, y3}};
    if (Coincide(x2, y2, x3, y3)) return {3, {x1, y1, x2, y2, x4, y4}};
    if (Coincide(x2, y2, x4, y4)) return {0, {}};
    if (Coincide(x3, y3, x4, y4)) return {3, {x1, y1, x2, y2, x3, y3}};
    return {4, {x1, y1, x2, y2, x3, y3, x4, y4}};
}

// Round solids: "sc" takes the codes 0, 5, 100 and -1, "se" 0 and 100; "so"
// and "sg" need an inner radius that fits.
inline bool DrawableSolidC(double r, double h, int cod) {
    return RoundShape(r, h) && (cod == 0 || cod == 5 || cod == 100 || cod == -1);
}

inline bool DrawableSolidD(double r, double h, int cod) { return RoundShape(r, h) && (cod == 0 || cod == 100); }

inline bool DrawableRingSolid(double r, double h, double ri) { return RoundShape(r, h) && InnerRadiusFits(ri, r); }

}  // namespace jww
