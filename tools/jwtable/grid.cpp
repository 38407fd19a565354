// The recognised table as JSON: the grid and placed texts under their own
// names, then every cell's text and alignment, row by row.
#include "tools/jwtable/grid.h"

#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/textfile.h"
#include "table/cells.h"
#include "table/grid.h"

namespace {

using Json = nlohmann::ordered_json;

std::vector<double> Used(const std::vector<double>& positions, int count) {
    return {positions.begin(), positions.begin() + count};
}

Json PlacedJson(const TTableGrid& g) {
    Json j = Json::array();
    for (int k = 0; k < g.mn; ++k) {
        const TMojiMoji& e = g.mm[k];
        j.push_back({{"x", e.x}, {"y", e.y}, {"m", platform::TextToUtf8(e.m)}});
    }
    return j;
}

// The cells as they land in the sheet: their texts and their alignment, each
// as rows of cells.
std::pair<Json, Json> CellsJson(const TTableGrid& g) {
    Json texts = Json::array();
    Json right = Json::array();
    for (const auto& row : TableCells(g)) {
        Json& rowTexts = texts.emplace_back(Json::array());
        Json& rowRight = right.emplace_back(Json::array());
        for (const TTableCell& cell : row) {
            rowTexts.push_back(platform::TextToUtf8(cell.m));
            rowRight.push_back(cell.right);
        }
    }
    return {std::move(texts), std::move(right)};
}

}  // namespace

void WriteGrid(std::ostream& out, const TJGdata& jg) {
    TQuietProgress quiet;
    const TTableGrid g = RecogniseGrid(jg, quiet);
    auto [texts, right] = CellsJson(g);
    const Json j = {
        {"lhn", g.lhn},
        {"lh", Used(g.lh, g.lhn)},
        {"lvn", g.lvn},
        {"lv", Used(g.lv, g.lvn)},
        {"EntTextN", jg.EntTextN},
        {"mn", g.mn},
        {"mm", PlacedJson(g)},
        {"cells", std::move(texts)},
        {"right", std::move(right)},
    };
    // A broken character in a text never stops the output.
    out << j.dump(-1, ' ', false, Json::error_handler_t::replace) << '\n';
}
