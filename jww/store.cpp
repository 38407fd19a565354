// Construction, start values and the append primitives of the store, which
// the reader and the appends share.
#include "jww/JwwGaibu.h"

#include <algorithm>
#include <climits>
#include <exception>

TJGdata::TJGdata() { DataInit(); }

TJGdata::~TJGdata() { DataFree(); }

void TJGdata::DataInit() {
    S_Init();  // the working attributes start as the output's start values
    w_IPNo = 0;
    w_Attr = 0;
    w_CrvNo = 0;
    w_CrvFl = false;
    w_DimFl = false;

    const TJwwStartValues& start = kJwwStart;
    MojiCode = false;
    Jikukaku = 0.0;
    ZumenFile.clear();
    LGrpScale.fill(1.0);
    ZumenXsize = start.zumenXsize;
    ZumenYsize = start.zumenYsize;
    Mojisyu.fill(start.style);
    Zusun = false;
    AreaX1 = AreaY1 = AreaX2 = AreaY2 = 0.0;

    // Until the first record of its kind, a current attribute holds the
    // start value, as the working one does; the current font stays empty.
    CurLGrp = w_LGrp;
    CurLay = w_Lay;
    CurCol = w_Col;
    CurLtp = w_Ltp;
    CurWid = w_Wid;
    CurMjs = w_Mjs;
    SetFreeStyle(start.freeStyle, CurMjsW, CurMjsH, CurMjsD, CurMjsC);
    CurFont.clear();

    IPoints.assign(100, TJwwIndPoint{});
    IPointN = 0;
    WidF = false;
    LGrpStat.assign(16, 0);
    LGrpName.assign(16, Text());
    LayStat.assign(256, 0);
    LayName.assign(256, Text());

    DropEntities();
    EntSunLine = TJwwEntLine{.att = start.att, .x2 = 1.0};  // a unit line along x until "msg" gives one
    t_MemN = 0;
    t_Mem.clear();
    t_PLineN = 0;
    t_PLine.clear();
    aCol = 0;
    aSCol = 0;
}

namespace {
template <class... Arrays>
void Release(Arrays&... arrays) {
    (std::vector<typename Arrays::value_type>().swap(arrays), ...);
}

// Room for factor times count elements, with one block and an eighth to
// spare, as the estimate is rough.
template <class T>
void ReserveFor(std::vector<T>& entities, int count, double factor) {
    const double wanted = std::max(count, 0) * factor * 1.125 + kEntityBlock;
    if (!(wanted > static_cast<double>(entities.capacity()) && wanted <= INT_MAX)) return;
    try {
        entities.reserve(static_cast<size_t>(wanted));
    } catch (const std::exception&) {
    }
}
}  // namespace

void TJGdata::ReserveEntities(double factor) {
    ReserveFor(EntNo, EntN, factor);
    ForEachEntityKind(*this, [&](auto, int count, auto& entities) { ReserveFor(entities, count, factor); });
}

void TJGdata::DropEntities() {
    EntN = 0;
    EntNo.clear();
    ForEachEntityKind(*this, [](auto, int& count, auto& entities) {
        count = 0;
        entities.clear();
    });
}

void TJGdata::DataFree() {
    Release(LGrpStat, LGrpName, LayStat, LayName, IPoints, EntNo, t_Mem, t_PLine);
    ForEachEntityKind(*this, [](auto, int, auto& entities) { Release(entities); });
}

void TJGdata::SetEntNo(int a_yn, int a_no) {
    EntN = std::max(EntN, 0) + 1;
    GrowInBlocks(EntNo, EntN, kEntityBlock);
    EntNo[EntN - 1] = TJwwEntNo{a_yn, a_no};
}

void TJGdata::SetEntAttr(TJwwEntAttr& at) const {
    at = TJwwEntAttr{w_IPNo, w_LGrp, w_Lay, w_Col, w_Ltp, w_Wid, w_Attr};
}

void TJGdata::CopyEntAttr(TJwwEntAttr& a1, const TJwwEntAttr& a2) { a1 = a2; }

void TJGdata::SetFreeStyle(const TJwwMojisyu& style, double& w, double& h, double& d, int& c) {
    w = style.MjsW;
    h = style.MjsH;
    d = style.MjsD;
    c = style.MjsC;
}

// Number, cc value, size and colour, coordinates, font and text of a text.
// Size and colour come from the text style: styles 1 to 10 from the file's
// table, any other number from the free style of the last "cn0".
void TJGdata::FillText(TJwwEntText& e, int no, double x1, double y1, double x2, double y2, const Text& st) const {
    e.no = no;
    e.cc = w_Mbs;
    e.cn = w_Mjs;
    if (e.cn >= 1 && e.cn <= 10) {
        const TJwwMojisyu& style = Mojisyu[e.cn];
        e.mw = style.MjsW;
        e.mh = style.MjsH;
        e.md = style.MjsD;
        e.att.Col = style.MjsC;
    } else {
        e.mw = w_MjsW;
        e.mh = w_MjsH;
        e.md = w_MjsD;
        e.att.Col = w_MjsC;
    }
    e.x1 = x1;
    e.y1 = y1;
    e.x2 = x2;
    e.y2 = y2;
    e.fo = w_Font;
    e.st = st;
}
