#pragma once
// What a table is made of: the horizontal and vertical lines of a drawing, its
// printed slanted lines and its non-blank texts, in store order. The grid and
// the table model read only this; a large file can hand it over batch by batch
// without the whole store.
#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>
#include <span>
#include <vector>

#include "jww/JwwGaibu.h"
#include "platform/text.h"
#include "table/model.h"

// The first count entries of an array, never more than it holds.
template <class T>
std::span<const T> Used(const std::vector<T>& a, int count) {
    return std::span<const T>(a).first(std::min(a.size(), static_cast<std::size_t>(std::max(count, 0))));
}

// How a line bounds cells: horizontal when it runs along x (within 1e-10 in
// y, longer than that in x), vertical likewise along y; any other line plays
// no part.
enum class TLineDirection { Horizontal, Vertical, None };
TLineDirection DirectionOf(const TJwwEntLine& e);

struct TTableLine {
    TLineDirection direction;  // Horizontal or Vertical
    double at;                 // y of a horizontal line, x of a vertical one (of its first end)
    double from;               // its extent along the line, from <= to
    double to;
    TBorder border;  // how it shows in a sheet; none for a line that is not printed
    int group = 0;   // layer group

    // Auxiliary lines (colour or line type 9) are not printed and take no
    // part in the table; the grid of positions still counts them.
    bool Printed() const { return border.Shown(); }
};

// A printed line that is neither horizontal nor vertical.
struct TSlantedLine {
    double x1, y1, x2, y2;
    TBorder border;
};

struct TTableText {
    double x = 0, y = 0;      // start point
    double dx = 0, dy = 0;    // baseline, as long as the text
    double mw = 0, mh = 0;    // character width and height, paper millimetres
    std::uint32_t textAt = 0;      // the text: where it starts in the drawing's pool of texts,
    std::uint32_t textLength = 0;  // and how long it is
    std::uint32_t entity = 0;      // its index among all the texts read (the store's EntText)
    std::uint8_t group = 0;        // layer group, whose scale turns millimetres into drawing units
    bool vertical = false;         // "cv": upright characters stacked along the baseline
};

struct TTableDrawing {
    std::vector<TTableLine> lines;                 // horizontal and vertical lines, in store order
    std::vector<TSlantedLine> slanted;             // printed slanted lines, in store order
    std::vector<TTableText> texts;                 // non-blank texts, in store order
    Text textPool;                                 // the texts' characters, one after the other
    int textsRead = 0;                             // every text read, blank ones included
    std::array<double, 16> groupScales;            // scale of each layer group, as the store holds it

    TTableDrawing() { groupScales.fill(1.0); }

    std::u16string_view TextOf(const TTableText& t) const {
        return std::u16string_view(textPool).substr(t.textAt, t.textLength);
    }

    // A text's character height and width in drawing units.
    double Height(const TTableText& t) const { return t.mh * Scale(t.group); }
    double Width(const TTableText& t) const { return t.mw * Scale(t.group); }

    double Scale(int group) const {
        return group >= 0 && group < static_cast<int>(groupScales.size()) ? groupScales[group] : 1.0;
    }
};

// Adds the store's lines and texts to the drawing and takes its layer group
// scales.
void AddToDrawing(TTableDrawing& drawing, const TJGdata& jg);

// Text kinds are numbered in the order of their keywords: ch, cv, cs, ...
inline constexpr int kHorizontalTextKind = 0;  // "ch"
inline constexpr int kVerticalTextKind = 1;    // "cv"

// Whether a text of the store stands vertically.
bool IsVerticalText(const TJwwEntText& t);

// The drawing of the whole store.
TTableDrawing DrawingOf(const TJGdata& jg);
