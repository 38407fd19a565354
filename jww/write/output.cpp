// The output command buffer and the file written back for Jw_cad.
#include <algorithm>
#include <span>

#include "common/MyFunc.h"
#include "jww/JwwGaibu.h"
#include "jww/format.h"
#include "platform/textfile.h"

void TJGdata::S_Init() {
    w_FlgLGrp = w_FlgLay = w_FlgCol = w_FlgLtp = w_FlgWid = true;
    w_FlgMjs = w_FlgMbs = w_FlgFont = w_FlgPCol = w_FlgSCol = true;
    const TJwwStartValues& start = kJwwStart;
    w_LGrp = start.att.LGrp;
    w_Lay = start.att.Lay;
    w_Col = start.att.Col;
    w_Ltp = start.att.Ltp;
    w_Wid = start.att.Wid;
    w_Mjs = start.mjs;
    SetFreeStyle(start.freeStyle, w_MjsW, w_MjsH, w_MjsD, w_MjsC);
    w_Mbs = 0;
    w_Font = start.font;
    w_PtCol = start.ptCol;
    w_SlCol = 0;
}

void TJGdata::SendMem(const Text& s) {
    t_MemN = std::max(t_MemN, 0) + 1;
    GrowInBlocks(t_Mem, t_MemN, 1000);
    t_Mem[t_MemN - 1] = s;
}

void TJGdata::S_Comment(const Text& s) { SendMem(u"h#" + jww::OneLine(s)); }

void TJGdata::StopJwwGaibu() {
    t_MemN = 0;
    std::vector<Text>().swap(t_Mem);
}

bool TJGdata::SaveTempFile(const Text& fn) {
    static const Text empty[] = {u"hq"};
    const size_t queued = std::min(static_cast<size_t>(std::max(t_MemN, 0)), t_Mem.size());
    const std::span<const Text> lines = queued ? std::span<const Text>(t_Mem.data(), queued) : std::span<const Text>(empty);
    const auto encoding = MojiCode ? platform::TextEncoding::Utf8 : platform::TextEncoding::Ansi;
    if (platform::SaveTextFile(fn, lines, encoding)) return true;
    // Better no file than a half-written one that Jw_cad would execute.
    if (FileThere(fn)) RemoveFile(fn);
    return false;
}
