// Records of JWC_TEMP.TXT that set header values, layer tables, attributes,
// the polyline and dimension state, and indicated points.
#include <algorithm>
#include <string_view>

#include "common/MyFunc.h"
#include "jww/JwwGaibu.h"
#include "jww/format.h"

namespace {

// The first record of each attribute kind also sets the current attribute.
void TakeFirst(bool& flag, int& current, int value) {
    if (!flag) return;
    current = value;
    flag = false;
}

// One character of a keyword read as a hexadecimal digit; 0 when it is
// missing or no digit.
int HexDigitAt(const Text& t0, int index) {
    return std::clamp(TextToInt(u"$" + TextMid(t0, index, 1)), 0, 15);
}

// The number written in a keyword after its two letters ("lc5", "pn10").
int NumberAfterKeyword(const Text& t0) { return TextToInt(TextFrom(t0, 2)); }

}  // namespace

void TJGdata::ReadZumenFile() { ZumenFile = TextFrom(TempTok[0], 5); }

void TJGdata::ReadJikukaku() { Jikukaku = TokReal(1); }

void TJGdata::ReadLGrpScale() {
    for (int g = 0; g < 16; ++g) LGrpScale[g] = TokReal(g + 1);
}

void TJGdata::ReadZumenSize() { TakeTokens(*this, 1, &TJGdata::ZumenXsize, &TJGdata::ZumenYsize); }

void TJGdata::ReadMjsReal(double TJwwMojisyu::*field) {
    for (int k = 1; k <= 10; ++k) Mojisyu[k].*field = TokReal(k);
}

void TJGdata::ReadMjsW() { ReadMjsReal(&TJwwMojisyu::MjsW); }

void TJGdata::ReadMjsH() { ReadMjsReal(&TJwwMojisyu::MjsH); }

void TJGdata::ReadMjsD() { ReadMjsReal(&TJwwMojisyu::MjsD); }

void TJGdata::ReadMjsC() {
    for (int k = 1; k <= 10; ++k) Mojisyu[k].MjsC = TokInt(k);
}

void TJGdata::ReadZusun() { Zusun = true; }

void TJGdata::ReadArea() {
    TakeTokens(*this, 1, &TJGdata::AreaX1, &TJGdata::AreaY1, &TJGdata::AreaX2, &TJGdata::AreaY2);
}

// Slot k takes the k-th value; values beyond the last slot are dropped.
void TJGdata::ReadRGB() {
    const int last = std::min(TempTokN - 1, static_cast<int>(RGB.size()) - 1);
    for (int k = 1; k <= last; ++k) RGB[k] = TokInt(k);
}

// A layer (group) name: the keyword's tail, then every further token after a
// blank, so names with blanks come back whole.
Text TJGdata::TempLayerName() const {
    Text name = TextFrom(TempTok[0], 3);
    for (int k = 1; k < std::min(TempTokN, TempTokSlots); ++k) {
        name += u' ';
        name += TempTok[k];
    }
    return name;
}

void TJGdata::ReadLGrpName() { LGrpName[w_LGrp] = TempLayerName(); }

void TJGdata::ReadLayName() { LayName[w_LGrp * 16 + w_Lay] = TempLayerName(); }

void TJGdata::ReadLGrp() {
    const int g = HexDigitAt(TempTok[0], 2);
    TakeFirst(w_FlgLGrp, CurLGrp, g);
    w_LGrp = g;
    if (TempTokN >= 2) LGrpStat[g] = TokInt(1);
}

void TJGdata::ReadLay() {
    const int l = HexDigitAt(TempTok[0], 2);
    TakeFirst(w_FlgLay, CurLay, l);
    w_Lay = l;
    if (TempTokN >= 2) LayStat[w_LGrp * 16 + l] = TokInt(1);
}

// Colour 10 carries the solid colour as its value.
void TJGdata::ReadCol() {
    const int v = NumberAfterKeyword(TempTok[0]);
    TakeFirst(w_FlgCol, CurCol, v);
    w_Col = v;
    if (v == 10 && TempTokN >= 2) w_SlCol = TokInt(1);
}

void TJGdata::ReadLtp() {
    const int v = NumberAfterKeyword(TempTok[0]);
    TakeFirst(w_FlgLtp, CurLtp, v);
    w_Ltp = v;
}

void TJGdata::ReadWid() {
    const int v = NumberAfterKeyword(TempTok[0]);
    TakeFirst(w_FlgWid, CurWid, v);
    w_Wid = v;
    WidF = true;
}

// CurFont keeps the first font name that is not empty.
void TJGdata::ReadFont() {
    const Text f = TextFrom(TempTok[0], 3);
    if (CurFont.empty()) CurFont = f;
    w_Font = f;
}

// Style 0 is a free style whose width, height, spacing and colour follow the
// keyword; they are taken only when all four are there.
void TJGdata::ReadMjs() {
    const int s = NumberAfterKeyword(TempTok[0]);
    const bool freeStyle = s == 0 && TempTokN >= 5;
    const TJwwMojisyu given{TokReal(1), TokReal(2), TokReal(3), TokInt(4)};
    if (w_FlgMjs) {
        w_FlgMjs = false;
        CurMjs = s;
        if (freeStyle) SetFreeStyle(given, CurMjsW, CurMjsH, CurMjsD, CurMjsC);
    }
    w_Mjs = s;
    if (freeStyle) SetFreeStyle(given, w_MjsW, w_MjsH, w_MjsD, w_MjsC);
}

// Only the one digit after "cc" counts; above 8 it is 0.
void TJGdata::ReadMbs() {
    w_Mbs = jww::MbsValue(TextToInt(TextMid(TempTok[0], 2, 1)));
}

// "z1" to "z5" add the bits 1 to 16 for the next entity.
void TJGdata::ReadAttr() { w_Attr |= 1 << (TempTok[0][1] - u'1'); }

void TJGdata::ReadPtCol() {
    w_PtCol = NumberAfterKeyword(TempTok[0]);
}

void TJGdata::ReadCrvOpen() {
    ++w_CrvNo;
    w_CrvFl = true;
    w_DimFl = false;
}

void TJGdata::ReadDimOpen() {
    w_DimFl = true;
}

void TJGdata::ReadCrvDimClose() {
    w_DimFl = false;
}

// "hp<k>[marker] x y": the point number stands between "hp" and the marker,
// the marker found last in the order below wins.
void TJGdata::ReadIPoint() {
    static constexpr std::u16string_view markers[] = {u"-", u"ln", u"ci", u"ch"};  // sta 1 to 4
    const Text& t0 = TempTok[0];
    Text number = TextFrom(t0, 2);
    int sta = 0;
    for (int m = 0; m < 4; ++m) {
        const int p = TextPos(Text(markers[m]), t0);
        if (p < 0) continue;
        number = TextMid(t0, 2, p - 2);
        sta = m + 1;
    }
    const int k = TextToInt(number);
    if (k < 1 || k > 99) return;
    IPoints[k] = TJwwIndPoint{true, TokReal(1), TokReal(2), sta};
    ++IPointN;
}

// "hhp<k>[marker]": the number of the indicated point the next entity belongs to.
void TJGdata::ReadIPNo() {
    static constexpr std::u16string_view markers[] = {u"ln", u"ci", u"ch"};
    const Text& t0 = TempTok[0];
    int e = TextLen(t0);
    for (std::u16string_view marker : markers) {
        const int p = TextPos(Text(marker), t0);
        if (p >= 3) e = p - 3;
    }
    w_IPNo = TextToInt(TextMid(t0, 3, e));
}
