// Reading JWC_TEMP.TXT: tokenizer, rule order, header, attribute and state
// records, entity records, whole files and their encodings.
#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "common/MyFunc.h"
#include "jww/JwwGaibu.h"
#include "platform/textfile.h"
#include "tests/jww/private_access.h"
#include "tests/support/samples.h"
#include "tests/support/temp_folder.h"
#include "tests/support/text_print.h"

namespace {

using In = TJGdataInspector;
using Lines = std::initializer_list<std::u16string_view>;
namespace fs = std::filesystem;

using test_support::Utf8;

// The attributes of a stored entity, whatever its kind.
const TJwwEntAttr& AttOf(const TJGdata& d, const TJwwEntNo& en) {
    const TJwwEntAttr* att = nullptr;
    VisitEntity(d, en, [&](auto, const auto& e) { att = &e.att; });
    if (!att) throw std::out_of_range("no entity of that kind and index");
    return *att;
}

int CountSum(const TJGdata& d) {
    int sum = 0;
    ForEachEntityKind(d, [&](auto, int count, const auto&) { sum += count; });
    return sum;
}

// The store's index agrees with its arrays.
void ExpectConsistentIndex(const TJGdata& d) {
    EXPECT_EQ(d.EntN, CountSum(d));
    for (int i = 0; i < d.EntN; ++i) EXPECT_NO_THROW(AttOf(d, d.EntNo.at(i))) << "entry " << i;
}

// A file of its own folder, removed again at the end of the test.
class TTempFile {
public:
    explicit TTempFile(std::string_view bytes) : name_(folder_.Inside(u"JWC_TEMP.TXT")) {
        EXPECT_TRUE(platform::WriteFileBytes(name_, bytes));
    }
    const Text& Name() const { return name_; }

private:
    test_support::TTempFolder folder_;
    Text name_;
};

std::string Encoded(std::u16string_view content, platform::TextEncoding encoding) {
    std::vector<Text> lines;
    size_t from = 0;
    for (size_t end; (end = content.find(u'\n', from)) != std::u16string_view::npos; from = end + 1)
        lines.emplace_back(content.substr(from, end - from));
    if (from < content.size()) lines.emplace_back(content.substr(from));
    return platform::EncodeTextFile(lines, encoding);
}

// ---------------------------------------------------------------- tokenizer

struct TCutCase {
    std::u16string_view line;
    std::vector<Text> tokens;  // the count is their number
};

const TCutCase kCutCases[] = {
    {u"", {u""}},
    {u" \t  ", {u""}},
    {u"hk   2.5", {u"hk", u"2.5"}},
    {u"hk\t\t2.5", {u"hk", u"2.5"}},
    {u" -5000 0 5000 0", {u"-5000", u"0", u"5000", u"0"}},
    {u"ci 1 2 3 ", {u"ci", u"1", u"2", u"3", u""}},  // a trailing blank opens one more token
    {u"ci 1 2 3\t \t", {u"ci", u"1", u"2", u"3", u""}},
    {u"ch 1 2 3 4\"ab", {u"ch", u"1", u"2", u"3", u"4ab"}},  // a quote joins the rest to the token
    {u"ch 0 0 3 0 \" a \"b\"\tc ", {u"ch", u"0", u"0", u"3", u"0", u" a \"b\"\tc "}},
    {u"file=C:\\work\\plan a.jww", {u"file=C:\\work\\plan a.jww"}},
    {u"lyn a=b c", {u"lyn", u"a=b c"}},  // "=" is kept and stops the splitting
    {u"x \"a=b c", {u"x", u"a=b c"}},
    {u"cn\"$<ＭＳ ゴシック>", {u"cn$<ＭＳ ゴシック>"}},
    {u"ch　全角　空白", {u"ch　全角　空白"}},  // the full-width space does not separate
    {u"\"", {u""}},
    {u"pl \"", {u"pl", u""}},
    {u"BL 1 2 𠮷野家", {u"BL", u"1", u"2", u"𠮷野家"}},
};

TEST(ReaderTokens, CutsLinesAtBlanksAndTabsUntilQuoteOrEquals) {
    for (const TCutCase& c : kCutCases) {
        SCOPED_TRACE(Utf8(c.line));
        TJGdata d;
        In::Parse(d, {c.line});
        ASSERT_EQ(In::TokN(d), static_cast<int>(c.tokens.size()));
        for (int k = 0; k < In::TokN(d); ++k) EXPECT_EQ(In::Tok(d, k), c.tokens[k]) << "token " << k;
        for (int k = In::TokN(d); k < In::TokSlots; ++k) ASSERT_TRUE(In::Tok(d, k).empty()) << "token " << k;
    }
}

Text NumberedTokens(std::u16string_view keyword, int count) {
    Text line(keyword);
    for (int k = 1; k <= count; ++k) line += u" " + IntToText(k);
    return line;
}

TEST(ReaderTokens, CountsTokensBeyondTheSlotsButKeepsNone) {
    TJGdata d;
    const Text line = NumberedTokens(u"0", 499);
    In::Parse(d, {line});
    EXPECT_EQ(In::TokN(d), 500);
    EXPECT_EQ(In::Tok(d, In::TokSlots - 1), u"399");
    EXPECT_EQ(d.EntN, 0);  // 500 tokens are no line segment

    In::Parse(d, {u"a b"});  // the next line starts from empty slots
    EXPECT_EQ(In::TokN(d), 2);
    for (int k = 2; k < In::TokSlots; ++k) ASSERT_TRUE(In::Tok(d, k).empty()) << "token " << k;
}

TEST(ReaderTokens, QuoteBeyondTheSlotsDropsTheRestOfTheLine) {
    TJGdata d;
    const Text line = NumberedTokens(u"x", 450) + u" \"a b c";
    In::Parse(d, {line});
    EXPECT_EQ(In::TokN(d), 452);
    EXPECT_EQ(In::Tok(d, In::TokSlots - 1), u"399");
}

// ---------------------------------------------------------------- rule order

struct TRuleCase {
    std::u16string_view line;
    int yn;  // kind of the entity stored, 0 for none
};

const TRuleCase kRuleCases[] = {
    {u"", 0},
    {u"   ", 0},
    {u"hq", 0},
    {u"1 2 3 4", jkLine},
    {u"foo 1 2 3", jkLine},
    {u"hk 1 2 3", 0},         // "hk" takes two tokens or more
    {u"hs 1 2 3", jkLine},    // too few for "hs", four tokens make a line
    {u"hn 1 2 3", jkLine},
    {u"hrgb 1 2 3", jkLine},
    {u"hzs 1 2 3", 0},
    {u"hcw 1 2 3", jkLine},
    {u"lg1 2 3 4", 0},        // "lg" takes any count
    {u"z1 2 3 4", 0},
    {u"z6 2 3 4", jkLine},
    {u"pl 2 3 4", 0},
    {u"msg 2 3 4", 0},
    {u"# 2 3 4", 0},
    {u"hp1 2 3 4", 0},
    {u"hhp1 2 3 4", 0},
    {u"ci 10 20 5", jkCircle},
    {u"ci 1 2 3 ", 0},        // five tokens
    {u"ci 10 20 5 0 90", 0},
    {u"ci 10 20 5 0 90 1", 0},
    {u"ci 10 20 5 0 90 1 0", jkArc},
    {u"ci 10 20 5 0 90 1 0 9", jkArc},
    {u"ch 1 2 3 4 \"t", jkText},
    {u"ch 1 2 3 4", 0},
    {u"ch 1 2 3", jkLine},
    {u"cs 1 2 3 4 \"t", jkText},  // no dimension is open
    {u"cx 1 2 3 4 \"t", 0},
    {u"CH 1 2 3 4 \"t", 0},
    {u"pt 1 2", jkPoint},
    {u"pt 1 2 3", jkLine},
    {u"pt 1 2 3 4", 0},
    {u"pt 1 2 3 4 5", jkMark},
    {u"BL 1 2 name", jkBlock},
    {u"bl 1 2 name", jkLine},
    {u"BL 1 2", 0},
    {u"sl 0 0 1 1", jkSolid2},
    {u"sl 0 0 1 1 2", 0},
    {u"sl 0 0 1 0 1 1", jkSolid3},
    {u"sl 0 0 1 0 1 1 0", 0},
    {u"sl 0 0 1 0 1 1 0 1", jkSolid4},
    {u"sl 0 0 1 0 1 1 0 1 9", jkSolid4},
    {u"sc 1 2 3 4 5 6 7 8", jkSolidC},
    {u"se 1 2 3 4 5 6 7 8", jkSolidE},
    {u"so 1 2 3 4 5 6 7 8", jkSolidO},
    {u"sg 1 2 3 4 5 6 7 8", jkSolidG},
    {u"sg 1 2 3 4 5 6 7", 0},
    {u"sg 1 2 3", jkLine},
};

TEST(ReaderRules, FirstRuleWhoseKeywordAndCountHoldStoresTheEntity) {
    for (const TRuleCase& c : kRuleCases) {
        SCOPED_TRACE(Utf8(c.line));
        TJGdata d;
        In::Parse(d, {c.line});
        ASSERT_EQ(d.EntN, c.yn ? 1 : 0);
        if (c.yn) {
            EXPECT_EQ(d.EntNo[0].yn, c.yn);
        }
    }
}

TEST(ReaderRules, KnownKeywordWithFourTokensIsALineFromZero) {
    TJGdata d;
    In::Parse(d, {u"hs 1 2 3", u"pt 1 2 3"});
    ASSERT_EQ(d.EntLineN, 2);
    for (int i = 0; i < 2; ++i) {
        const TJwwEntLine& l = d.EntLine[i];
        EXPECT_EQ(l.x1, 0.0);
        EXPECT_EQ(l.y1, 1.0);
        EXPECT_EQ(l.x2, 2.0);
        EXPECT_EQ(l.y2, 3.0);
    }
    EXPECT_EQ(d.LGrpScale[1], 1.0);
}

TEST(ReaderRules, StoresEntitiesInFileOrderAcrossKinds) {
    TJGdata d;
    In::Parse(d, {u"1 1 2 2", u"ci 0 0 1", u"3 3 4 4"});
    ASSERT_EQ(d.EntN, 3);
    EXPECT_EQ(d.EntNo[0].yn, jkLine);
    EXPECT_EQ(d.EntNo[0].no, 0);
    EXPECT_EQ(d.EntNo[1].yn, jkCircle);
    EXPECT_EQ(d.EntNo[1].no, 0);
    EXPECT_EQ(d.EntNo[2].yn, jkLine);
    EXPECT_EQ(d.EntNo[2].no, 1);
}

// ---------------------------------------------------------------- header records

TEST(ReaderHeader, SetsTheHeaderValues) {
    TJGdata d;
    In::Parse(d, {
                     u"file=C:\\work\\plan a.jww",
                     u"hk   2.5",
                     u"hs 100 1 2 3 4 5 6 7 8 9 10 11 12 13 14 250",
                     u"hzs 420 297",
                     u"hcw 1 2 3 4 5 6 7 8 9 10",
                     u"hch 11 12 13 14 15 16 17 18 19 20",
                     u"hcd 0.5 0 0 0 0 0 0 0 0 1.5",
                     u"hcc      1      2      3      4      5      6      7      8      9      $A",
                     u"bz",
                     u"hn -1.5 2 3e2 -4.25E-1",
                     u"hrgb 10 20 30 40 50 60 70 $FF",
                 });
    EXPECT_EQ(d.ZumenFile, u"C:\\work\\plan a.jww");
    EXPECT_EQ(d.Jikukaku, 2.5);
    EXPECT_EQ(d.LGrpScale[0], 100.0);
    EXPECT_EQ(d.LGrpScale[7], 7.0);
    EXPECT_EQ(d.LGrpScale[15], 250.0);
    EXPECT_EQ(d.ZumenXsize, 420.0);
    EXPECT_EQ(d.ZumenYsize, 297.0);
    EXPECT_EQ(d.Mojisyu[1].MjsW, 1.0);
    EXPECT_EQ(d.Mojisyu[10].MjsW, 10.0);
    EXPECT_EQ(d.Mojisyu[1].MjsH, 11.0);
    EXPECT_EQ(d.Mojisyu[1].MjsD, 0.5);
    EXPECT_EQ(d.Mojisyu[10].MjsD, 1.5);
    EXPECT_EQ(d.Mojisyu[9].MjsC, 9);
    EXPECT_EQ(d.Mojisyu[10].MjsC, 10);
    EXPECT_TRUE(d.Zusun);
    EXPECT_EQ(d.AreaX1, -1.5);
    EXPECT_EQ(d.AreaY1, 2.0);
    EXPECT_EQ(d.AreaX2, 300.0);
    EXPECT_EQ(d.AreaY2, -0.425);
    EXPECT_EQ(d.RGB[1], 10);
    EXPECT_EQ(d.RGB[8], 255);
    EXPECT_EQ(d.RGB[9], 0);
    EXPECT_EQ(d.EntN, 0);
}

TEST(ReaderHeader, HeaderRecordsWithTooFewValuesChangeNothing) {
    TJGdata d;
    In::Parse(d, {u"hk", u"hs 100", u"hzs 420", u"hcw 1 2 3 4 5 6 7 8 9", u"hn 1 2", u"hrgb 1 2 3 4 5 6 7"});
    EXPECT_EQ(d.Jikukaku, 0.0);
    EXPECT_EQ(d.LGrpScale[0], 1.0);
    EXPECT_EQ(d.ZumenXsize, 1189.0);
    EXPECT_EQ(d.Mojisyu[1].MjsW, 3.0);
    EXPECT_EQ(d.AreaX1, 0.0);
    EXPECT_EQ(d.RGB[1], 0);
}

TEST(ReaderHeader, RgbValuesBeyondTheLastSlotAreDropped) {
    TJGdata d;
    In::Parse(d, {NumberedTokens(u"hrgb", 500)});
    EXPECT_EQ(d.RGB[1], 1);
    EXPECT_EQ(d.RGB[356], 356);
    EXPECT_FALSE(d.Zusun);  // the field after the table is untouched
    EXPECT_EQ(d.AreaX1, 0.0);
}

// ---------------------------------------------------------------- layers and attributes

template <class T>
struct TFieldCase {
    Lines lines;
    T TJGdata::*field;
    T expected;
};

const TFieldCase<int> kIntFieldCases[] = {
    {{u"lgA"}, &TJGdata::CurLGrp, 10},
    {{u"lgA"}, In::w_LGrp, 10},
    {{u"lgf"}, In::w_LGrp, 15},
    {{u"lgZ"}, In::w_LGrp, 0},
    {{u"lg"}, In::w_LGrp, 0},
    {{u"lg-"}, In::w_LGrp, 0},
    {{u"lg3", u"lgZ"}, &TJGdata::CurLGrp, 3},  // the first record sets the current value
    {{u"lg3", u"lg5"}, In::w_LGrp, 5},
    {{u"lye"}, In::w_Lay, 14},
    {{u"ly1", u"ly2"}, &TJGdata::CurLay, 1},
    {{u"ly1", u"ly2"}, In::w_Lay, 2},
    {{u"lc3", u"lc5"}, &TJGdata::CurCol, 3},
    {{u"lc3", u"lc5"}, In::w_Col, 5},
    {{u"lc10 255"}, In::w_Col, 10},
    {{u"lc10 255"}, In::w_SlCol, 255},
    {{u"lc9 255"}, In::w_SlCol, 0},
    {{u"lc10"}, In::w_SlCol, 0},
    {{u"lt2", u"lt4"}, &TJGdata::CurLtp, 2},
    {{u"lt2", u"lt4"}, In::w_Ltp, 4},
    {{u"lw1", u"lw3"}, &TJGdata::CurWid, 1},
    {{u"lw1", u"lw3"}, In::w_Wid, 3},
    {{u"cn3", u"cn0 1 2 3 4"}, &TJGdata::CurMjs, 3},
    {{u"cn3", u"cn0 1 2 3 4"}, &TJGdata::CurMjsC, 1},
    {{u"cn3", u"cn0 1 2 3 4"}, In::w_MjsC, 4},
    {{u"cn0 1 2 3 4", u"cn5"}, &TJGdata::CurMjsC, 4},
    {{u"cn0 1 2 3 4", u"cn5"}, In::w_Mjs, 5},
    {{u"cn0 1 2 3 4", u"cn5"}, In::w_MjsC, 4},
    {{u"cn0 2.5"}, In::w_Mjs, 0},
    {{u"cn0 2.5"}, In::w_MjsC, 1},  // a free style without all four values keeps them
    {{u"cc8"}, In::w_Mbs, 8},
    {{u"cc9"}, In::w_Mbs, 0},
    {{u"cc12"}, In::w_Mbs, 1},  // only the one digit counts
    {{u"cc"}, In::w_Mbs, 0},
    {{u"z1", u"z1", u"z3"}, In::w_Attr, 5},
    {{u"z5"}, In::w_Attr, 16},
    {{u"pn6"}, In::w_PtCol, 6},
    {{u"pl", u"#", u"pl"}, In::w_CrvNo, 2},
    {{u"hhp12ci"}, In::w_IPNo, 12},
    {{u"hhp7"}, In::w_IPNo, 7},
    {{u"hhp3ln"}, In::w_IPNo, 3},
    {{u"hhp4ch9"}, In::w_IPNo, 4},
    {{u"hhpch"}, In::w_IPNo, 0},
    {{u"hhp12x"}, In::w_IPNo, 0},
};

TEST(ReaderAttributes, IntegerFields) {
    for (const auto& c : kIntFieldCases) {
        SCOPED_TRACE(testing::PrintToString(c.lines));
        TJGdata d;
        In::Parse(d, c.lines);
        EXPECT_EQ(d.*c.field, c.expected);
    }
}

const TFieldCase<double> kRealFieldCases[] = {
    {{u"cn0 2.5 3 0.5 4"}, In::w_MjsW, 2.5},
    {{u"cn0 2.5 3 0.5 4"}, In::w_MjsH, 3.0},
    {{u"cn0 2.5 3 0.5 4"}, In::w_MjsD, 0.5},
    {{u"cn0 2.5 3 0.5 4"}, &TJGdata::CurMjsW, 2.5},
    {{u"cn0 2.5 3 0.5 4"}, &TJGdata::CurMjsD, 0.5},
    {{u"cn0 2.5"}, In::w_MjsW, 2.0},
    {{u"cn1", u"cn0 2.5 3 0.5 4"}, &TJGdata::CurMjsW, 2.0},
};

TEST(ReaderAttributes, FreeTextStyle) {
    for (const auto& c : kRealFieldCases) {
        SCOPED_TRACE(testing::PrintToString(c.lines));
        TJGdata d;
        In::Parse(d, c.lines);
        EXPECT_EQ(d.*c.field, c.expected);
    }
}

const TFieldCase<Text> kFontCases[] = {
    {{u"cn\"$<ＭＳ 明朝>"}, &TJGdata::CurFont, u"<ＭＳ 明朝>"},
    {{u"cn$<A>", u"cn$<B>"}, &TJGdata::CurFont, u"<A>"},
    {{u"cn$<A>", u"cn$<B>"}, In::w_Font, u"<B>"},
    {{u"cn$", u"cn$<B>"}, &TJGdata::CurFont, u"<B>"},  // the first name that is not empty
    {{u"cn$<A>", u"cn$"}, In::w_Font, u""},
    {{u"cn$<A> B"}, In::w_Font, u"<A>"},  // without a quote the name ends at a blank
};

TEST(ReaderAttributes, Fonts) {
    for (const auto& c : kFontCases) {
        SCOPED_TRACE(testing::PrintToString(c.lines));
        TJGdata d;
        In::Parse(d, c.lines);
        EXPECT_EQ(d.*c.field, c.expected);
    }
}

TEST(ReaderAttributes, LineWidthRecordSetsWidF) {
    TJGdata d;
    EXPECT_FALSE(d.WidF);
    In::Parse(d, {u"lw0"});
    EXPECT_TRUE(d.WidF);
}

TEST(ReaderLayers, StatesGoToTheCurrentGroupAndLayer) {
    TJGdata d;
    In::Parse(d, {u"lg2 7", u"ly3 2", u"lg1", u"ly3 5", u"lyF 9"});
    EXPECT_EQ(d.LGrpStat[2], 7);
    EXPECT_EQ(d.LGrpStat[1], 0);
    EXPECT_EQ(d.LayStat[2 * 16 + 3], 2);
    EXPECT_EQ(d.LayStat[1 * 16 + 3], 5);
    EXPECT_EQ(d.LayStat[1 * 16 + 15], 9);
}

struct TNameCase {
    Lines lines;
    bool group;  // LGrpName, else LayName
    int index;
    std::u16string_view expected;
};

const TNameCase kNameCases[] = {
    {{u"lg1", u"ly3", u"lyn abc def"}, false, 19, u" abc def"},
    {{u"lg1", u"ly3", u"lynabc def"}, false, 19, u"abc def"},
    {{u"lyn a\tb "}, false, 0, u" a b "},
    {{u"lgn 設備"}, true, 0, u" 設備"},
    {{u"lgE", u"lgn\"電気  設備"}, true, 14, u"電気  設備"},
    {{u"lgn1", u"lgn2"}, true, 0, u"2"},
};

TEST(ReaderLayers, NamesJoinTheirTokensWithBlanks) {
    for (const TNameCase& c : kNameCases) {
        SCOPED_TRACE(testing::PrintToString(c.lines));
        TJGdata d;
        In::Parse(d, c.lines);
        EXPECT_EQ(c.group ? d.LGrpName.at(c.index) : d.LayName.at(c.index), c.expected);
    }
}

TEST(ReaderLayers, LongNamesKeepTheTokensWithinTheSlots) {
    TJGdata d;
    In::Parse(d, {NumberedTokens(u"lgn", 450)});
    EXPECT_EQ(d.LGrpName[0].substr(d.LGrpName[0].size() - 4), u" 399");
}

// ---------------------------------------------------------------- indicated points

struct TPointCase {
    std::u16string_view line;
    int k;    // slot set, 0 for none
    int sta;
};

const TPointCase kPointCases[] = {
    {u"hp3ln 10 20", 3, 2},
    {u"hp1-  10 20", 1, 1},
    {u"hp2   10 20", 2, 0},
    {u"hp12ci 10 20", 12, 3},
    {u"hp7ch 10 20", 7, 4},
    {u"hp99 10 20", 99, 0},
    {u"hp$A 10 20", 10, 0},
    {u"hp3-ln 10 20", 0, 0},  // the later marker wins and leaves "3-", no number
    {u"hp-3 10 20", 0, 0},
    {u"hp0 10 20", 0, 0},
    {u"hp100 10 20", 0, 0},
    {u"hp 10 20", 0, 0},
    {u"hp3 10", 0, 0},  // two tokens are not enough
};

TEST(ReaderPoints, NumberAndMarkerComeFromTheKeyword) {
    for (const TPointCase& c : kPointCases) {
        SCOPED_TRACE(Utf8(c.line));
        TJGdata d;
        In::Parse(d, {c.line});
        EXPECT_EQ(d.IPointN, c.k ? 1 : 0);
        for (int k = 0; k < 100; ++k) ASSERT_EQ(d.IPoints[k].flg, k == c.k && c.k != 0) << "slot " << k;
        if (!c.k) continue;
        EXPECT_EQ(d.IPoints[c.k].x, 10.0);
        EXPECT_EQ(d.IPoints[c.k].y, 20.0);
        EXPECT_EQ(d.IPoints[c.k].sta, c.sta);
    }
}

TEST(ReaderPoints, RepeatedNumberOverwritesAndStillCounts) {
    TJGdata d;
    In::Parse(d, {u"hp3 1 2", u"hp3- 5 6"});
    EXPECT_EQ(d.IPointN, 2);
    EXPECT_EQ(d.IPoints[3].x, 5.0);
    EXPECT_EQ(d.IPoints[3].sta, 1);
}

// ---------------------------------------------------------------- polyline and dimension state

struct TStateCase {
    std::u16string_view record;
    int expected;
};

// "pl", the record, then a line segment: which polyline does the segment belong to?
const TStateCase kPolylineCases[] = {
    {u"1 1 2 2", 1},
    {u"z1", 1},
    {u"hhp1", 1},
    {u"hp1 0 0", 1},
    {u"hk 1", 1},
    {u"lgn a", 1},
    {u"lyn a", 1},
    {u"bz", 1},
    {u"hq", 1},
    {u"pl", 2},
    {u"#", 0},
    {u"lg1", 0},
    {u"ly1", 0},
    {u"lc1", 0},
    {u"lt1", 0},
    {u"lw1", 0},
    {u"cn$<A>", 0},
    {u"cn1", 0},
    {u"cc1", 0},
    {u"pn1", 0},
    {u"ci 0 0 1", 0},
    {u"ch 0 0 1 0 \"t", 0},
    {u"pt 1 1", 0},
    {u"BL 0 0 b", 0},
    {u"sl 0 0 1 1", 0},
    {u"sg 1 2 3 4 5 6 7 8", 0},
};

TEST(ReaderState, PolylineRunsUntilARecordClosesIt) {
    for (const TStateCase& c : kPolylineCases) {
        SCOPED_TRACE(Utf8(c.record));
        TJGdata d;
        In::Parse(d, {u"pl", u"0 0 1 1", c.record, u"5 5 6 6"});
        ASSERT_GE(d.EntLineN, 2);
        EXPECT_EQ(d.EntLine[0].CrvNo, 1);
        EXPECT_EQ(d.EntLine[d.EntLineN - 1].CrvNo, c.expected);
    }
}

// "msg", a dimension line, the record, then a "cs" text: how many dimensions?
const TStateCase kDimensionCases[] = {
    {u"3 3 4 4", 1},
    {u"z1", 1},
    {u"hhp2", 1},
    {u"lc2", 1},  // attribute records leave a dimension open
    {u"cn3", 1},
    {u"msg", 1},
    {u"pl", 0},
    {u"#", 0},
    {u"ch 0 0 1 0 \"t", 0},
    {u"ci 0 0 1", 0},
    {u"pt 1 1", 0},
    {u"sl 0 0 1 1", 0},
};

TEST(ReaderState, DimensionStaysOpenUntilItsText) {
    for (const TStateCase& c : kDimensionCases) {
        SCOPED_TRACE(Utf8(c.record));
        TJGdata d;
        In::Parse(d, {u"msg", u"0 0 10 0", c.record, u"cs 5 1 1 0 \"10"});
        EXPECT_EQ(d.EntDimN, c.expected);
        EXPECT_FALSE(d.*In::w_DimFl);
    }
}

// The "z" bits and the "hhp" number go to the next entity only; every
// entity but a line segment also closes the polyline.
const std::u16string_view kEntityLines[] = {
    u"ci 0 0 1",          u"ci 0 0 1 0 90 1 0",     u"ch 0 0 1 0 \"t",       u"c2 0 0 1 0 \"t",
    u"pt 1 1",            u"pt 1 1 1 0 3",          u"BL 0 0 b",             u"sl 0 0 1 1",
    u"sl 0 0 1 0 1 1",    u"sl 0 0 1 0 1 1 0 1",    u"sc 1 2 3 4 5 6 7 8",  u"se 1 2 3 4 5 6 7 8",
    u"so 1 2 3 4 5 6 7 8", u"sg 1 2 3 4 5 6 7 8",
};

TEST(ReaderState, EntityTakesAndClearsTheOneEntityState) {
    for (std::u16string_view entity : kEntityLines) {
        SCOPED_TRACE(Utf8(entity));
        TJGdata d;
        In::Parse(d, {u"pl", u"z2", u"z4", u"hhp5", entity});
        ASSERT_EQ(d.EntN, 1);
        EXPECT_EQ(AttOf(d, d.EntNo[0]).Attr, 10);
        EXPECT_EQ(AttOf(d, d.EntNo[0]).IPNo, 5);
        EXPECT_EQ(d.*In::w_Attr, 0);
        EXPECT_EQ(d.*In::w_IPNo, 0);
        EXPECT_FALSE(d.*In::w_CrvFl);
    }
}

TEST(ReaderState, PolylineAndDimensionCloseEachOther) {
    TJGdata d;
    In::Parse(d, {u"pl", u"msg"});
    EXPECT_FALSE(d.*In::w_CrvFl);
    EXPECT_TRUE(d.*In::w_DimFl);
    In::Parse(d, {u"pl"});
    EXPECT_TRUE(d.*In::w_CrvFl);
    EXPECT_FALSE(d.*In::w_DimFl);
}

TEST(ReaderState, LineSegmentClearsOnlyItsMarks) {
    TJGdata d;
    In::Parse(d, {u"pl", u"z2", u"hhp4", u"0 0 1 1", u"1 1 2 2"});
    ASSERT_EQ(d.EntLineN, 2);
    EXPECT_EQ(d.EntLine[0].att.Attr, 2);
    EXPECT_EQ(d.EntLine[0].att.IPNo, 4);
    EXPECT_EQ(d.EntLine[1].att.Attr, 0);
    EXPECT_EQ(d.EntLine[1].att.IPNo, 0);
    EXPECT_EQ(d.EntLine[1].CrvNo, 1);
    EXPECT_TRUE(d.*In::w_CrvFl);
}

TEST(ReaderState, LaterPolylinesGetTheNextNumbers) {
    TJGdata d;
    In::Parse(d, {u"pl", u"0 0 1 0", u"1 0 1 1", u"#", u"2 2 3 3", u"pl", u"4 4 5 5", u"lc2", u"6 6 7 7"});
    ASSERT_EQ(d.EntLineN, 5);
    const int expected[] = {1, 1, 0, 2, 0};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(d.EntLine[i].CrvNo, expected[i]) << "line " << i;
}

// ---------------------------------------------------------------- entities

TEST(ReaderEntities, CircleAndArcFields) {
    TJGdata d;
    In::Parse(d, {u"lg2", u"ly5", u"lc3", u"lt4", u"lw1", u"ci 10 20 5", u"ci 1 2 3 4 5 6 7"});
    ASSERT_EQ(d.EntCircN, 1);
    const TJwwEntCircle& c = d.EntCirc[0];
    EXPECT_EQ(c.cx, 10.0);
    EXPECT_EQ(c.cy, 20.0);
    EXPECT_EQ(c.cr, 5.0);
    EXPECT_EQ(c.att.LGrp, 2);
    EXPECT_EQ(c.att.Lay, 5);
    EXPECT_EQ(c.att.Col, 3);
    EXPECT_EQ(c.att.Ltp, 4);
    EXPECT_EQ(c.att.Wid, 1);
    ASSERT_EQ(d.EntArcN, 1);
    const TJwwEntArc& a = d.EntArc[0];
    EXPECT_EQ(a.cx, 1.0);
    EXPECT_EQ(a.cy, 2.0);
    EXPECT_EQ(a.cr, 3.0);
    EXPECT_EQ(a.sa, 4.0);
    EXPECT_EQ(a.ea, 5.0);
    EXPECT_EQ(a.he, 6.0);
    EXPECT_EQ(a.ka, 7.0);
}

TEST(ReaderEntities, TextKindsFollowTheKeyword) {
    const std::u16string_view keywords[] = {u"ch", u"cv", u"cs", u"cr", u"co", u"cp", u"ct", u"ck", u"cz", u"c2"};
    for (int no = 0; no < 10; ++no) {
        SCOPED_TRACE(Utf8(keywords[no]));
        TJGdata d;
        In::Parse(d, {Text(keywords[no]) + u" 1 2 3 4 \"t"});
        ASSERT_EQ(d.EntTextN, 1);
        EXPECT_EQ(d.EntText[0].no, no);
    }
}

TEST(ReaderEntities, TextTakesItsStateAndTheWholeQuotedText) {
    TJGdata d;
    In::Parse(d, {u"cc3", u"cn\"$<ＭＳ 明朝>", u"ch 1.5 -2 300 0.5 \" a \"b\"  c ", u"ch 1 2 3 4 word more"});
    ASSERT_EQ(d.EntTextN, 2);
    const TJwwEntText& t = d.EntText[0];
    EXPECT_EQ(t.cc, 3);
    EXPECT_EQ(t.cn, 1);
    EXPECT_EQ(t.fo, u"<ＭＳ 明朝>");
    EXPECT_EQ(t.st, u" a \"b\"  c ");
    EXPECT_EQ(t.x1, 1.5);
    EXPECT_EQ(t.y1, -2.0);
    EXPECT_EQ(t.x2, 300.0);
    EXPECT_EQ(t.y2, 0.5);
    EXPECT_EQ(d.EntText[1].st, u"word");
}

struct TStyleCase {
    Lines lines;
    int cn;
    double mw, mh, md;
    int col;
};

const TStyleCase kStyleCases[] = {
    {{u"hcc 1 1 5 1 1 1 1 1 1 1", u"cn3", u"lc2"}, 3, 3.0, 3.0, 0.0, 5},  // colour of the style, not of "lc"
    {{u"hcw 1 2 3 4 5 6 7 8 9 10", u"cn10"}, 10, 10.0, 3.0, 0.0, 2},
    {{u"cn0 2 2.5 0.5 6"}, 0, 2.0, 2.5, 0.5, 6},
    {{u"cn11"}, 11, 2.0, 2.0, 0.0, 1},  // outside 1 to 10: the free style's values
    {{u"cn0 4 4 1 7", u"cn-1"}, -1, 4.0, 4.0, 1.0, 7},
};

TEST(ReaderEntities, TextSizeAndColourComeFromTheTextStyle) {
    for (const TStyleCase& c : kStyleCases) {
        SCOPED_TRACE(testing::PrintToString(c.lines));
        TJGdata d;
        In::Parse(d, c.lines);
        In::Parse(d, {u"ch 0 0 1 0 \"t"});
        ASSERT_EQ(d.EntTextN, 1);
        const TJwwEntText& t = d.EntText[0];
        EXPECT_EQ(t.cn, c.cn);
        EXPECT_EQ(t.mw, c.mw);
        EXPECT_EQ(t.mh, c.mh);
        EXPECT_EQ(t.md, c.md);
        EXPECT_EQ(t.att.Col, c.col);
    }
}

TEST(ReaderEntities, DimensionJoinsItsLineAndText) {
    TJGdata d;
    In::Parse(d, {u"msg", u"lc3", u"z1", u"hhp4", u"5 5 6 6", u"0 0 10 0", u"lc5", u"cs 5 1 1 0 \"100"});
    EXPECT_EQ(d.EntLineN, 0);
    EXPECT_EQ(d.EntTextN, 0);
    ASSERT_EQ(d.EntN, 1);
    ASSERT_EQ(d.EntDimN, 1);
    const TJwwEntDim& m = d.EntDim[0];
    EXPECT_EQ(m.lin.x1, 0.0);  // the second line replaced the first
    EXPECT_EQ(m.lin.y1, 0.0);
    EXPECT_EQ(m.lin.x2, 10.0);
    EXPECT_EQ(m.lin.y2, 0.0);
    EXPECT_EQ(m.lin.CrvNo, 0);
    EXPECT_EQ(m.lin.att.Col, 3);
    EXPECT_EQ(m.att.Col, 5);
    EXPECT_EQ(m.txt.att.Col, 2);  // from text style 1
    EXPECT_EQ(m.txt.no, 2);
    EXPECT_EQ(m.txt.st, u"100");
    EXPECT_EQ(m.txt.x1, 5.0);
    EXPECT_EQ(d.EntSunLine.att.Attr, 0);  // the marks went to the first dimension line
    EXPECT_EQ(d.EntSunLine.x2, 10.0);
}

TEST(ReaderEntities, DimensionLineTakesTheMarks) {
    TJGdata d;
    In::Parse(d, {u"msg", u"z1", u"hhp4", u"0 0 10 0", u"cs 5 1 1 0 \"100"});
    ASSERT_EQ(d.EntDimN, 1);
    EXPECT_EQ(d.EntDim[0].lin.att.Attr, 1);
    EXPECT_EQ(d.EntDim[0].lin.att.IPNo, 4);
    EXPECT_EQ(d.EntDim[0].att.Attr, 0);
    EXPECT_EQ(d.EntDim[0].txt.att.IPNo, 0);
}

TEST(ReaderEntities, DimensionWithoutItsLineTakesThePendingOne) {
    TJGdata d;
    In::Parse(d, {u"msg", u"cs 1 2 3 4 \"x"});
    ASSERT_EQ(d.EntDimN, 1);
    const TJwwEntLine& l = d.EntDim[0].lin;
    EXPECT_EQ(l.x1, 0.0);
    EXPECT_EQ(l.x2, 1.0);
    EXPECT_EQ(l.att.Col, 1);
    EXPECT_EQ(l.att.Ltp, 1);
}

TEST(ReaderEntities, TextOtherThanCsClosesTheDimension) {
    TJGdata d;
    In::Parse(d, {u"msg", u"0 0 10 0", u"ch 1 2 3 4 \"x", u"cs 1 2 3 4 \"y"});
    EXPECT_EQ(d.EntDimN, 0);
    ASSERT_EQ(d.EntTextN, 2);
    EXPECT_EQ(d.EntText[1].no, 2);
    EXPECT_EQ(d.EntLineN, 0);  // the dimension line stays pending, never a line
}

TEST(ReaderEntities, PointsAndMarksTakeThePointColour) {
    TJGdata d;
    In::Parse(d, {u"lc2", u"pn3", u"pt 1 2", u"pt 4 5 1.5 45 7"});
    ASSERT_EQ(d.EntPntN, 1);
    EXPECT_EQ(d.EntPnt[0].px, 1.0);
    EXPECT_EQ(d.EntPnt[0].py, 2.0);
    EXPECT_EQ(d.EntPnt[0].att.Col, 3);
    ASSERT_EQ(d.EntMarkN, 1);
    const TJwwEntMark& m = d.EntMark[0];
    EXPECT_EQ(m.px, 4.0);
    EXPECT_EQ(m.py, 5.0);
    EXPECT_EQ(m.bai, 1.5);
    EXPECT_EQ(m.ang, 45.0);
    EXPECT_EQ(m.cod, 7);
    EXPECT_EQ(m.att.Col, 3);
}

TEST(ReaderEntities, BlockKeepsItsName) {
    TJGdata d;
    In::Parse(d, {u"BL 1 2 部品A 9"});
    ASSERT_EQ(d.EntBlkN, 1);
    EXPECT_EQ(d.EntBlk[0].px, 1.0);
    EXPECT_EQ(d.EntBlk[0].py, 2.0);
    EXPECT_EQ(d.EntBlk[0].nam, u"部品A");
}

struct TSolidCase {
    std::u16string_view line;
    int yn;
    std::vector<double> xy;  // the corners kept
};

const TSolidCase kSolidCases[] = {
    {u"sl 0 0 5 5", jkSolid2, {0, 0, 5, 5}},
    {u"sl 0 0 0 0", jkSolid2, {0, 0, 0, 0}},
    {u"sl 0 0 5 0 5 5", jkSolid3, {0, 0, 5, 0, 5, 5}},
    {u"sl 0 0 0 0 5 5", jkSolid2, {0, 0, 5, 5}},
    {u"sl 0 0 5 5 5 5", jkSolid2, {0, 0, 5, 5}},
    {u"sl 0 0 5 0 0 0", jkSolid3, {0, 0, 5, 0, 0, 0}},
    {u"sl 0 0 1e-13 0 5 5", jkSolid2, {0, 0, 5, 5}},
    {u"sl 0 0 1e-9 0 5 5", jkSolid3, {0, 0, 1e-9, 0, 5, 5}},
    {u"sl 0 0 5 0 5 5 0 5", jkSolid4, {0, 0, 5, 0, 5, 5, 0, 5}},
    {u"sl 0 0 0 0 0 0 7 7", jkSolid2, {0, 0, 7, 7}},
    {u"sl 0 0 5 5 5 5 5 5", jkSolid2, {0, 0, 5, 5}},
    {u"sl 0 0 0 0 5 5 5 5", jkSolid2, {0, 0, 5, 5}},
    {u"sl 0 0 5 0 5 5 0 0", jkSolid3, {0, 0, 5, 0, 5, 5}},
    {u"sl 0 0 5 0 5 5 5 0", jkSolid3, {0, 0, 5, 0, 5, 5}},
    {u"sl 0 0 5 0 0 0 5 5", jkSolid3, {0, 0, 5, 0, 5, 5}},
    {u"sl 0 0 5 0 5 0 5 5", jkSolid3, {0, 0, 5, 0, 5, 5}},
    {u"sl 0 0 0 0 5 0 5 5", jkSolid3, {0, 0, 5, 0, 5, 5}},
    {u"sl 0 0 1e-9 0 5 0 5 5", jkSolid4, {0, 0, 1e-9, 0, 5, 0, 5, 5}},
    {u"sl 0 0 5 0 5 5 0 5 9", jkSolid4, {0, 0, 5, 0, 5, 5, 0, 5}},
};

std::vector<double> SolidCorners(const TJGdata& d) {
    switch (d.EntNo.at(0).yn) {
        case jkSolid2: {
            const TJwwEntSld2& s = d.EntSld2[0];
            return {s.x1, s.y1, s.x2, s.y2};
        }
        case jkSolid3: {
            const TJwwEntSld3& s = d.EntSld3[0];
            return {s.x1, s.y1, s.x2, s.y2, s.x3, s.y3};
        }
        case jkSolid4: {
            const TJwwEntSld4& s = d.EntSld4[0];
            return {s.x1, s.y1, s.x2, s.y2, s.x3, s.y3, s.x4, s.y4};
        }
    }
    return {};
}

TEST(ReaderEntities, SolidsDropCoincidingCorners) {
    for (const TSolidCase& c : kSolidCases) {
        SCOPED_TRACE(Utf8(c.line));
        TJGdata d;
        In::Parse(d, {c.line});
        ASSERT_EQ(d.EntN, 1);
        EXPECT_EQ(d.EntNo[0].yn, c.yn);
        EXPECT_EQ(SolidCorners(d), c.xy);
    }
}

TEST(ReaderEntities, SolidsTakeTheSolidColour) {
    TJGdata d;
    In::Parse(d, {u"lc10 7", u"sl 0 0 1 1", u"sc 1 2 3 4 5 6 7 8", u"lc10 9", u"so 1 2 3 4 5 6 7 8"});
    ASSERT_EQ(d.EntSld2N, 1);
    EXPECT_EQ(d.EntSld2[0].Color, 7);
    EXPECT_EQ(d.EntSld2[0].att.Col, 10);
    EXPECT_EQ(d.EntSldC[0].Color, 7);
    EXPECT_EQ(d.EntSldO[0].Color, 9);
}

TEST(ReaderEntities, CentreSolidsReadTheirNinthValueByKind) {
    TJGdata d;
    In::Parse(d, {u"sc 1 2 3 4 5 6 7 8", u"se 1 2 3 4 5 6 7 9", u"so 1 2 3 4 5 6 7 8.5", u"sg 1 2 3 4 5 6 7 0.25"});
    ASSERT_EQ(d.EntN, 4);
    const TJwwEntSldC& c = d.EntSldC[0];
    EXPECT_EQ(c.cx, 1.0);
    EXPECT_EQ(c.cy, 2.0);
    EXPECT_EQ(c.cr, 3.0);
    EXPECT_EQ(c.he, 4.0);
    EXPECT_EQ(c.ka, 5.0);
    EXPECT_EQ(c.sa, 6.0);
    EXPECT_EQ(c.da, 7.0);
    EXPECT_EQ(c.fl, 8);
    EXPECT_EQ(d.EntSldE[0].fl, 9);
    EXPECT_EQ(d.EntSldO[0].ri, 8.5);
    EXPECT_EQ(d.EntSldG[0].ri, 0.25);
    EXPECT_EQ(d.EntSldG[0].da, 7.0);
}

// Lines made of pieces of real records, shuffled: whatever comes, the reader
// stays inside its arrays (the sanitizer build watches) and its index agrees
// with its arrays.
TEST(ReaderRobustness, ShuffledPiecesOfRecords) {
    const std::u16string_view pieces[] = {
        u"hp",  u"hhp", u"ln", u"ci", u"ch", u"-",  u"lg", u"ly",  u"lgn", u"lyn", u"lc",  u"cn",   u"cn$", u"cc",
        u"z",   u"1",   u"9",  u"F",  u"$",  u"$F", u"99", u"100", u"hrgb", u"hs",  u"sl", u"sc",  u"so",  u"pt",
        u"BL",  u"pl",  u"msg", u"#", u"cs", u"\"", u"=",  u" ",   u"\t",  u"1e-13", u"-0", u"　", u"𠮷", u"\xD800",
        u"0",   u"2147483648", u"$FFFFFFFF", u"file=", u"hcc", u"lw", u"pn",
    };
    std::mt19937 random(20261216);
    std::uniform_int_distribution<size_t> pick(0, std::size(pieces) - 1);
    std::uniform_int_distribution<int> length(0, 24);
    TJGdata d;
    for (int i = 0; i < 20000; ++i) {
        Text line;
        for (int n = length(random); n > 0; --n) line += pieces[pick(random)];
        In::Parse(d, {line});
    }
    ExpectConsistentIndex(d);
    EXPECT_GE(In::TokN(d), 1);
}

// ---------------------------------------------------------------- whole files

// Past its first mebibyte a file makes the store reserve room for the rest;
// the store stays the one its lines give, also when the kinds are spread
// unevenly (lines first, texts after).
TEST(ReaderFile, LargeFileGivesTheStoreOfItsLines) {
    std::string bytes;
    std::vector<Text> lines;
    for (int k = 0; bytes.size() < 3 * (1 << 20); ++k) {
        const std::string line = k < 40000 ? std::to_string(k) + " 0.125 -1.5 12345.6789012345"
                                           : "ch " + std::to_string(k) + " 2 300 0 \"" + std::to_string(k);
        bytes += line + "\r\n";
        lines.emplace_back(line.begin(), line.end());
    }
    TTempFile file(bytes);
    TJGdata read;
    ASSERT_TRUE(read.OpenTempFile(file.Name()));
    TJGdata parsed;
    for (const Text& line : lines) TJGdataInspector::Parse(parsed, {line});

    EXPECT_EQ(read.EntLineN, 40000);
    EXPECT_EQ(read.EntTextN, static_cast<int>(lines.size()) - 40000);
    EXPECT_EQ(read.EntN, parsed.EntN);
    EXPECT_EQ(read.EntTextN, parsed.EntTextN);
    EXPECT_EQ(read.EntNo.size(), parsed.EntNo.size());
    EXPECT_EQ(read.EntLine.size(), parsed.EntLine.size());
    EXPECT_EQ(read.EntText.size(), parsed.EntText.size());
    EXPECT_EQ(read.EntLine[39999].x1, 39999.0);
    EXPECT_EQ(read.EntLine[39999].y2, 12345.6789012345);
    EXPECT_EQ(read.EntText[read.EntTextN - 1].st, lines.back().substr(lines.back().find(u'"') + 1));
    EXPECT_EQ(read.EntNo[read.EntN - 1].yn, jkText);
}

TEST(ReaderFile, MissingFileOrFolderReadsNothing) {
    const test_support::TTempFolder folder;
    TJGdata d;
    EXPECT_FALSE(d.OpenTempFile(u""));
    EXPECT_FALSE(d.OpenTempFile(folder.Inside(u"no_such_file.txt")));
    EXPECT_FALSE(d.OpenTempFile(folder.Path().u16string()));
    EXPECT_FALSE(d.MojiCode);
    EXPECT_EQ(d.EntN, 0);
}

TEST(ReaderFile, AFailedReadSaysWhy) {
    struct Case {
        Text name;
        std::u16string_view reason;  // how it starts; the system's words follow
    };
    const test_support::TTempFolder folder;
    const Case cases[] = {
        {folder.Inside(u"no_such_file.txt"), u"no such file"},
        {folder.Path().u16string(), u"a folder, not a file"},
        {u"", u"not a file name"},
    };
    TJGdata d;
    for (const Case& c : cases) {
        EXPECT_FALSE(d.OpenTempFile(c.name));
        EXPECT_TRUE(d.TempFileError.starts_with(c.reason)) << platform::TextToUtf8(d.TempFileError);
    }
    TTempFile file("hq\r\n");
    ASSERT_TRUE(d.OpenTempFile(file.Name()));
    EXPECT_EQ(d.TempFileError, u"");
}

TEST(ReaderFile, EmptyFileIsRead) {
    TTempFile file("");
    TJGdata d;
    EXPECT_TRUE(d.OpenTempFile(file.Name()));
    EXPECT_EQ(d.EntN, 0);
}

constexpr std::u16string_view kJapaneseContent =
    u"hq\n"
    u"file=C:\\図面\\平面 図.jww\n"
    u"lg1\n"
    u"lgn 設備　１\n"
    u"ly2\n"
    u"lyn\"ｶｳﾝﾀｰ 上\n"
    u"cn\"$<ＭＳ 明朝>\n"
    u"ch 0 0 300 0 \"１階平面図　S=1/100\n"
    u"cs 10 20 0 750 \"10.45㎡ 事務室\n"
    u"BL 1 2 部品①\n"
    u"-5000 0 5000 0\n";

void ExpectJapaneseContent(const TJGdata& d) {
    EXPECT_EQ(d.ZumenFile, u"C:\\図面\\平面 図.jww");
    EXPECT_EQ(d.LGrpName[1], u" 設備　１");
    EXPECT_EQ(d.LayName[1 * 16 + 2], u"ｶｳﾝﾀｰ 上");
    EXPECT_EQ(d.CurFont, u"<ＭＳ 明朝>");
    ASSERT_EQ(d.EntTextN, 2);
    EXPECT_EQ(d.EntText[0].st, u"１階平面図　S=1/100");
    EXPECT_EQ(d.EntText[0].fo, u"<ＭＳ 明朝>");
    EXPECT_EQ(d.EntText[1].st, u"10.45㎡ 事務室");
    ASSERT_EQ(d.EntBlkN, 1);
    EXPECT_EQ(d.EntBlk[0].nam, u"部品①");
    ASSERT_EQ(d.EntLineN, 1);
    EXPECT_EQ(d.EntLine[0].x1, -5000.0);
    EXPECT_EQ(d.EntN, 4);
}

std::string Utf16LE(std::u16string_view content) {
    std::string bytes = "\xFF\xFE";
    for (char16_t u : content) {
        if (u == u'\n') bytes += std::string("\r\0", 2);
        bytes += static_cast<char>(u & 0xFF);
        bytes += static_cast<char>(u >> 8);
    }
    return bytes;
}

struct TEncodingCase {
    const char* name;
    std::string bytes;
    bool mojiCode;
};

TEST(ReaderFile, SameStoreFromEveryEncodingAndMojiCodeOnlyForUtf8) {
    const TEncodingCase cases[] = {
        {"ANSI (code page 932)", Encoded(kJapaneseContent, platform::TextEncoding::Ansi), false},
        {"UTF-8 with BOM", Encoded(kJapaneseContent, platform::TextEncoding::Utf8), true},
        {"UTF-16 LE with BOM", Utf16LE(kJapaneseContent), false},
    };
    ASSERT_EQ(cases[1].bytes.substr(0, 3), "\xEF\xBB\xBF");
    ASSERT_NE(cases[0].bytes, cases[1].bytes.substr(3));  // really two encodings
    for (const TEncodingCase& c : cases) {
        SCOPED_TRACE(c.name);
        TTempFile file(c.bytes);
        TJGdata d;
        ASSERT_TRUE(d.OpenTempFile(file.Name()));
        EXPECT_EQ(d.MojiCode, c.mojiCode);
        ExpectJapaneseContent(d);
    }
}

TEST(ReaderFile, FixtureWithEveryKindOfRecord) {
    TJGdata d;
    ASSERT_TRUE(d.OpenTempFile(Text(u"" VEMO_FIXTURES_DIR "/exchange_every_record_utf8.txt")));
    EXPECT_TRUE(d.MojiCode);
    EXPECT_EQ(d.LGrpScale[0], 50.0);
    EXPECT_EQ(d.CurLGrp, 1);
    EXPECT_EQ(d.CurLay, 2);
    EXPECT_EQ(d.IPointN, 2);
    EXPECT_EQ(d.EntLineN, 3);
    EXPECT_EQ(d.EntCircN, 1);
    EXPECT_EQ(d.EntArcN, 1);
    EXPECT_EQ(d.EntTextN, 2);
    EXPECT_EQ(d.EntPntN, 1);
    EXPECT_EQ(d.EntMarkN, 1);
    EXPECT_EQ(d.EntDimN, 1);
    EXPECT_EQ(d.EntBlkN, 1);
    EXPECT_EQ(d.EntSld2N, 1);
    EXPECT_EQ(d.EntSld3N, 1);
    EXPECT_EQ(d.EntSld4N, 1);
    EXPECT_EQ(d.EntSldCN, 1);
    EXPECT_EQ(d.EntSldEN, 1);
    EXPECT_EQ(d.EntSldON, 1);
    EXPECT_EQ(d.EntSldGN, 1);
    ExpectConsistentIndex(d);
    EXPECT_EQ(d.EntLine[0].CrvNo, 1);
    EXPECT_EQ(d.EntLine[1].CrvNo, 1);
    EXPECT_EQ(d.EntLine[2].CrvNo, 0);
    EXPECT_EQ(d.EntDim[0].txt.st, u"1,820");
    EXPECT_EQ(d.EntText[1].st, u"事務室 10.45㎡");
}

// ---------------------------------------------------------------- the collected samples

// Counted by hand from the files (grep by the first word of each line and by
// the number of words): four bare numbers are lines, "ci" with four words a
// circle and with eight an arc, "ch"/"cs"/"cv" texts (no "msg" in any of
// them), "pt" with three words a point, "hp<k>" with three words a point.
struct TSampleCounts {
    const char* file;
    int lines, circles, arcs, texts, points, ipoints;
};

const TSampleCounts kSamples[] = {
    {"jw10.3.6_real_single-line_cp932_crlf.txt", 1, 0, 0, 0, 0, 0},
    {"jw_real_floor-plan_texts-dims-curves_cp932_crlf.txt", 780, 8, 11, 78, 61, 0},
    {"derived_drawn-table_finish-schedule_17rooms_cp932_crlf.txt", 40, 0, 0, 186, 0, 1},
    {"jw_real_header-only_no-entities_hs250_cp932_lf.txt", 0, 0, 0, 0, 0, 0},
    {"jw_real_hp-points-mixed-dash_hs250_cp932_lf.txt", 0, 0, 0, 0, 0, 4},
    {"jw_real_hp-points_hs500-group0_cn10_cp932_lf.txt", 0, 0, 0, 0, 0, 7},
};

using test_support::SamplePath;

TEST(ReaderSamples, EveryFileReads) {
    SKIP_WITHOUT_SAMPLES();
    for (const fs::path& file : test_support::SampleFiles()) {
        SCOPED_TRACE(file.filename().string());
        TJGdata d;
        EXPECT_TRUE(d.OpenTempFile(file.u16string()));
        EXPECT_FALSE(d.MojiCode);
        ExpectConsistentIndex(d);
    }
}

TEST(ReaderSamples, EntityCountsMatchTheFiles) {
    SKIP_WITHOUT_SAMPLES();
    for (const TSampleCounts& s : kSamples) {
        SCOPED_TRACE(s.file);
        TJGdata d;
        ASSERT_TRUE(d.OpenTempFile(SamplePath(s.file).u16string()));
        EXPECT_EQ(d.EntLineN, s.lines);
        EXPECT_EQ(d.EntCircN, s.circles);
        EXPECT_EQ(d.EntArcN, s.arcs);
        EXPECT_EQ(d.EntTextN, s.texts);
        EXPECT_EQ(d.EntPntN, s.points);
        EXPECT_EQ(d.IPointN, s.ipoints);
        EXPECT_EQ(d.EntN, s.lines + s.circles + s.arcs + s.texts + s.points);
    }
}

TEST(ReaderSamples, SingleLineCapture) {
    SKIP_WITHOUT_SAMPLES();
    TJGdata d;
    ASSERT_TRUE(d.OpenTempFile(SamplePath("jw10.3.6_real_single-line_cp932_crlf.txt").u16string()));
    EXPECT_EQ(d.ZumenFile, u"");
    EXPECT_EQ(d.LGrpScale[0], 100.0);
    EXPECT_EQ(d.Mojisyu[2].MjsW, 2.5);
    EXPECT_EQ(d.Mojisyu[10].MjsC, 5);
    EXPECT_EQ(d.AreaX1, 7306.10278372591);
    EXPECT_EQ(d.AreaY2, -2989.07922912206);
    EXPECT_EQ(d.CurCol, 2);
    EXPECT_EQ(d.CurMjs, 2);
    EXPECT_EQ(d.CurFont, u"<ＭＳ ゴシック>");
    ASSERT_EQ(d.EntLineN, 1);
    const TJwwEntLine& l = d.EntLine[0];
    EXPECT_EQ(l.x1, -5000.0);
    EXPECT_EQ(l.y1, 0.0);
    EXPECT_EQ(l.x2, 5000.0);
    EXPECT_EQ(l.y2, 0.0);
    EXPECT_EQ(l.att.Col, 2);
    EXPECT_EQ(l.att.Ltp, 1);
}

TEST(ReaderSamples, FloorPlanPolylinesAndTexts) {
    SKIP_WITHOUT_SAMPLES();
    TJGdata d;
    ASSERT_TRUE(d.OpenTempFile(SamplePath("jw_real_floor-plan_texts-dims-curves_cp932_crlf.txt").u16string()));
    // 138 "pl" records; 384 of the 780 lines follow one directly or through other lines.
    EXPECT_EQ(d.*In::w_CrvNo, 138);
    int inPolylines = 0;
    for (int i = 0; i < d.EntLineN; ++i) inPolylines += d.EntLine[i].CrvNo > 0;
    EXPECT_EQ(inPolylines, 384);
    int vertical = 0;
    for (int i = 0; i < d.EntTextN; ++i)
        if (d.EntText[i].no == 1) vertical = i;
    EXPECT_EQ(d.EntText[vertical].st, u"事務室玄関");
    EXPECT_EQ(d.EntPnt[0].att.Col, 6);  // "pn6"
}

TEST(ReaderSamples, IndicatedPointsWithAndWithoutTheDash) {
    SKIP_WITHOUT_SAMPLES();
    TJGdata d;
    ASSERT_TRUE(d.OpenTempFile(SamplePath("jw_real_hp-points-mixed-dash_hs250_cp932_lf.txt").u16string()));
    EXPECT_EQ(d.IPoints[1].sta, 1);
    EXPECT_EQ(d.IPoints[1].x, -39902.7596123089);
    EXPECT_EQ(d.IPoints[2].sta, 0);
    EXPECT_EQ(d.IPoints[2].y, -18964.6813169972);
    EXPECT_EQ(d.LGrpScale[15], 250.0);
    EXPECT_EQ(d.CurLGrp, 2);
    EXPECT_EQ(d.CurLay, 6);
}

}  // namespace
