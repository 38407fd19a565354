#pragma once
// Which of the drawing's texts each cell of a table model holds: every text
// goes to the cell that holds its start point, the top-left cell of a merged
// one. The model's texts are made of these, and updating a drawn table
// replaces them.
#include <cstddef>
#include <span>
#include <vector>

#include "table/drawing.h"
#include "table/model.h"

class TTextsOfCells {
public:
    TTextsOfCells(const TTableDrawing& drawing, const TTableModel& model);

    // The cell's texts, by index into drawing.texts, in store order; none
    // for a cell inside a merged cell but its top-left one.
    std::span<const std::size_t> Of(int row, int column) const;
    // The texts no cell holds (a start point that is not a number lies in
    // none), in store order.
    const std::vector<std::size_t>& Unplaced() const { return unplaced_; }

private:
    int columns_ = 0;
    std::vector<std::size_t> start_;  // per cell, where its texts start in texts_; one more at the end
    std::vector<std::size_t> texts_;
    std::vector<std::size_t> unplaced_;
};

// The texts that make a cell's text: a text drawn again at the same point with
// the same string is a slip and counts once. Store order kept.
std::vector<std::size_t> WithoutCopies(const TTableDrawing& drawing, std::span<const std::size_t> texts);
