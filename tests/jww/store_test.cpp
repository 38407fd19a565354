#include <gtest/gtest.h>

#include <cmath>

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

TEST(StoreTest, StartValues) {
    TJGdata d;
    EXPECT_EQ(d.ZumenXsize, 1189.0);
    EXPECT_EQ(d.ZumenYsize, 841.0);
    for (double s : d.LGrpScale) EXPECT_EQ(s, 1.0);
    for (int k = 1; k <= 10; ++k) {
        EXPECT_EQ(d.Mojisyu[k].MjsW, 3.0);
        EXPECT_EQ(d.Mojisyu[k].MjsH, 3.0);
        EXPECT_EQ(d.Mojisyu[k].MjsD, 0.0);
        EXPECT_EQ(d.Mojisyu[k].MjsC, 2);
    }
    EXPECT_EQ(d.*In::w_Font, u"<ＭＳ ゴシック>");
    EXPECT_TRUE(d.CurFont.empty());
    EXPECT_EQ(d.CurCol, 1);
    EXPECT_EQ(d.CurLtp, 1);
    EXPECT_EQ(d.CurMjsW, 2.0);
    EXPECT_EQ(d.IPoints.size(), 100u);
    EXPECT_EQ(d.LGrpStat.size(), 16u);
    EXPECT_EQ(d.LGrpName.size(), 16u);
    EXPECT_EQ(d.LayStat.size(), 256u);
    EXPECT_EQ(d.LayName.size(), 256u);
    EXPECT_EQ(d.EntN, 0);
    EXPECT_TRUE(d.EntNo.empty());
    EXPECT_TRUE(d.EntLine.empty());
    for (int v : d.RGB) EXPECT_EQ(v, 0);
    EXPECT_TRUE(SameAttr(d.EntSunLine.att, TJwwEntAttr{0, 0, 0, 1, 1, 0, 0}));
    EXPECT_EQ(d.EntSunLine.x2, 1.0);
    EXPECT_EQ(d.EntSunLine.y2, 0.0);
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
