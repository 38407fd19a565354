#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "jww/JwwGaibu.h"
#include "platform/textfile.h"
#include "tests/jww/queued_lines.h"
#include "tests/support/temp_folder.h"

namespace {

// A case: what to call on a fresh store after S_Init, and the lines it queues.
struct TCommandCase {
    const char* name;
    std::function<void(TJGdata&)> calls;
    Lines lines;
};

void ExpectQueued(const TCommandCase& c) {
    TJGdata d;
    d.S_Init();
    c.calls(d);
    EXPECT_EQ(Queued(d), c.lines) << c.name;
}

const TCommandCase kAttributeCommandCases[] = {
    {"forced after init, layer re-armed by group",
     [](TJGdata& d) {
         d.S_LGrp(0);
         d.S_Lay(0);
         d.S_Lay(0);
         d.S_LGrp(0);
         d.S_LGrp(2);
         d.S_Lay(0);
     },
     {u"lg0", u"ly0", u"lg2", u"ly0"}},
    {"hexadecimal layer digits; out of range is 0",
     [](TJGdata& d) {
         d.S_LGrp(10);
         d.S_Lay(15);
         d.S_LGrp(16);
         d.S_Lay(-1);
     },
     {u"lgA", u"lyF", u"lg0", u"ly0"}},
    {"colour once, list position translated",
     [](TJGdata& d) {
         d.S_Col(3, 0);
         d.S_Col(3, 0);
         d.S_Col(12, 1);
         d.S_Col(0, 1);
     },
     {u"lc3", u"lc103", u"lc1"}},
    {"solid colour and colour alternate",
     [](TJGdata& d) {
         d.S_Col(3, 0);
         d.S_SCol(255);
         d.S_Col(3, 0);
         d.S_SCol(255);
         d.S_SCol(255);
     },
     {u"lc3", u"lc10 255", u"lc3", u"lc10 255"}},
    {"colour 10 then solid colour 0 needs no line",
     [](TJGdata& d) {
         d.S_Col(10, 0);
         d.S_SCol(0);
     },
     {u"lc10"}},
    {"solid colour ranges",
     [](TJGdata& d) {
         d.S_SCol(-5);
         d.S_SCol(16777216);
         d.S_SCol(16777215);
         d.S_SColRGB(255, 0, 0);
         d.S_SColRGB(0, 0, 1);
         d.S_SColRGB(300, 1, 0);
     },
     {u"lc10 0", u"lc10 16777215", u"lc10 255", u"lc10 65536", u"lc10 256"}},
    {"line types, translated and not",
     [](TJGdata& d) {
         d.S_Ltp(1, 0);
         d.S_Ltp(1, 0);
         d.S_Ltp(19, 1);
     },
     {u"lt1", u"lt31"}},
    {"no width lines without an lw record in the input",
     [](TJGdata& d) {
         d.S_Wid(5);
         d.S_Wid(-1);
     },
     {}},
    {"width ranges",
     [](TJGdata& d) {
         d.WidF = true;
         d.CurWid = 7;
         d.S_Wid(-1);
         d.S_Wid(30001);
         d.S_Wid(30000);
         d.S_Wid(-2);
     },
     {u"lw7", u"lw0", u"lw30000", u"lw0"}},
    {"cc values",
     [](TJGdata& d) {
         d.S_Mbs(9);
         d.S_Mbs(0);
         d.S_Mbs(8);
     },
     {u"cc0", u"cc8"}},
    {"text styles and own sizes",
     [](TJGdata& d) {
         d.S_Mjs(3, 1, 1, 1, 1, 0);
         d.S_Mjs(3, 9, 9, 9, 9, 0);
         d.S_Mjs(0, 2.5, 3, 0.5, 4, 0);
         d.S_Mjs(0, 2.5, 3, 0.5, 4, 0);
         d.S_Mjs(0, 2.6, 3, 0.5, 4, 0);
         d.S_Mjs(0, 2.6, 3, 0.5, 10, 1);
     },
     {u"cn3", u"cn0 2.5 3 0.5 4", u"cn0 2.6 3 0.5 4", u"cn0 2.6 3 0.5 101"}},
    {"style out of range takes the current one",
     [](TJGdata& d) {
         d.CurMjs = 2;
         d.S_Mjs(11, 0, 0, 0, 0, 0);
         d.CurMjs = 0;
         d.CurMjsW = 4;
         d.CurMjsH = 5;
         d.CurMjsD = 1;
         d.CurMjsC = 6;
         d.S_Mjs(-1, 0, 0, 0, 0, 0);
     },
     {u"cn2", u"cn0 4 5 1 6"}},
    {"fonts: forced once, empty and <> take the current font",
     [](TJGdata& d) {
         d.S_Font(u"<ＭＳ ゴシック>");
         d.S_Font(u"<ＭＳ ゴシック>");
         d.CurFont = u"<ＭＳ 明朝>";
         d.S_Font(u"<>");
         d.S_Font(u"");
         d.S_Font(u"a\r\nb");
     },
     {u"cn\"$<ＭＳ ゴシック>", u"cn\"$<ＭＳ 明朝>", u"cn\"$a b"}},
    {"point colours",
     [](TJGdata& d) {
         d.S_PCol(1, 0);
         d.S_PCol(1, 0);
         d.S_PCol(11, 1);
     },
     {u"pn1", u"pn102"}},
    {"attribute bits: z5 wins over z4, untracked",
     [](TJGdata& d) {
         d.S_Attr(24);
         d.S_Attr(7);
         d.S_Attr(0);
         d.S_Attr(1);
         d.S_Attr(1);
         d.S_Attr(8);
         d.S_Attr(true, false, false, true, true);
         d.S_Attr(0, 0, 0, 2, 0);
     },
     {u"z5", u"z1", u"z2", u"z3", u"z1", u"z1", u"z4", u"z1", u"z5", u"z4"}},
    {"area at every call",
     [](TJGdata& d) {
         d.S_Area();
         d.AreaX1 = -1.5;
         d.AreaY2 = 20;
         d.S_Area();
     },
     {u"hn 0 0 0 0", u"hn -1.5 0 0 20"}},
    {"comments on one line",
     [](TJGdata& d) {
         d.S_Comment(u"abc");
         d.S_Comment(u"");
         d.S_Comment(u"a\rb\nc");
     },
     {u"h#abc", u"h#", u"h#a b c"}},
};

TEST(AttributeCommandsTest, QueueOnlyWhatChanges) {
    for (const auto& c : kAttributeCommandCases) ExpectQueued(c);
}

const TCommandCase kEntityCommandCases[] = {
    {"lines within and beyond the tolerance",
     [](TJGdata& d) {
         d.S_Line(0, 0, 0.00000000005, 0);
         d.S_Line(0, 0, 0.0000000002, 0);
         d.S_Line(-5000, 0, 5000, 0);
     },
     {u"0 0 2E-10 0", u"-5000 0 5000 0"}},
    {"polyline buffer of one segment is a plain line",
     [](TJGdata& d) {
         d.S_PLineReset();
         d.S_PLineSet(0, 0, 1, 0);
         d.S_PLine();
     },
     {u"0 0 1 0"}},
    {"polyline buffer skips a segment of no length and is kept",
     [](TJGdata& d) {
         d.S_PLineReset();
         d.S_PLineSet(0, 0, 1, 0);
         d.S_PLineSet(1, 0, 1, 0);
         d.S_PLineSet(1, 0, 1, 1);
         d.S_PLine();
         d.S_PLineReset();
         d.S_PLine();
     },
     {u"pl", u"0 0 1 0", u"1 0 1 1", u"#"}},
    {"points and marks",
     [](TJGdata& d) {
         d.S_Ten(1, 2);
         d.S_Mark(1, 2, 0, 0, 12);
         d.S_Mark(1, 2, 2, 45, -7);
         d.S_Mark(1, 2, 1, 0, -8);
     },
     {u"pt 1 2", u"pt 1 2 1 0 -3", u"pt 1 2 2 45 -7", u"pt 1 2 1 0 -3"}},
    {"circles and arcs",
     [](TJGdata& d) {
         d.S_Circle(1, 2, 0);
         d.S_Circle(1, 2, -3);
         d.S_Circle(1, 2, 3);
         d.S_Arc(1, 2, 3, 0, 90, 0, 0);
         d.S_Arc(1, 2, 3, 0, 90, -1, 0);
     },
     {u"ci 1 2 3", u"ci 1 2 3 0 90 -1 0"}},
    {"texts: keyword by kind, blanks kept, nothing visible refused",
     [](TJGdata& d) {
         d.S_Text(0, 10, 20, 1, 0, u"a");
         d.S_Text(10, 10, 20, 1, 0, u"b");
         d.S_Text(-1, 10, 20, 1, 0, u"c");
         d.S_Text(1, 10, 20, 0, 1, u" a \"q\"");
         d.S_Text(9, 0, 0, 1, 0, u"表");
         d.S_Text(0, 0, 0, 1, 0, u" 　\t");
         d.S_Text(0, 0, 0, 0, 0, u"x");
         d.S_Text(0, 0, 0, 1, 0, u"two\r\nlines");
     },
     {u"ch 10 20 1 0 \"a", u"ch 10 20 1 0 \"b", u"ch 10 20 1 0 \"c", u"cv 10 20 0 1 \" a \"q\"",
      u"c2 0 0 1 0 \"表", u"ch 0 0 1 0 \"two lines"}},
    {"dimensions: given text or the rounded length",
     [](TJGdata& d) {
         d.S_Dim(0, 0, 1, 1, 0, 0, 1, 0, u"");
         d.S_Dim(0, 0, 10, 0, 0, 0, 1, 0, u" ");
         d.S_Dim(0, 0, 10, 0, 0, 0, 1, 0, u"R5");
         d.S_Dim(0, 0, 10, 0, 0, 0, 0, 0, u"R5");
         d.S_Dim(0, 0, 0, 0, 0, 0, 1, 0, u"R5");
     },
     {u"msg", u"0 0 1 1", u"cs 0 0 1 0 \"1.4142135624", u"msg", u"0 0 10 0", u"cs 0 0 1 0 \"10", u"msg",
      u"0 0 10 0", u"cs 0 0 1 0 \"R5"}},
    {"two- and three-point solids",
     [](TJGdata& d) {
         d.S_Solid2(0, 0, 0, 0);
         d.S_Solid2(0, 0, 5, 5);
         d.S_Solid3(0, 0, 5, 0, 5, 5);
         d.S_Solid3(0, 0, 5, 0, 0, 0);
     },
     {u"sl 0 0 5 5", u"sl 0 0 5 0 5 5"}},
    {"four-point solids and their reductions",
     [](TJGdata& d) {
         d.S_Solid4(0, 0, 5, 0, 5, 5, 0, 5);
         d.S_Solid4(0, 0, 0, 0, 5, 5, 0, 5);
         d.S_Solid4(0, 0, 5, 0, 0, 0, 0, 5);
         d.S_Solid4(0, 0, 5, 0, 5, 5, 0, 0);
         d.S_Solid4(0, 0, 5, 0, 5, 0, 0, 5);
         d.S_Solid4(0, 0, 5, 0, 0, 5, 5, 0);
         d.S_Solid4(0, 0, 5, 0, 5, 5, 5, 5);
         d.S_Solid4(0, 0, 0, 0, 5, 5, 5, 5);
     },
     {u"sl 0 0 5 0 5 5 0 5", u"sl 0 0 5 5 0 5", u"sl 0 0 5 0 5 5", u"sl 0 0 5 0 0 5", u"sl 0 0 5 0 5 5"}},
    {"round solids: codes and inner radius",
     [](TJGdata& d) {
         d.S_SolidC(0, 0, 10, 1, 0, 0, 360, 5);
         d.S_SolidC(0, 0, 10, 1, 0, 0, 360, 1);
         d.S_SolidC(0, 0, 0, 1, 0, 0, 360, 5);
         d.S_SolidD(0, 0, 10, 1, 0, 0, 360, 5);
         d.S_SolidD(0, 0, 10, 1, 0, 0, 360, 100);
         d.S_SolidO(0, 0, 10, 1, 0, 0, 360, 10);
         d.S_SolidO(0, 0, 10, 1, 0, 0, 360, 9.9);
         d.S_SolidO(0, 0, 10, 1, 0, 0, 360, 0);
         d.S_SolidG(0, 0, 10, 0, 0, 0, 360, 5);
         d.S_SolidG(0, 0, 10, 1, 0, 0, 360, 5);
     },
     {u"sc 0 0 10 1 0 0 360 5", u"se 0 0 10 1 0 0 360 100", u"so 0 0 10 1 0 0 360 9.9",
      u"sg 0 0 10 1 0 0 360 5"}},
};

TEST(EntityCommandsTest, QueueTheirLinesAndRefuseDegenerateEntities) {
    for (const auto& c : kEntityCommandCases) ExpectQueued(c);
}

TEST(OutputBufferTest, GrowsInBlocksAndStopDropsEverything) {
    TJGdata d;
    for (int k = 0; k < 1000; ++k) d.SendMem(u"x");
    EXPECT_EQ(d.t_Mem.size(), 1000u);
    d.SendMem(u"");
    EXPECT_EQ(d.t_MemN, 1001);
    EXPECT_EQ(d.t_Mem.size(), 2000u);
    d.StopJwwGaibu();
    EXPECT_EQ(d.t_MemN, 0);
    EXPECT_TRUE(d.t_Mem.empty());
}

TEST(ColorTablesTest, PositionsAndScreenColours) {
    TJGdata d;
    const struct {
        int position, colour, ltype;
    } items[] = {{0, 1, 1},     {-5, 1, 1},   {9, 9, 9},     {10, 101, 11},
                 {18, 109, 19}, {19, 110, 31}, {25, 116, 37}, {28, 119, 40}};
    for (const auto& c : items) {
        EXPECT_EQ(d.GetColorItems(c.position), c.colour) << c.position;
        EXPECT_EQ(d.GetLtypeItems(c.position), c.ltype) << c.position;
    }
    d.CurCol = 5;
    d.CurLtp = 3;
    EXPECT_EQ(d.GetColorItems(0), 5);
    EXPECT_EQ(d.GetLtypeItems(-1), 3);

    for (int col : {10, 0, -1, 100, 117}) EXPECT_EQ(TJGdata::GetColorDisp(col), 0) << col;
    EXPECT_EQ(TJGdata::GetColorDisp(102), 0x0000FF);
    EXPECT_EQ(TJGdata::GetColorDisp(6), 0xFF0000);
    EXPECT_EQ(TJGdata::GetColorDisp(104), 0xFF0000);
    EXPECT_EQ(TJGdata::GetColorDisp(1), 0xC0C000);
    EXPECT_EQ(TJGdata::GetColorDisp(116), 0x808080);
}

class TempFileTest : public ::testing::Test {
protected:
    test_support::TTempFolder folder_;

