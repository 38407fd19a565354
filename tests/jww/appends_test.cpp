#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "jww/JwwGaibu.h"
#include "platform/system.h"
#include "tests/jww/private_access.h"

namespace {

using In = TJGdataInspector;

void ExpectAttr(const TJwwEntAttr& got, const TJwwEntAttr& want, const char* name) {
    EXPECT_EQ(got.IPNo, want.IPNo) << name;
    EXPECT_EQ(got.LGrp, want.LGrp) << name;
    EXPECT_EQ(got.Lay, want.Lay) << name;
    EXPECT_EQ(got.Col, want.Col) << name;
    EXPECT_EQ(got.Ltp, want.Ltp) << name;
    EXPECT_EQ(got.Wid, want.Wid) << name;
    EXPECT_EQ(got.Attr, want.Attr) << name;
}

// ---------------------------------------------------------------- setters

TEST(AppendSetterTest, ClampsAndSubstitutions) {
    const struct {
        const char* name;
        std::function<void(TJGdata&)> set;
        std::vector<std::pair<int TJGdata::*, int>> fields;
    } cases[] = {
        {"layer group and layer without a range test",
         [](TJGdata& d) {
             d.A_LGrp(20);
             d.A_Lay(-3);
         },
         {{In::w_LGrp, 20}, {In::w_Lay, -3}}},
        {"colour as given, with its screen colour", [](TJGdata& d) { d.A_Col(5, 0); },
         {{In::w_Col, 5}, {&TJGdata::aCol, 0xC000C0}}},
        {"colour from a list position", [](TJGdata& d) { d.A_Col(11, 1); },
         {{In::w_Col, 102}, {&TJGdata::aCol, 0x0000FF}}},
        {"line type as given and from a list position",
         [](TJGdata& d) {
             d.A_Ltp(19, 0);
             d.A_Ltp(d.*In::w_Ltp, 1);
         },
         {{In::w_Ltp, 31}}},
        {"width -1 is the current one",
         [](TJGdata& d) {
             d.CurWid = 7;
             d.A_Wid(-1);
         },
         {{In::w_Wid, 7}}},
        {"width above 30000 is 0", [](TJGdata& d) { d.A_Wid(30001); }, {{In::w_Wid, 0}}},
        {"width below 0 is 0", [](TJGdata& d) { d.A_Wid(-2); }, {{In::w_Wid, 0}}},
        {"width 30000 stays", [](TJGdata& d) { d.A_Wid(30000); }, {{In::w_Wid, 30000}}},
        {"cc value 9 is 0", [](TJGdata& d) { d.A_Mbs(9); }, {{In::w_Mbs, 0}}},
        {"cc value 8 stays", [](TJGdata& d) { d.A_Mbs(8); }, {{In::w_Mbs, 8}}},
        {"point colour from a list position", [](TJGdata& d) { d.A_PCol(10, 1); },
         {{In::w_PtCol, 101}, {&TJGdata::aCol, 0}}},
        {"point colour as given", [](TJGdata& d) { d.A_PCol(6, 0); }, {{In::w_PtCol, 6}, {&TJGdata::aCol, 0xFF0000}}},
        {"solid colour below 0 is 0",
         [](TJGdata& d) {
             d.A_SCol(5);
             d.A_SCol(-1);
         },
         {{In::w_SlCol, 0}, {&TJGdata::aSCol, 0}}},
        {"solid colour above FFFFFF is 0", [](TJGdata& d) { d.A_SCol(0x1000000); },
         {{In::w_SlCol, 0}, {&TJGdata::aSCol, 0}}},
        {"solid colour FFFFFF stays", [](TJGdata& d) { d.A_SCol(0xFFFFFF); },
         {{In::w_SlCol, 0xFFFFFF}, {&TJGdata::aSCol, 0xFFFFFF}}},
        {"solid colour from components, out of range ones 0", [](TJGdata& d) { d.A_SColRGB(300, 128, 64); },
         {{In::w_SlCol, 128 * 256 + 64 * 65536}, {&TJGdata::aSCol, 128 * 256 + 64 * 65536}}},
        {"bits 8 and 16: 16 wins", [](TJGdata& d) { d.A_Attr(24); }, {{In::w_Attr, 16}}},
        {"all five bits", [](TJGdata& d) { d.A_Attr(31); }, {{In::w_Attr, 23}}},
        {"bit 8 alone", [](TJGdata& d) { d.A_Attr(8); }, {{In::w_Attr, 8}}},
        {"higher bits ignored", [](TJGdata& d) { d.A_Attr(32 + 64 + 5); }, {{In::w_Attr, 5}}},
    };
    for (const auto& c : cases) {
        TJGdata d;
        c.set(d);
        for (const auto& [field, value] : c.fields) EXPECT_EQ(d.*field, value) << c.name;
        EXPECT_EQ(d.t_MemN, 0) << c.name << ": setters queue nothing";
    }
}

TEST(AppendSetterTest, TextStyle) {
    const struct {
        const char* name;
        std::function<void(TJGdata&)> set;
        int mjs;
        double mw, mh, md;
        int col;
    } cases[] = {
        {"style and sizes as given", [](TJGdata& d) { d.A_Mjs(3, 2.5, 3, 0.5, 5, 0); }, 3, 2.5, 3, 0.5, 5},
        {"colour from a list position", [](TJGdata& d) { d.A_Mjs(0, 2.5, 3, 0.5, 10, 1); }, 0, 2.5, 3, 0.5, 101},
        {"style 11 with current style 0 takes the current free size",
         [](TJGdata& d) {
             d.CurMjs = 0;
             d.CurMjsW = 4;
             d.CurMjsH = 5;
             d.CurMjsD = 1;
             d.CurMjsC = 6;
             d.A_Mjs(11, 2.5, 3, 0.5, 7, 0);
         },
         0, 4, 5, 1, 6},
        {"style -1 with current style 4 keeps the given size",
         [](TJGdata& d) {
             d.CurMjs = 4;
             d.A_Mjs(-1, 2.5, 3, 0.5, 7, 0);
         },
         4, 2.5, 3, 0.5, 7},
    };
    for (const auto& c : cases) {
        TJGdata d;
        c.set(d);
        EXPECT_EQ(d.*In::w_Mjs, c.mjs) << c.name;
        EXPECT_EQ(d.*In::w_MjsW, c.mw) << c.name;
        EXPECT_EQ(d.*In::w_MjsH, c.mh) << c.name;
        EXPECT_EQ(d.*In::w_MjsD, c.md) << c.name;
        EXPECT_EQ(d.*In::w_MjsC, c.col) << c.name;
        EXPECT_EQ(d.aCol, TJGdata::GetColorDisp(c.col)) << c.name;
    }
}

TEST(AppendSetterTest, Font) {
    TJGdata d;
    d.CurFont = u"<ＭＳ 明朝>";
    d.A_Font(u"<ＭＳ ゴシック>");
    EXPECT_EQ(d.*In::w_Font, u"<ＭＳ ゴシック>");
    d.A_Font(u"<>");
    EXPECT_EQ(d.*In::w_Font, u"<ＭＳ 明朝>");
    d.A_Font(u"x");
    d.A_Font(u"");
    EXPECT_EQ(d.*In::w_Font, u"<ＭＳ 明朝>");
}

// ---------------------------------------------------------------- appends

// A case: the appends, the number of entities they store, and what to check.
struct TAppendCase {
    const char* name;
    std::function<void(TJGdata&)> append;
    int entN;
    std::function<void(const TJGdata&)> check;
};

void ExpectAppended(const TAppendCase& c) {
    TJGdata d;
    c.append(d);
    EXPECT_EQ(d.EntN, c.entN) << c.name;
    if (c.check && d.EntN == c.entN) c.check(d);
    EXPECT_EQ(d.t_MemN, 0) << c.name << ": appends queue nothing";
}

const auto kNothing = [](const TJGdata&) {};

const TAppendCase kLineCircleArcPointAndMarkCases[] = {
    {"line shorter than the tolerance", [](TJGdata& d) { d.A_Line(0, 0, 0.00000000005, -0.00000000005); }, 0,
     kNothing},
    {"line 2e-10 long",
     [](TJGdata& d) {
         d.A_Col(3, 0);
         d.A_Attr(1);
         d.A_Line(0, 0, 0.0000000002, 0);
     },
     1,
     [](const TJGdata& d) {
         ASSERT_EQ(d.EntLineN, 1);
         EXPECT_EQ(d.EntLine[0].x2, 0.0000000002);
         EXPECT_EQ(d.EntLine[0].CrvNo, 0);
         ExpectAttr(d.EntLine[0].att, {0, 0, 0, 3, 1, 0, 1}, "line");
     }},
    {"circles of radius 0, -5 and 1e-10", [](TJGdata& d) {
         d.A_Circle(0, 0, 0);
         d.A_Circle(0, 0, -5);
         d.A_Circle(0, 0, 1e-10);
     },
     0, kNothing},
    {"circle", [](TJGdata& d) { d.A_Circle(1, 2, 3); }, 1,
     [](const TJGdata& d) { EXPECT_EQ(d.EntCirc[0].cr, 3); }},
    {"arc without radius", [](TJGdata& d) { d.A_Arc(0, 0, 0, 0, 90, 1, 0); }, 0, kNothing},
    {"circle and arc whose radius is no number, refused as by their commands",
     [](TJGdata& d) {
         d.A_Circle(0, 0, std::nan(""));
         d.A_Arc(0, 0, std::nan(""), 0, 90, 1, 0);
     },
     0, kNothing},
    {"arc with sixth value 0 stores 1, -1 stays",
     [](TJGdata& d) {
         d.A_Arc(1, 2, 3, 10, 90, 0, 5);
         d.A_Arc(1, 2, 3, 10, 90, -1, 5);
     },
     2,
     [](const TJGdata& d) {
         const TJwwEntArc& a = d.EntArc[0];
         EXPECT_EQ(a.sa, 10);
         EXPECT_EQ(a.ea, 90);
         EXPECT_EQ(a.he, 1.0);
         EXPECT_EQ(a.ka, 5);
         EXPECT_EQ(d.EntArc[1].he, -1.0);
     }},
    {"point in the point colour",
     [](TJGdata& d) {
         d.A_Col(3, 0);
         d.A_PCol(5, 0);
         d.A_Ten(1, 2);
     },
     1,
     [](const TJGdata& d) {
         EXPECT_EQ(d.EntPnt[0].px, 1);
         EXPECT_EQ(d.EntPnt[0].py, 2);
         EXPECT_EQ(d.EntPnt[0].att.Col, 5);
     }},
    {"mark codes and scale",
     [](TJGdata& d) {
         d.A_PCol(5, 0);
         d.A_Mark(1, 2, 0, 45, 12);
         d.A_Mark(1, 2, 2, 45, -7);
         d.A_Mark(1, 2, 1e-11, 45, -8);
         d.A_Mark(1, 2, -2, 45, 11);
     },
     4,
     [](const TJGdata& d) {
         const int codes[] = {-3, -7, -3, 11};
         const double scales[] = {1, 2, 1, -2};
         for (int k = 0; k < 4; ++k) {
             EXPECT_EQ(d.EntMark[k].cod, codes[k]) << k;
             EXPECT_EQ(d.EntMark[k].bai, scales[k]) << k;
             EXPECT_EQ(d.EntMark[k].ang, 45) << k;
             EXPECT_EQ(d.EntMark[k].att.Col, 5) << k;
         }
     }},
};

TEST(AppendTest, LinesCirclesArcsPointsAndMarks) {
    for (const auto& c : kLineCircleArcPointAndMarkCases) ExpectAppended(c);
}

const TAppendCase kTextAndDimensionCases[] = {
    {"blank texts and no direction",
     [](TJGdata& d) {
         d.A_Text(0, 0, 0, 1, 0, u" \u3000 ");
         d.A_Text(0, 0, 0, 1, 0, u"");
         d.A_Text(0, 0, 0, 0, 0, u"a");
     },
     0, kNothing},
    {"a tiny direction is one; kinds outside 0 to 9 are 0; the text unchanged",
     [](TJGdata& d) {
         d.A_Text(10, 1, 2, 0, 1e-9, u" a ");
         d.A_Text(-1, 1, 2, 1, 0, u"b");
         d.A_Text(9, 1, 2, 1, 0, u"c");
     },
     3,
     [](const TJGdata& d) {
         EXPECT_EQ(d.EntText[0].no, 0);
         EXPECT_EQ(d.EntText[0].st, u" a ");
         EXPECT_EQ(d.EntText[0].y2, 1e-9);
         EXPECT_EQ(d.EntText[1].no, 0);
         EXPECT_EQ(d.EntText[2].no, 9);
     }},
    {"style 3 gives size and colour from the style table",
     [](TJGdata& d) {
         d.Mojisyu[3] = TJwwMojisyu{4, 5, 0.5, 6};
         d.A_Col(3, 0);
         d.A_Mbs(2);
         d.A_Font(u"<ＭＳ 明朝>");
         d.A_Mjs(3, 1, 1, 1, 1, 0);
         d.A_Text(1, 1, 2, 0, 1, u"x");
     },
     1,
     [](const TJGdata& d) {
         const TJwwEntText& t = d.EntText[0];
         EXPECT_EQ(t.cn, 3);
         EXPECT_EQ(t.cc, 2);
         EXPECT_EQ(t.mw, 4);
         EXPECT_EQ(t.mh, 5);
         EXPECT_EQ(t.md, 0.5);
         EXPECT_EQ(t.att.Col, 6);
         EXPECT_EQ(t.fo, u"<ＭＳ 明朝>");
     }},
    {"style 0 gives the free size",
     [](TJGdata& d) {
         d.A_Mjs(0, 2.5, 2.5, 0, 5, 0);
         d.A_Text(0, 1, 2, 1, 0, u"x");
     },
     1,
     [](const TJGdata& d) {
         const TJwwEntText& t = d.EntText[0];
         EXPECT_EQ(t.cn, 0);
         EXPECT_EQ(t.mw, 2.5);
         EXPECT_EQ(t.mh, 2.5);
         EXPECT_EQ(t.md, 0);
         EXPECT_EQ(t.att.Col, 5);
     }},
    {"dimensions without a line or a text direction",
     [](TJGdata& d) {
         d.A_Dim(0, 0, 0, 0, 0, 0, 1, 0, u"R5");
         d.A_Dim(0, 0, 10, 0, 0, 0, 0, 0, u"R5");
     },
     0, kNothing},
    {"the length as text when the text is blank, else the text unchanged",
     [](TJGdata& d) {
         d.A_Dim(0, 0, 3, 4, 0, 0, 1, 0, u"");
         d.A_Dim(0, 0, 1234.5, 0, 0, 0, 1, 0, u"\u3000");
         d.A_Dim(0, 0, 1, 1, 0, 0, 1, 0, u"");
         d.A_Dim(0, 0, 3, 4, 0, 0, 1, 0, u" 12 ");
     },
     4,
     [](const TJGdata& d) {
         EXPECT_EQ(d.EntDim[0].txt.st, u"5");
         EXPECT_EQ(d.EntDim[1].txt.st, u"1234.5");
         EXPECT_EQ(d.EntDim[2].txt.st, u"1.4142135624");
         EXPECT_EQ(d.EntDim[3].txt.st, u" 12 ");
     }},
    {"a dimension: line, text kind 2, attributes on all three",
     [](TJGdata& d) {
         d.A_LGrp(2);
         d.A_Col(4, 0);
         d.A_Attr(1);
         d.A_Mjs(3, 1, 1, 1, 1, 0);
         d.A_Dim(1, 2, 3, 4, 5, 6, 0, 1, u"x");
     },
     1,
     [](const TJGdata& d) {
         const TJwwEntDim& e = d.EntDim[0];
         EXPECT_EQ(e.lin.x1, 1);
         EXPECT_EQ(e.lin.y2, 4);
         EXPECT_EQ(e.lin.CrvNo, 0);
         EXPECT_EQ(e.txt.no, 2);
         EXPECT_EQ(e.txt.x1, 5);
         EXPECT_EQ(e.txt.y2, 1);
         EXPECT_EQ(e.txt.cn, 3);
         ExpectAttr(e.att, {0, 2, 0, 4, 1, 0, 1}, "dimension");
         ExpectAttr(e.lin.att, {0, 2, 0, 4, 1, 0, 1}, "dimension line");
         ExpectAttr(e.txt.att, {0, 2, 0, 2, 1, 0, 1}, "dimension text, colour of style 3");
     }},
};

TEST(AppendTest, TextsAndDimensions) {
    for (const auto& c : kTextAndDimensionCases) ExpectAppended(c);
}

// A four-point solid and the corners it keeps, as x1, y1, x2, y2 ...: all
// four when they are distinct, else three or none.
struct TFourPointCase {
    const char* name;
    std::vector<double> p;
    int kind;  // 0 nothing, 3 or 4
    std::vector<double> xy;
};

const TFourPointCase kFourPointCases[] = {
    {"four distinct corners", {0, 0, 5, 0, 5, 5, 0, 5}, 4, {0, 0, 5, 0, 5, 5, 0, 5}},
    {"p2 on p1", {0, 0, 0, 0, 5, 5, 0, 5}, 3, {0, 0, 5, 5, 0, 5}},
    {"p3 on p1", {0, 0, 5, 0, 0, 0, 0, 5}, 0, {}},
    {"p4 on p1", {0, 0, 5, 0, 5, 5, 0, 0}, 3, {0, 0, 5, 0, 5, 5}},
    {"p3 on p2", {0, 0, 5, 0, 5, 0, 0, 5}, 3, {0, 0, 5, 0, 0, 5}},
    {"p4 on p2", {0, 0, 5, 0, 0, 5, 5, 0}, 0, {}},
    {"p4 on p3", {0, 0, 5, 0, 5, 5, 5, 5}, 3, {0, 0, 5, 0, 5, 5}},
    {"two pairs: the triangle has two corners on one", {0, 0, 0, 0, 5, 5, 5, 5}, 0, {}},
};

TEST(AppendTest, FourPointSolidsKeepTheirDistinctCorners) {
    for (const TFourPointCase& c : kFourPointCases) {
        TJGdata d;
        d.A_SCol(77);
        const std::vector<double>& p = c.p;
        d.A_Solid4(p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7]);
        EXPECT_EQ(d.EntN, c.kind ? 1 : 0) << c.name;
        EXPECT_EQ(d.EntSld3N, c.kind == 3 ? 1 : 0) << c.name;
        EXPECT_EQ(d.EntSld4N, c.kind == 4 ? 1 : 0) << c.name;
        if (c.kind == 3) {
            const TJwwEntSld3& e = d.EntSld3[0];
            EXPECT_EQ((std::vector<double>{e.x1, e.y1, e.x2, e.y2, e.x3, e.y3}), c.xy) << c.name;
            EXPECT_EQ(e.Color, 77) << c.name;
        }
        if (c.kind == 4) {
            const TJwwEntSld4& e = d.EntSld4[0];
            EXPECT_EQ((std::vector<double>{e.x1, e.y1, e.x2, e.y2, e.x3, e.y3, e.x4, e.y4}), c.xy) << c.name;
            EXPECT_EQ(e.Color, 77) << c.name;
        }
    }
}

