#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <tuple>

#include "common/MyFunc.h"
#include "jww/JwwGaibu.h"
#include "tests/jww/private_access.h"

namespace {

using In = TJGdataInspector;

TJwwEntLine& AppendLine(TJGdata& d) { return In::Append<jkLine>(d); }
TJwwEntCircle& AppendCircle(TJGdata& d) { return In::Append<jkCircle>(d); }

bool SameAttr(const TJwwEntAttr& a, const TJwwEntAttr& b) {
    return a.IPNo == b.IPNo && a.LGrp == b.LGrp && a.Lay == b.Lay && a.Col == b.Col && a.Ltp == b.Ltp &&
           a.Wid == b.Wid && a.Attr == b.Attr;
}

bool SameStyle(const TJwwMojisyu& a, const TJwwMojisyu& b) {
    return a.MjsW == b.MjsW && a.MjsH == b.MjsH && a.MjsD == b.MjsD && a.MjsC == b.MjsC;
}

// What a store holds before any record: the start table's values wherever a
// record would set them, and no entities.
void ExpectStartValues(const TJGdata& d) {
    const TJwwStartValues& start = kJwwStart;
    EXPECT_EQ(d.ZumenXsize, start.zumenXsize);
    EXPECT_EQ(d.ZumenYsize, start.zumenYsize);
    for (int k = 1; k <= 10; ++k) EXPECT_TRUE(SameStyle(d.Mojisyu[k], start.style)) << "style " << k;
    const TJwwEntAttr current{0, d.CurLGrp, d.CurLay, d.CurCol, d.CurLtp, d.CurWid, 0};
    const TJwwEntAttr working{d.*In::w_IPNo, d.*In::w_LGrp, d.*In::w_Lay, d.*In::w_Col,
                              d.*In::w_Ltp,  d.*In::w_Wid,  d.*In::w_Attr};
    EXPECT_TRUE(SameAttr(current, start.att));
    EXPECT_TRUE(SameAttr(working, start.att));
    EXPECT_TRUE(SameAttr(d.EntSunLine.att, start.att));
    EXPECT_EQ(d.CurMjs, start.mjs);
    EXPECT_EQ(d.*In::w_Mjs, start.mjs);
    EXPECT_TRUE(SameStyle({d.CurMjsW, d.CurMjsH, d.CurMjsD, d.CurMjsC}, start.freeStyle));
    EXPECT_TRUE(SameStyle({d.*In::w_MjsW, d.*In::w_MjsH, d.*In::w_MjsD, d.*In::w_MjsC}, start.freeStyle));
    EXPECT_EQ(d.*In::w_Font, start.font);
    EXPECT_TRUE(d.CurFont.empty());
    EXPECT_EQ(d.*In::w_PtCol, start.ptCol);
    EXPECT_EQ(d.EntN, 0);
    EXPECT_TRUE(d.EntNo.empty());
    ForEachEntityKind(d, [](auto kind, int count, const auto& entities) {
        EXPECT_EQ(count, 0) << "kind " << kind;
        EXPECT_TRUE(entities.empty()) << "kind " << kind;
    });
}

// A fresh store holds the start values, and a text, a point and a dimension
// without its line, read before any attribute record, carry them.
TEST(StoreTest, AFreshStoreAndWhatItReadsFirstCarryTheStartValues) {
    TJGdata d;
    ExpectStartValues(d);
    for (int v : d.RGB) EXPECT_EQ(v, 0);
    In::Parse(d, {u"ch 0 0 1 0 \"t", u"pt 1 2", u"msg", u"cs 0 0 1 0 \"d"});
    ASSERT_EQ(d.EntTextN, 1);
    const TJwwEntText& t = d.EntText[0];
    EXPECT_EQ(t.cn, kJwwStart.mjs);
    EXPECT_TRUE(SameStyle({t.mw, t.mh, t.md, t.att.Col}, kJwwStart.style));
    EXPECT_EQ(t.fo, kJwwStart.font);
    ASSERT_EQ(d.EntPntN, 1);
    EXPECT_EQ(d.EntPnt[0].att.Col, kJwwStart.ptCol);
    ASSERT_EQ(d.EntDimN, 1);
    const TJwwEntLine& line = d.EntDim[0].lin;
    EXPECT_TRUE(SameAttr(line.att, kJwwStart.att));
    EXPECT_EQ(PointDist(line.x1, line.y1, line.x2, line.y2), 1.0) << "a unit line stands in for the missing one";
}

// What the header, the tables and the reading state hold.
auto FileState(const TJGdata& d) {
    return std::tuple(d.MojiCode, d.Jikukaku, d.ZumenFile, d.LGrpScale, d.Zusun, d.AreaX1, d.AreaY1, d.AreaX2,
                      d.AreaY2, d.IPointN, d.WidF, d.LGrpStat, d.LGrpName, d.LayStat, d.LayName, d.*In::w_CrvNo,
                      d.*In::w_CrvFl, d.*In::w_DimFl);
}

// After a file that sets every record, DataInit leaves the store as a fresh
// one, the header and tables included; only the colour table keeps what the
// file gave, as DataInit does not touch it.
TEST(StoreTest, DataInitBringsBackTheStartValues) {
    TJGdata d;
    ASSERT_TRUE(d.OpenTempFile((std::filesystem::path(VEMO_FIXTURES_DIR) / "exchange_every_record_utf8.txt").u16string()));
    ASSERT_GT(d.EntN, 0);
    d.S_Comment(u"queued");
    d.DataInit();
    ExpectStartValues(d);
    const TJGdata fresh;
    EXPECT_EQ(FileState(d), FileState(fresh));
    EXPECT_EQ(d.IPoints.size(), fresh.IPoints.size());
    for (size_t k = 0; k < d.IPoints.size(); ++k) EXPECT_FALSE(d.IPoints[k].flg) << "point " << k;
    EXPECT_EQ(d.t_MemN, 0);
}

TEST(StoreTest, EntNoKeepsTheOrderAcrossKinds) {
    TJGdata d;
    AppendLine(d);
    AppendCircle(d);
    AppendLine(d);
    ASSERT_EQ(d.EntN, 3);
    EXPECT_EQ(d.EntNo[0].yn, 1);
    EXPECT_EQ(d.EntNo[0].no, 0);
    EXPECT_EQ(d.EntNo[1].yn, 2);
    EXPECT_EQ(d.EntNo[1].no, 0);
    EXPECT_EQ(d.EntNo[2].yn, 1);
    EXPECT_EQ(d.EntNo[2].no, 1);
    EXPECT_EQ(d.EntLineN, 2);
    EXPECT_EQ(d.EntCircN, 1);
}

TEST(StoreTest, ArraysGrowInBlocksOfAThousand) {
    TJGdata d;
    const struct {
        int appends;
        size_t length;
    } steps[] = {{1, 1000}, {999, 1000}, {1, 2000}, {999, 2000}, {1, 3000}};
    for (const auto& step : steps) {
        for (int k = 0; k < step.appends; ++k) {
            TJwwEntLine& line = AppendLine(d);
            line.x1 = d.EntLineN;  // the count after the append
        }
        EXPECT_EQ(d.EntLine.size(), step.length) << d.EntLineN;
        EXPECT_EQ(d.EntNo.size(), step.length) << d.EntN;
    }
    EXPECT_EQ(d.EntLine[1999].x1, 2000);
    EXPECT_EQ(d.EntLine[2001].x1, 0);  // slots beyond the count stay zero
    EXPECT_EQ(d.EntNo[2000].no, 2000);
}

TEST(StoreTest, AppendStampsTheWorkingAttributesWithoutResettingThem) {
    TJGdata d;
    d.*In::w_IPNo = 3;
    d.*In::w_LGrp = 2;
    d.*In::w_Lay = 5;
    d.*In::w_Col = 7;
    d.*In::w_Ltp = 2;
    d.*In::w_Wid = 4;
    d.*In::w_Attr = 9;
    const TJwwEntAttr expected{3, 2, 5, 7, 2, 4, 9};
    EXPECT_TRUE(SameAttr(AppendLine(d).att, expected));
    EXPECT_TRUE(SameAttr(AppendCircle(d).att, expected));
    TJwwEntAttr a;
    d.SetEntAttr(a);
    EXPECT_TRUE(SameAttr(a, expected));
    TJwwEntAttr copy;
    TJGdata::CopyEntAttr(copy, expected);
    EXPECT_TRUE(SameAttr(copy, expected));
}

TEST(StoreTest, ReservingRoomKeepsLengthsAndContents) {
    TJGdata d;
    for (int k = 0; k < 1500; ++k) AppendLine(d).x1 = k;
    AppendCircle(d).cr = 5;
    In::ReserveEntities(d, 10);
    EXPECT_GE(d.EntLine.capacity(), 15000u);
    EXPECT_GE(d.EntNo.capacity(), 15010u);
    EXPECT_GE(d.EntCirc.capacity(), 10u);
    EXPECT_EQ(d.EntLine.size(), 2000u);
    EXPECT_EQ(d.EntNo.size(), 2000u);
    EXPECT_EQ(d.EntCirc.size(), 1000u);
    EXPECT_EQ(d.EntLine[1499].x1, 1499);
    EXPECT_EQ(d.EntCirc[0].cr, 5);

    // A factor past any sense, or none at all, is not taken.
    const size_t room = d.EntLine.capacity();
    for (double factor : {1e12, -1.0, std::nan("")}) {
        In::ReserveEntities(d, factor);
        EXPECT_EQ(d.EntLine.capacity(), room) << factor;
        EXPECT_EQ(d.EntLine.size(), 2000u) << factor;
    }
}

TEST(StoreTest, DataFreeReleasesArraysAndAppendsStillFitAfterwards) {
    TJGdata d;
    AppendLine(d);
    d.DataFree();
    EXPECT_TRUE(d.EntLine.empty());
    EXPECT_TRUE(d.LayName.empty());
    EXPECT_EQ(d.EntLineN, 1);  // counts are left as they were
    AppendLine(d);           // the array is regrown to hold the count
    EXPECT_EQ(d.EntLineN, 2);
    EXPECT_EQ(d.EntLine.size(), 1000u);
}

}  // namespace
