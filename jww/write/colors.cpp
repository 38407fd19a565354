// Colour and line-type numbers of Jw_cad from positions in a plain list, and
// the screen colour of each colour number.
#include <array>

#include "common/MyFunc.h"
#include "jww/JwwGaibu.h"

int TJGdata::GetColorItems(int col) const {
    if (col <= 0) return CurCol;
    if (col <= 9) return col;
    return col + 91;  // position 10 is colour 101
}

int TJGdata::GetLtypeItems(int ltp) const {
    if (ltp <= 0) return CurLtp;
    if (ltp <= 9) return ltp;
    if (ltp <= 18) return ltp + 1;  // 11 to 19
    return ltp + 12;                // 31 upward
}

int TJGdata::GetColorDisp(int col) {
    struct TColorEntry {
        int col, r, g, b;
    };
    static constexpr std::array<TColorEntry, 25> table = {{
        {1, 0, 192, 192},     {2, 0, 0, 0},         {3, 0, 192, 0},       {4, 192, 192, 0},
        {5, 192, 0, 192},     {6, 0, 0, 255},       {7, 0, 128, 128},     {8, 255, 0, 128},
        {9, 255, 128, 255},   {101, 0, 0, 0},       {102, 255, 0, 0},     {103, 0, 255, 0},
        {104, 0, 0, 255},     {105, 255, 255, 0},   {106, 255, 0, 255},   {107, 0, 255, 255},
        {108, 0, 0, 0},       {109, 192, 0, 128},   {110, 192, 128, 64},  {111, 255, 128, 0},
        {112, 128, 192, 128}, {113, 0, 128, 255},   {114, 128, 64, 255},  {115, 192, 192, 192},
        {116, 128, 128, 128},
    }};
    for (const TColorEntry& e : table)
        if (e.col == col) return MakeColorRef(e.r, e.g, e.b);
    return 0;
}
