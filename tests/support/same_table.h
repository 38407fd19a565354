#pragma once
// What a table model read back must share with the table it was written
// from: its cells' layout (rows, columns, merges), its borders and diagonals,
// and each cell's text and direction.
#include <gtest/gtest.h>

#include <string>

#include "table/model.h"
#include "tests/support/text_print.h"

namespace test_support {

inline void ExpectSameTable(const TTableModel& read, const TTableModel& was) {
    ASSERT_EQ(read.Rows(), was.Rows());
    ASSERT_EQ(read.Columns(), was.Columns());
    EXPECT_EQ(read.Merges(), was.Merges());
    EXPECT_EQ(read.horizontalBorders, was.horizontalBorders);
    EXPECT_EQ(read.verticalBorders, was.verticalBorders);
    EXPECT_EQ(read.diagonals, was.diagonals);
    for (int row = 0; row < was.Rows(); ++row)
        for (int column = 0; column < was.Columns(); ++column) {
            SCOPED_TRACE(std::to_string(row) + ", " + std::to_string(column));
            EXPECT_EQ(read.Cell(row, column).text, was.Cell(row, column).text);
            EXPECT_EQ(read.Cell(row, column).vertical, was.Cell(row, column).vertical);
        }
}

}  // namespace test_support