const TAppendCase kSolidCases[] = {
    {"two- and three-point solids with coinciding corners",
     [](TJGdata& d) {
         d.A_Solid2(0, 0, 0.00000000005, 0);
         d.A_Solid3(0, 0, 5, 0, 0, 0);
         d.A_Solid3(0, 0, 5, 0, 5, 0);
         d.A_Solid3(5, 0, 0, 0, 0, 0);
     },
     0, kNothing},
    {"two- and three-point solids in the solid colour",
     [](TJGdata& d) {
         d.A_SColRGB(255, 0, 0);
         d.A_Solid2(0, 0, 5, 5);
         d.A_Solid3(0, 0, 5, 0, 5, 5);
     },
     2,
     [](const TJGdata& d) {
         EXPECT_EQ(d.EntSld2[0].Color, 255);
         EXPECT_EQ(d.EntSld2[0].y2, 5);
         EXPECT_EQ(d.EntSld3[0].Color, 255);
         EXPECT_EQ(d.EntSld3[0].x3, 5);
     }},
    {"round solids refused: codes, radius, sixth value, inner radius",
     [](TJGdata& d) {
         d.A_SolidC(0, 0, 10, 1, 0, 0, 360, 1);
         d.A_SolidC(0, 0, 0, 1, 0, 0, 360, 5);
         d.A_SolidC(0, 0, 10, 0, 0, 0, 360, 5);
         d.A_SolidD(0, 0, 10, 1, 0, 0, 360, 5);
         d.A_SolidD(0, 0, 10, 1e-11, 0, 0, 360, 0);
         d.A_SolidO(0, 0, 10, 1, 0, 0, 360, 10 - 1e-10);
         d.A_SolidO(0, 0, 10, 1, 0, 0, 360, 0);
         d.A_SolidG(0, 0, 10, 1, 0, 0, 360, 10);
         d.A_SolidG(0, 0, -10, 1, 0, 0, 360, 5);
     },
     0, kNothing},
    {"round solids stored",
     [](TJGdata& d) {
         d.A_SCol(9);
         for (int code : {0, 5, 100, -1}) d.A_SolidC(1, 2, 10, 1, 0.5, 30, 60, code);
         d.A_SolidD(1, 2, 10, 1, 0.5, 30, 60, 100);
         d.A_SolidO(1, 2, 10, 1, 0.5, 30, 60, 9.9);
         d.A_SolidG(1, 2, 10, -1, 0.5, 30, 60, 2);
     },
     7,
     [](const TJGdata& d) {
         ASSERT_EQ(d.EntSldCN, 4);
         EXPECT_EQ(d.EntSldC[3].fl, -1);
         const TJwwEntSldC& e = d.EntSldE[0];
         EXPECT_EQ(e.Color, 9);
         EXPECT_EQ(e.cx, 1);
         EXPECT_EQ(e.cy, 2);
         EXPECT_EQ(e.cr, 10);
         EXPECT_EQ(e.he, 1);
         EXPECT_EQ(e.ka, 0.5);
         EXPECT_EQ(e.sa, 30);
         EXPECT_EQ(e.da, 60);
         EXPECT_EQ(e.fl, 100);
         EXPECT_EQ(d.EntSldO[0].ri, 9.9);
         EXPECT_EQ(d.EntSldG[0].he, -1);
         EXPECT_EQ(d.EntSldG[0].Color, 9);
     }},
};

