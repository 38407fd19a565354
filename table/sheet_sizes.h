#pragma once
// The table on a sheet in the drawing's proportions: a scale k turns paper
// millimetres into points so that the typical character of the drawing is
// the sheet's body font; rows and columns as drawn, never smaller than their
// lines need; cells with larger or smaller characters in a font size of their
// own. Every writer of sheets shows these sizes in its own units.
#include <vector>

#include "platform/text.h"
#include "table/model.h"

struct TSheetSizes {
    double pointsPerMillimetre = 0;  // k: the body font size over the typical character height on paper
    std::vector<double> rowPoints;     // Rows(): each row's height
    std::vector<double> columnPoints;  // Columns(): each column's width
    // Rows() x Columns(), row by row: a cell's own font size, 0 where it takes
    // the body size (its characters within a tenth of the typical height).
    std::vector<double> fontPoints;

    double FontPoints(int row, int column, int columns) const {
        return fontPoints[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns) +
                          static_cast<std::size_t>(column)];
    }
};

// The character height a drawing without texts is taken to have, in paper
// millimetres.
inline constexpr double kDefaultTextMillimetres = 3.0;

// The sizes of the model's rows, columns and fonts on a sheet whose body font
// is `bodyPoints` high.
TSheetSizes SheetSizes(const TTableModel& model, double bodyPoints);

// How wide a line of text runs in a font of the given size: a full-width
// character as wide as the font is high, a half-width one half that.
double LinePoints(std::u16string_view line, double fontPoints);
