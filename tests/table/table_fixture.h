#pragma once
// What the table tests share: a store read from exchange-file lines, the
// recognised table, and the texts placed in its cells.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "jww/JwwGaibu.h"
#include "platform/textfile.h"
#include "table/grid.h"
#include "tests/jww/private_access.h"
#include "tests/support/text_print.h"

namespace table_test {

using Lines = std::vector<Text>;

using test_support::Utf8;

// A store filled by the reader from exchange-file lines.
inline std::unique_ptr<TJGdata> Read(const Lines& lines) {
    auto d = std::make_unique<TJGdata>();
    for (const Text& line : lines) TJGdataInspector::Parse(*d, {line});
    return d;
}

inline TTableGrid Recognise(const Lines& lines) {
    TQuietProgress progress;
    return RecogniseGrid(*Read(lines), progress);
}

// The texts the grid placed in each cell, row by row: joined in store order,
// as mm lists them.
inline std::vector<std::vector<std::string>> CellTexts(const TTableGrid& g) {
    std::vector<std::vector<std::string>> texts(static_cast<std::size_t>(std::max(g.lhn - 1, 0)),
                                                std::vector<std::string>(static_cast<std::size_t>(std::max(g.lvn - 1, 0))));
    for (int k = 0; k < g.mn; ++k) texts.at(g.mm[k].y).at(g.mm[k].x) += Utf8(g.mm[k].m);
    return texts;
}

// Two rows and two columns: x at 0, 10, 20 and y at 0, 10, 20.
inline const Lines kTwoByTwo = {u"0 0 20 0", u"0 10 20 10", u"0 20 20 20", u"0 0 0 20", u"10 0 10 20", u"20 0 20 20"};

inline Lines With(Lines lines, const Lines& more) {
    lines.insert(lines.end(), more.begin(), more.end());
    return lines;
}

}  // namespace table_test