TEST(AppendTest, Solids) {
    for (const auto& c : kSolidCases) ExpectAppended(c);
}

TEST(AppendTest, IndexKeepsTheOrderOfTheCalls) {
    TJGdata d;
    d.A_LGrp(1);
    d.A_Attr(2);
    d.A_Line(0, 0, 1, 0);
    d.A_Circle(0, 0, 0);  // refused: no entry
    d.A_Circle(0, 0, 1);
    d.A_Text(0, 0, 0, 1, 0, u"t");
    d.A_SolidO(0, 0, 10, 1, 0, 0, 360, 5);
    d.A_Line(0, 0, 2, 0);
    const std::vector<std::pair<int, int>> want = {{1, 0}, {2, 0}, {4, 0}, {14, 0}, {1, 1}};
    std::vector<std::pair<int, int>> got;
    for (int p = 0; p < d.EntN; ++p) got.emplace_back(d.EntNo[p].yn, d.EntNo[p].no);
    EXPECT_EQ(got, want);
    // Nothing is reset between appends: the last carries what the first did.
    EXPECT_EQ(d.EntLine[1].att.Attr, 2);
    EXPECT_EQ(d.EntLine[1].att.LGrp, 1);
}

TEST(AppendTest, AppendedEntitiesAreWrittenBackLikeReadOnes) {
    platform::OverrideEscapeKey(false);
    TJGdata d;
    d.A_Lay(2);
    d.A_Col(3, 0);
    d.A_Line(0, 0, 10, 0);
    d.A_PCol(5, 0);
    d.A_Ten(1, 2);
    d.S_Init();
    d.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1);
    platform::OverrideEscapeKey(std::nullopt);
    const std::vector<Text> want = {u"lg0", u"ly2", u"lc3", u"lt1", u"0 0 10 0", u"pn5", u"pt 1 2", u"ly0"};
    EXPECT_EQ(std::vector<Text>(d.t_Mem.begin(), d.t_Mem.begin() + d.t_MemN), want);
}