    static std::string Bytes(const Text& name) {
        std::string bytes;
        EXPECT_TRUE(platform::ReadFileBytes(name, bytes));
        return bytes;
    }
};

TEST_F(TempFileTest, EmptyBufferWritesHq) {
    TJGdata d;
    const Text fn = folder_.Inside(u"JWC_TEMP.TXT");
    EXPECT_TRUE(d.SaveTempFile(fn));
    EXPECT_EQ(Bytes(fn), "hq\r\n");
    d.MojiCode = true;
    EXPECT_TRUE(d.SaveTempFile(fn));
    EXPECT_EQ(Bytes(fn), "\xEF\xBB\xBFhq\r\n");
    d.SendMem(u"x");
    d.StopJwwGaibu();
    EXPECT_TRUE(d.SaveTempFile(fn));
    EXPECT_EQ(Bytes(fn), "\xEF\xBB\xBFhq\r\n");
}

TEST_F(TempFileTest, LinesInTheEncodingOfTheInput) {
    TJGdata d;
    d.S_Init();
    d.S_Text(0, 1, 2, 1, 0, u"表\"");
    d.SendMem(u"");
    d.S_Text(0, 1, 2, 1, 0, u"€");  // not in code page 932
    const Text fn = folder_.Inside(u"JWC_TEMP.TXT");
    EXPECT_TRUE(d.SaveTempFile(fn));
    EXPECT_EQ(Bytes(fn), "ch 1 2 1 0 \"\x95\x5C\"\r\n\r\nch 1 2 1 0 \"?\r\n");
    d.MojiCode = true;
    EXPECT_TRUE(d.SaveTempFile(fn));
    EXPECT_EQ(Bytes(fn), "\xEF\xBB\xBF" "ch 1 2 1 0 \"\xE8\xA1\xA8\"\r\n\r\nch 1 2 1 0 \"\xE2\x82\xAC\r\n");
}

TEST_F(TempFileTest, FailedWriteChangesNothing) {
    TJGdata d;
    d.SendMem(u"lg0");
    EXPECT_FALSE(d.SaveTempFile(folder_.Inside(u"missing/JWC_TEMP.TXT")));
    EXPECT_FALSE(std::filesystem::exists(folder_.Path() / "missing"));
    std::filesystem::create_directories(folder_.Path() / "folder");  // a folder is never replaced
    EXPECT_FALSE(d.SaveTempFile(folder_.Inside(u"folder")));
    EXPECT_TRUE(std::filesystem::is_directory(folder_.Path() / "folder"));
}

TEST_F(TempFileTest, CommandsReadBackAsTheSameEntities) {
    TJGdata out;
    out.S_Init();
    out.S_LGrp(1);
    out.S_Lay(2);
    out.S_Col(3, 0);
    out.S_Ltp(2, 0);
    out.S_Line(0, 0, 10, 0);
    out.S_PLineStart();
    out.S_Line(0, 0, 0, 5);
    out.S_Line(0, 5, 5, 5);
    out.S_PLineEnd();
    out.S_Attr(5);
    out.S_Circle(1, 2, 3);
    out.S_Arc(1, 2, 3, 0, 90, 1, 0);
    out.S_Mjs(0, 2.5, 3, 0.5, 4, 0);
    out.S_Mbs(3);
    out.S_Font(u"<ＭＳ 明朝>");
    out.S_Text(1, 5, 6, 0, 1, u"縦 書き \"x\"");
    out.S_Dim(0, 0, 1, 1, 0, 0, 1, 0, u"");
    out.S_PCol(5, 0);
    out.S_Ten(7, 8);
    out.S_Mark(7, 8, 2, 45, 3);
    out.S_SCol(255);
    out.S_Solid4(0, 0, 5, 0, 5, 5, 0, 5);
    out.S_SolidO(0, 0, 10, 1, 0, 0, 360, 9.5);
    const Text fn = folder_.Inside(u"roundtrip.txt");
    ASSERT_TRUE(out.SaveTempFile(fn));

    TJGdata in;
    ASSERT_TRUE(in.OpenTempFile(fn));
    EXPECT_EQ(in.EntN, 11);
    ASSERT_EQ(in.EntLineN, 3);
    EXPECT_EQ(in.EntLine[0].x2, 10);
    EXPECT_EQ(in.EntLine[0].att.LGrp, 1);
    EXPECT_EQ(in.EntLine[0].att.Lay, 2);
    EXPECT_EQ(in.EntLine[0].att.Col, 3);
    EXPECT_EQ(in.EntLine[0].att.Ltp, 2);
    EXPECT_EQ(in.EntLine[0].CrvNo, 0);
    EXPECT_EQ(in.EntLine[1].CrvNo, 1);
    EXPECT_EQ(in.EntLine[2].CrvNo, 1);
    ASSERT_EQ(in.EntCircN, 1);
    EXPECT_EQ(in.EntCirc[0].att.Attr, 5);
    ASSERT_EQ(in.EntArcN, 1);
    EXPECT_EQ(in.EntArc[0].att.Attr, 0);
    EXPECT_EQ(in.EntArc[0].ea, 90);
    ASSERT_EQ(in.EntTextN, 1);
    const TJwwEntText& t = in.EntText[0];
    EXPECT_EQ(t.no, 1);
    EXPECT_EQ(t.cn, 0);
    EXPECT_EQ(t.cc, 3);
    EXPECT_EQ(t.mw, 2.5);
    EXPECT_EQ(t.md, 0.5);
    EXPECT_EQ(t.att.Col, 4);
    EXPECT_EQ(t.fo, u"<ＭＳ 明朝>");
    EXPECT_EQ(t.st, u"縦 書き \"x\"");
    ASSERT_EQ(in.EntDimN, 1);
    EXPECT_EQ(in.EntDim[0].lin.x2, 1);
    EXPECT_EQ(in.EntDim[0].txt.st, u"1.4142135624");
    ASSERT_EQ(in.EntPntN, 1);
    EXPECT_EQ(in.EntPnt[0].att.Col, 5);
    ASSERT_EQ(in.EntMarkN, 1);
    EXPECT_EQ(in.EntMark[0].cod, 3);
    EXPECT_EQ(in.EntMark[0].ang, 45);
    ASSERT_EQ(in.EntSld4N, 1);
    EXPECT_EQ(in.EntSld4[0].Color, 255);
    EXPECT_EQ(in.EntSld4[0].att.Col, 10);
    EXPECT_EQ(in.EntSld4[0].y3, 5);
    ASSERT_EQ(in.EntSldON, 1);
    EXPECT_EQ(in.EntSldO[0].ri, 9.5);
}

}  // namespace
