#pragma once
// Updating a drawn table's texts from a sheet: every cell whose text the
// sheet changed gets the sheet's lines as texts of its own, placed and sized
// as Jw_cad places and sizes them; every other entity stays as it is.
#include <cstdint>
#include <optional>
#include <vector>

#include "jww/JwwGaibu.h"
#include "platform/text.h"
#include "table/drawing.h"
#include "table/model.h"

// The texts of a block of a sheet, rows x columns, row by row.
struct TSheetTexts {
    int rows = 0;
    int columns = 0;
    std::vector<Text> values;

    const Text& At(int row, int column) const {
        return values[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns) + static_cast<std::size_t>(column)];
    }
};

// A cell's text as the sheet and the drawing are compared: line breaks
// "\r\n" and "\r" read as "\n", blanks at the end of each line and empty
// lines at the end dropped.
Text ComparableText(std::u16string_view text);

// How long Jw_cad makes a text's baseline, in paper millimetres: a character
// as wide as the text kind's width, a half-width character half that, and
// the kind's spacing between characters (a surrogate pair is one character).
double JwTextLength(std::u16string_view text, double width, double spacing);

// A text to write: its place, and the text whose attributes it takes
// (layer group, layer, colour, text kind and size, font, direction, vertical
// or not); none for the attributes the file's write state has.
struct TNewText {
    std::optional<std::uint32_t> like;  // the index of that text among the store's texts
    double x = 0, y = 0;                // start point
    double dx = 0, dy = 0;              // baseline
    Text text;
};

// What a sheet changes in a drawn table.
struct TTextUpdate {
    int changedCells = 0;
    std::vector<std::uint32_t> removed;  // the store's texts that go, ascending
    std::vector<TNewText> added;         // the texts that come, cell by cell
    std::vector<TCellArea> crowded;  // cells whose lines do not fit even at the text height's pitch
    bool sheetLooksEmpty = false;    // the sheet is empty where the drawing has texts in most cells

    bool Changes() const { return changedCells > 0; }
};

// The update the sheet (read from the table's top-left cell, one value per
// cell of the model, merged cells at their top-left cell) makes to the table
// drawn in the store.
TTextUpdate PlanTextUpdate(const TJGdata& jg, const TTableDrawing& drawing, const TTableModel& model,
                           const TSheetTexts& sheet);

// The entities of the store Jw_cad cannot be given back as they are: its
// blocks, which an external program cannot write. They vanish with the
// selection.
int EntitiesNotWrittenBack(const TJGdata& jg);

// The update as the answer to Jw_cad: "hd" (the selection goes), then the
// whole selection again, the removed texts left out and the new ones added
// with the attributes of the texts they take after, then the write layer
// group and layer. The store takes the changes; the output state starts
// anew.
void WriteTextUpdate(TJGdata& jg, const TTextUpdate& update);
