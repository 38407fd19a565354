#pragma once
// Drawn tables for the table model's tests, written as exchange-file lines:
// lines, texts, a whole grid, and the model built from them.
#include <initializer_list>
#include <string>
#include <vector>

#include "jww/JwwGaibu.h"
#include "platform/textfile.h"
#include "table/model.h"
#include "tests/jww/private_access.h"

namespace drawn {

using Lines = std::vector<std::string>;  // exchange-file lines, UTF-8
using Rows = std::vector<std::vector<std::string>>;

inline std::string N(double v) {
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.') s.pop_back();
    return s;
}

// Lines and texts; texts are 3 units high and 3 wide (the default style at
// scale 1), their baseline as long as `length`. A vertical text's baseline
// points down.
inline std::string L(double x1, double y1, double x2, double y2) { return N(x1) + " " + N(y1) + " " + N(x2) + " " + N(y2); }
inline std::string H(double y, double x1, double x2) { return L(x1, y, x2, y); }
inline std::string V(double x, double y1, double y2) { return L(x, y1, x, y2); }
inline std::string T(double x, double y, double length, const std::string& s) {
    return "ch " + N(x) + " " + N(y) + " " + N(length) + " 0 \"" + s;
}
inline std::string Tv(double x, double y, double length, const std::string& s) {
    return "cv " + N(x) + " " + N(y) + " 0 " + N(-length) + " \"" + s;
}

inline Lines Join(std::initializer_list<Lines> parts) {
    Lines all;
    for (const Lines& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

// The rows x columns grid of cells w x h from (0, 0), every line whole.
inline Lines Grid(int rows, int columns, double w = 30, double h = 10) {
    Lines lines;
    for (int i = 0; i <= rows; ++i) lines.push_back(H(i * h, 0, columns * w));
    for (int j = 0; j <= columns; ++j) lines.push_back(V(j * w, 0, rows * h));
    return lines;
}

inline TTableModel Model(const Lines& lines) {
    TJGdata d;
    for (const std::string& line : lines) TJGdataInspector::Parse(d, {platform::Utf8ToText(line)});
    return BuildTableModel(d);
}

inline Rows CellTexts(const TTableModel& m) {
    Rows rows(m.Rows());
    for (int r = 0; r < m.Rows(); ++r)
        for (int c = 0; c < m.Columns(); ++c) rows[r].push_back(platform::TextToUtf8(m.Cell(r, c).text));
    return rows;
}

inline std::vector<TCellArea> Merges(std::initializer_list<TCellArea> areas) { return areas; }

inline const TBorder kThin{TLineStyle::Continuous, TBorderWeight::Thin};
inline const TBorder kNone{};

}  // namespace drawn