// ---------------------------------------------------------------- given attributes

TEST(AppendGivenAttrTest, EveryKindTakesTheGivenAttributes) {
    const TJwwEntAttr at{4, 5, 6, 7, 8, 9, 3};
    const struct {
        const char* name;
        std::function<void(TJGdata&)> append;
        std::function<const TJwwEntAttr&(const TJGdata&)> att;
    } cases[] = {
        {"line", [&](TJGdata& d) { d.A_Line(at, 0, 0, 1, 0); }, [](const TJGdata& d) -> auto& { return d.EntLine[0].att; }},
        {"point", [&](TJGdata& d) { d.A_Ten(at, 0, 0); }, [](const TJGdata& d) -> auto& { return d.EntPnt[0].att; }},
        {"mark", [&](TJGdata& d) { d.A_Mark(at, 0, 0, 1, 0, 1); },
         [](const TJGdata& d) -> auto& { return d.EntMark[0].att; }},
        {"circle", [&](TJGdata& d) { d.A_Circle(at, 0, 0, 1); },
         [](const TJGdata& d) -> auto& { return d.EntCirc[0].att; }},
        {"arc", [&](TJGdata& d) { d.A_Arc(at, 0, 0, 1, 0, 90, 1, 0); },
         [](const TJGdata& d) -> auto& { return d.EntArc[0].att; }},
        {"text", [&](TJGdata& d) { d.A_Text(at, 0, 0, 0, 1, 0, u"t"); },
         [](const TJGdata& d) -> auto& { return d.EntText[0].att; }},
        {"dimension", [&](TJGdata& d) { d.A_Dim(at, 0, 0, 1, 0, 0, 0, 1, 0, u""); },
         [](const TJGdata& d) -> auto& { return d.EntDim[0].att; }},
        {"two-point solid", [&](TJGdata& d) { d.A_Solid2(at, 0, 0, 1, 1); },
         [](const TJGdata& d) -> auto& { return d.EntSld2[0].att; }},
        {"three-point solid", [&](TJGdata& d) { d.A_Solid3(at, 0, 0, 1, 0, 1, 1); },
         [](const TJGdata& d) -> auto& { return d.EntSld3[0].att; }},
        {"four-point solid", [&](TJGdata& d) { d.A_Solid4(at, 0, 0, 1, 0, 1, 1, 0, 1); },
         [](const TJGdata& d) -> auto& { return d.EntSld4[0].att; }},
        {"four-point solid reduced to three", [&](TJGdata& d) { d.A_Solid4(at, 0, 0, 0, 0, 1, 1, 0, 1); },
         [](const TJGdata& d) -> auto& { return d.EntSld3[0].att; }},
        {"sc solid", [&](TJGdata& d) { d.A_SolidC(at, 0, 0, 10, 1, 0, 0, 360, 5); },
         [](const TJGdata& d) -> auto& { return d.EntSldC[0].att; }},
        {"se solid", [&](TJGdata& d) { d.A_SolidD(at, 0, 0, 10, 1, 0, 0, 360, 0); },
         [](const TJGdata& d) -> auto& { return d.EntSldE[0].att; }},
        {"so solid", [&](TJGdata& d) { d.A_SolidO(at, 0, 0, 10, 1, 0, 0, 360, 5); },
         [](const TJGdata& d) -> auto& { return d.EntSldO[0].att; }},
        {"sg solid", [&](TJGdata& d) { d.A_SolidG(at, 0, 0, 10, 1, 0, 0, 360, 5); },
         [](const TJGdata& d) -> auto& { return d.EntSldG[0].att; }},
    };
    for (const auto& c : cases) {
        TJGdata d;
        d.A_Mjs(0, 2, 2, 0, 1, 0);  // free size: the text colour is not the style's
        c.append(d);
        ASSERT_EQ(d.EntN, 1) << c.name;
        ExpectAttr(c.att(d), at, c.name);
    }
}

