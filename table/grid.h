#pragma once
// The table in a selection: the distinct y positions of the horizontal lines
// and x positions of the vertical lines form a grid, and every non-blank text
// goes into the cell that holds its start point.
#include <vector>

#include "jww/JwwGaibu.h"
#include "platform/text.h"

// One text placed in a cell.
struct TMojiMoji {
    int x = 0;       // column, 0 at the left
    int y = 0;       // row, 0 at the top
    Text m;          // the text as read, spaces included
    bool f = false;  // pending: true once placed, false once written to the sheet
};

// The recognised table, as the window keeps it until the transfer. Row r lies
// between lh[r] (top) and lh[r + 1] (bottom), column c between lv[c] (left)
// and lv[c + 1] (right). lh and lv grow in blocks of 100, so their length runs
// ahead of lhn and lvn.
struct TTableGrid {
    int lhn = 0;                // distinct horizontal line positions
    int lvn = 0;                // distinct vertical line positions
    int mn = 0;                 // texts placed
    std::vector<double> lh;     // y of the horizontal lines, descending
    std::vector<double> lv;     // x of the vertical lines, ascending
    std::vector<TMojiMoji> mm;  // one entry per text read; the first mn are the placed texts, in store order
};

// What the recognition tells the user while it works: each call replaces the
// text of one label of the window, which paints it at once.
class TGridProgress {
public:
    virtual ~TGridProgress() = default;
    virtual void ShowStatus(const Text& s) = 0;           // LabelM: what is being done, empty at the end
    virtual void ShowHorizontalCount(const Text& s) = 0;  // LabelB1: "◆水平線数：" and the count
    virtual void ShowVerticalCount(const Text& s) = 0;    // LabelB2: "◆垂直線数：" and the count
    virtual void ShowTextCount(const Text& s) = 0;        // LabelB3: "◇文字数：", texts read, then texts placed
};

// For callers without a window: shows nothing.
class TQuietProgress : public TGridProgress {
public:
    void ShowStatus(const Text&) override {}
    void ShowHorizontalCount(const Text&) override {}
    void ShowVerticalCount(const Text&) override {}
    void ShowTextCount(const Text&) override {}
};

// Recognises the table in the store's lines and texts.
TTableGrid RecogniseGrid(const TJGdata& jg, TGridProgress& progress);
