// Attribute commands: each remembers what it wrote last and queues its line
// only when the value changes or its force flag is set.
#include "common/MyFunc.h"
#include "jww/JwwGaibu.h"
#include "jww/format.h"

namespace {

// The tracking shared by the attribute commands: true when the line must be
// written, in which case the value is remembered and the force flag cleared.
template <class T>
bool TakeChange(bool& force, T& last, const T& value) {
    if (!force && value == last) return false;
    force = false;
    last = value;
    return true;
}


// A layer group or layer as one upper-case hexadecimal digit; outside 0 to 15
// it is 0, as the reader takes a bad digit.
int LayerDigit(int v) { return jww::InRangeOrZero(v, 0, 15); }

Text HexDigit(int v) { return Text(1, u"0123456789ABCDEF"[v]); }

}  // namespace

void TJGdata::S_Area() { SendMem(jww::CommandLine(u"hn", {AreaX1, AreaY1, AreaX2, AreaY2})); }

void TJGdata::S_LGrp(int lgrp) {
    lgrp = LayerDigit(lgrp);
    if (!TakeChange(w_FlgLGrp, w_LGrp, lgrp)) return;
    SendMem(u"lg" + HexDigit(lgrp));
    w_FlgLay = true;  // a new group: the layer must be given again
}

void TJGdata::S_Lay(int lay) {
    lay = LayerDigit(lay);
    if (TakeChange(w_FlgLay, w_Lay, lay)) SendMem(u"ly" + HexDigit(lay));
}

void TJGdata::S_Col(int col, int mode) {
    col = ResolveCol(col, mode);
    if (!TakeChange(w_FlgCol, w_Col, col)) return;
    SendMem(u"lc" + IntToText(col));
    w_FlgSCol = false;
}

void TJGdata::S_Ltp(int ltp, int mode) {
    ltp = ResolveLtp(ltp, mode);
    if (TakeChange(w_FlgLtp, w_Ltp, ltp)) SendMem(u"lt" + IntToText(ltp));
}

void TJGdata::S_Wid(int wid) {
    if (!WidF) return;
    wid = ResolveWid(wid);
    if (TakeChange(w_FlgWid, w_Wid, wid)) SendMem(u"lw" + IntToText(wid));
}

int TJGdata::ResolveCol(int col, int mode) const { return mode == 1 ? GetColorItems(col) : col; }

int TJGdata::ResolveLtp(int ltp, int mode) const { return mode == 1 ? GetLtypeItems(ltp) : ltp; }

int TJGdata::ResolveWid(int wid) const { return jww::InRangeOrZero(wid == -1 ? CurWid : wid, 0, 30000); }

Text TJGdata::ResolveFont(const Text& fnt) const { return fnt.empty() || fnt == u"<>" ? CurFont : fnt; }

void TJGdata::ResolveMjs(int& mjs, double& mw, double& mh, double& md, int& col, int mode) const {
    col = ResolveCol(col, mode);
    if (mjs < 0 || mjs > 10) {
        mjs = CurMjs;
        if (mjs == 0) SetFreeStyle({CurMjsW, CurMjsH, CurMjsD, CurMjsC}, mw, mh, md, col);
    }
}

void TJGdata::S_Mjs(int mjs, double mw, double mh, double md, int col, int mode) {
    ResolveMjs(mjs, mw, mh, md, col, mode);
    const bool ownSizeChanged = mjs == 0 && (mw != w_MjsW || mh != w_MjsH || md != w_MjsD || col != w_MjsC);
    if (!w_FlgMjs && mjs == w_Mjs && !ownSizeChanged) return;
    if (mjs != 0) {
        SendMem(u"cn" + IntToText(mjs));
    } else {
        SendMem(jww::CommandLine(u"cn0", {mw, mh, md, static_cast<double>(col)}));
        SetFreeStyle({mw, mh, md, col}, w_MjsW, w_MjsH, w_MjsD, w_MjsC);
    }
    w_Mjs = mjs;
    w_FlgMjs = false;
}

void TJGdata::S_Mbs(int mbs) {
    mbs = jww::MbsValue(mbs);
    if (TakeChange(w_FlgMbs, w_Mbs, mbs)) SendMem(u"cc" + IntToText(mbs));
}

void TJGdata::S_Font(const Text& fnt) {
    const Text font = ResolveFont(fnt);
    if (TakeChange(w_FlgFont, w_Font, font)) SendMem(u"cn\"$" + jww::OneLine(font));
}

void TJGdata::S_PCol(int col, int mode) {
    col = ResolveCol(col, mode);
    if (TakeChange(w_FlgPCol, w_PtCol, col)) SendMem(u"pn" + IntToText(col));
}

void TJGdata::S_SCol(int col) {
    col = jww::SColValue(col);
    if (!w_FlgCol && w_Col == 10 && !w_FlgSCol && col == w_SlCol) return;
    SendMem(jww::CommandLine(u"lc10", {static_cast<double>(col)}));
    w_SlCol = col;
    w_FlgSCol = false;
    w_Col = 10;
    w_FlgCol = false;
}

void TJGdata::S_SColRGB(int r, int g, int b) { S_SCol(jww::SColRGB(r, g, b)); }

void TJGdata::S_Attr(int att) {
    S_Attr((att & 1) != 0, (att & 2) != 0, (att & 4) != 0, (att & 8) != 0, (att & 16) != 0);
}

void TJGdata::S_Attr(int at1, int at2, int at3, int at4, int at5) {
    S_Attr(at1 != 0, at2 != 0, at3 != 0, at4 != 0, at5 != 0);
}

void TJGdata::S_Attr(bool at1, bool at2, bool at3, bool at4, bool at5) {
    const bool lines[] = {at1, at2, at3, at4 && !at5, at5};
    static const Text keywords[] = {u"z1", u"z2", u"z3", u"z4", u"z5"};
    for (int k = 0; k < 5; ++k)
        if (lines[k]) SendMem(keywords[k]);
}