TEST(AppendGivenAttrTest, ColoursOfPointsTextsAndDimensionTexts) {
    TJGdata d;
    d.Mojisyu[3].MjsC = 6;
    d.A_PCol(2, 0);
    d.A_SCol(99);
    d.A_Mjs(3, 1, 1, 1, 1, 0);
    const TJwwEntAttr at{0, 1, 2, 7, 1, 0, 0};
    d.A_Ten(at, 1, 2);
    d.A_Mark(at, 1, 2, 1, 0, 1);
    d.A_Text(at, 0, 1, 2, 1, 0, u"t");
    d.A_Dim(at, 0, 0, 1, 0, 0, 0, 1, 0, u"");
    d.A_Solid2(at, 0, 0, 1, 1);
    EXPECT_EQ(d.EntPnt[0].att.Col, 7) << "not the point colour";
    EXPECT_EQ(d.EntMark[0].att.Col, 7) << "not the point colour";
    EXPECT_EQ(d.EntText[0].att.Col, 7) << "the given colour, though the style has one";
    EXPECT_EQ(d.EntText[0].mw, d.Mojisyu[3].MjsW) << "sizes still from the style";
    EXPECT_EQ(d.EntDim[0].att.Col, 7);
    EXPECT_EQ(d.EntDim[0].lin.att.Col, 7);
    EXPECT_EQ(d.EntDim[0].txt.att.Col, 6) << "a dimension text keeps its style colour";
    EXPECT_EQ(d.EntDim[0].txt.att.Lay, 2);
    EXPECT_EQ(d.EntSld2[0].Color, 99) << "the solid colour value stays";

    d.A_Mjs(0, 2, 2, 0, 4, 0);
    d.A_Dim(at, 0, 0, 1, 0, 0, 0, 1, 0, u"");
    EXPECT_EQ(d.EntDim[1].txt.att.Col, 7) << "free size: the given colour";
}

TEST(AppendGivenAttrTest, RefusedAppendChangesNothing) {
    TJGdata d;
    d.A_Col(3, 0);
    d.A_Line(0, 0, 1, 0);
    d.A_Solid3(0, 0, 1, 0, 1, 1);
    const TJwwEntAttr at{1, 2, 3, 4, 5, 6, 7};
    d.A_Line(at, 0, 0, 0, 0);
    d.A_Solid4(at, 0, 0, 1, 0, 0, 0, 0, 1);  // p3 on p1: nothing
    d.A_Text(at, 0, 0, 0, 1, 0, u" ");
    EXPECT_EQ(d.EntN, 2);
    EXPECT_EQ(d.EntLine[0].att.Col, 3);
    EXPECT_EQ(d.EntSld3[0].att.Col, 3);
    EXPECT_EQ(d.EntTextN, 0);
}

}  // namespace
