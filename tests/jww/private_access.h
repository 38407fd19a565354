#pragma once
#include <initializer_list>
#include <string_view>

#include "jww/JwwGaibu.h"

// Reaches the store's private parts: the append helper, the line parser and
// the working attribute state.
struct TJGdataInspector {
    template <TJwwKind K>
    static auto& Append(TJGdata& d) {
        return d.AppendEnt<K>();
    }

    static void Parse(TJGdata& d, std::initializer_list<std::u16string_view> lines) {
        for (std::u16string_view line : lines) d.ParseTempLine(Text(line));
    }
    static void ReserveEntities(TJGdata& d, double factor) { d.ReserveEntities(factor); }
    static int TokN(const TJGdata& d) { return d.TempTokN; }
    static const Text& Tok(const TJGdata& d, int k) { return d.TempTok.at(k); }
    static constexpr int TokSlots = TJGdata::TempTokSlots;

    static constexpr int TJGdata::*w_IPNo = &TJGdata::w_IPNo;
    static constexpr int TJGdata::*w_LGrp = &TJGdata::w_LGrp;
    static constexpr int TJGdata::*w_Lay = &TJGdata::w_Lay;
    static constexpr int TJGdata::*w_Col = &TJGdata::w_Col;
    static constexpr int TJGdata::*w_Ltp = &TJGdata::w_Ltp;
    static constexpr int TJGdata::*w_Wid = &TJGdata::w_Wid;
    static constexpr int TJGdata::*w_Mjs = &TJGdata::w_Mjs;
    static constexpr int TJGdata::*w_MjsC = &TJGdata::w_MjsC;
    static constexpr int TJGdata::*w_Mbs = &TJGdata::w_Mbs;
    static constexpr int TJGdata::*w_Attr = &TJGdata::w_Attr;
    static constexpr int TJGdata::*w_CrvNo = &TJGdata::w_CrvNo;
    static constexpr int TJGdata::*w_PtCol = &TJGdata::w_PtCol;
    static constexpr int TJGdata::*w_SlCol = &TJGdata::w_SlCol;
    static constexpr double TJGdata::*w_MjsW = &TJGdata::w_MjsW;
    static constexpr double TJGdata::*w_MjsH = &TJGdata::w_MjsH;
    static constexpr double TJGdata::*w_MjsD = &TJGdata::w_MjsD;
    static constexpr bool TJGdata::*w_CrvFl = &TJGdata::w_CrvFl;
    static constexpr bool TJGdata::*w_DimFl = &TJGdata::w_DimFl;
    static constexpr Text TJGdata::*w_Font = &TJGdata::w_Font;
};
