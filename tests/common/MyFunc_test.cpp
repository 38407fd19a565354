#include "common/MyFunc.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <filesystem>
#include <cstdlib>
#include <fstream>
#include <random>

#include "platform/system.h"
#include "platform/textfile.h"
#include "tests/support/temp_folder.h"
#include "tests/support/text_print.h"

namespace {

using test_support::Utf8;

TEST(TextToFlagTest, AcceptsTheTenWordsAfterUpperCasing) {
    for (const char16_t* s : {u"true", u"Tr", u"t", u"tru", u"on", u"ON", u"1", u"１", u"○", u"真", u"正"})
        EXPECT_TRUE(TextToFlag(s)) << Utf8(s);
    for (const char16_t* s : {u"0", u"OFF", u"YES", u"O", u" 1", u"1 ", u"ＴＲＵＥ", u"", u"TRUEX"})
        EXPECT_FALSE(TextToFlag(s)) << Utf8(s);
}

TEST(FlagToTextTest, RoundTripsThroughTextToFlag) {
    EXPECT_EQ(FlagToText(true), u"1");
    EXPECT_EQ(FlagToText(false), u"0");
    EXPECT_TRUE(TextToFlag(FlagToText(true)));
    EXPECT_FALSE(TextToFlag(FlagToText(false)));
}

TEST(TextToIntTest, ReadsWholeLiteralsAndGivesZeroForAnythingElse) {
    const struct {
        Text text;
        int value;
    } cases[] = {
        {u"  42", 42},        {u"42 ", 0},          {u"+7", 7},
        {u"-0", 0},           {u"$1F", 31},         {u"0x1F", 31},
        {u"X1f", 31},         {u"-$10", -16},       {u"$FFFFFFFF", -1},
        {u"$7FFFFFFF", INT_MAX}, {u"-$80000000", INT_MIN}, {u"$123456789", 0},
        {u"2147483647", INT_MAX}, {u"2147483648", 0}, {u"-2147483648", INT_MIN},
        {u"-2147483649", 0},  {u"0000000000042", 42}, {u"1.0", 0},
        {u"abc", 0},          {u"-", 0},            {u"$", 0},
        {u"0x", 0},           {u"", 0},             {u"１２", 0},
        {u"\t5", 0},          {u"99999999999999999999", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(TextToInt(c.text), c.value) << Utf8(c.text);
}

TEST(IntToTextTest, WritesDecimalDigits) {
    EXPECT_EQ(IntToText(0), u"0");
    EXPECT_EQ(IntToText(-45), u"-45");
    EXPECT_EQ(IntToText(INT_MAX), u"2147483647");
    EXPECT_EQ(IntToText(INT_MIN), u"-2147483648");
}

TEST(TextToRealTest, ReadsWholeLiteralsWithDotOnly) {
    const struct {
        Text text;
        double value;
    } cases[] = {
        {u"1.5", 1.5},   {u" -2.5E3", -2500}, {u"1,5", 0},    {u"1.5 ", 0},   {u".5", 0.5},
        {u"5.", 5},      {u"+1e-2", 0.01},    {u"1E", 0},     {u"E5", 0},     {u".", 0},
        {u"", 0},        {u"-", 0},           {u"1e400", 0},  {u"-1e400", 0}, {u"0x10", 0},
        {u"-3.27835422808676e-005", -3.27835422808676e-005},
        {u"749.999999999", 749.999999999},
    };
    for (const auto& c : cases) EXPECT_EQ(TextToReal(c.text), c.value) << Utf8(c.text);
}

TEST(TextToRealTest, AgreesWithTheCLibraryInExtendedPrecision) {
    // Literals of the shapes Jw_cad writes, and longer ones, against strtold
    // rounded to Double.
    std::mt19937_64 random(42);
    for (int k = 0; k < 20000; ++k) {
        const int digits = 1 + static_cast<int>(random() % 22);
        std::string literal = random() % 2 ? "-" : "";
        for (int d = 0; d < digits; ++d) literal += static_cast<char>('0' + random() % 10);
        if (random() % 2) literal.insert(literal.size() - random() % digits, ".");
        if (random() % 2) literal += "e" + std::to_string(static_cast<int>(random() % 80) - 40);
        const double expected = static_cast<double>(std::strtold(literal.c_str(), nullptr));
        EXPECT_EQ(TextToReal(Text(literal.begin(), literal.end())), expected) << literal;
    }
}

TEST(RealToTextTest, FifteenSignificantDigitsFixedOrScientific) {
    const struct {
        double value;
        Text text;
    } cases[] = {
        {0.1 + 0.2, u"0.3"},
        {1.0 / 3.0, u"0.333333333333333"},
        {123456789012345.0, u"123456789012345"},
        {1234567890123456.0, u"1.23456789012346E15"},
        {-0.00012, u"-0.00012"},
        {0.000012, u"1.2E-5"},
        {0.0001, u"0.0001"},
        {0.00001, u"1E-5"},
        {1.5e-7, u"1.5E-7"},
        {1e15, u"1E15"},
        {2.5e20, u"2.5E20"},
        {123.5, u"123.5"},
        {100.0, u"100"},
        {0.0, u"0"},
        {-0.0, u"0"},
        {-5000.0, u"-5000"},
    };
    for (const auto& c : cases) EXPECT_EQ(RealToText(c.value), c.text) << c.value;
}

TEST(RealToTextTest, ReadsBackThroughTextToReal) {
    for (double v : {749.999999999, -3.27835422808676e-5, 1e-300, 1.7e308, 42.125})
        EXPECT_EQ(TextToReal(RealToText(v)), v) << v;
}

TEST(RoundDigitsTest, CutsRaisesOrRoundsOnTheMagnitude) {
    const struct {
        double value;
        int digits, mode;
        double result;
    } cases[] = {
        {1.25, 1, 2, 1.3},  {-1.25, 1, 2, -1.3}, {1.29, 1, 0, 1.2}, {1.22, 1, 1, 1.3},
        {1.201, 1, 1, 1.2}, {2.5, 0, 2, 3},      {2.5, 15, 2, 3},   {2.5, -1, 7, 3},
        {-2.7, 0, 0, -2},   {0.15, 1, 2, 0.1},  // extended precision: 0.15 is stored just below
    };
    for (const auto& c : cases)
        EXPECT_EQ(RoundDigits(c.value, c.digits, c.mode), c.result)
            << c.value << " " << c.digits << " " << c.mode;
}

TEST(PointDistTest, Distance) {
    EXPECT_EQ(PointDist(0, 0, 3, 4), 5.0);
    EXPECT_EQ(PointDist(1, 1, 1, 1), 0.0);
    double a = 1, b = 2;
    SwapReal(a, b);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 1);
}

TEST(SubstringTest, PositionsAreZeroBasedAndOutOfRangeIsForgiven) {
    EXPECT_EQ(TextLen(u""), 0);
    EXPECT_EQ(TextLen(u"a😀"), 3);
    EXPECT_EQ(TextCharAt(u"abc", 1), u"b");
    EXPECT_EQ(TextCharAt(u"abc", 3), u"");
    EXPECT_EQ(TextCharAt(u"abc", -1), u"");
    EXPECT_EQ(TextPos(u"ab", u"cab"), 1);
    EXPECT_EQ(TextPos(u"c", u"cab"), 0);
    EXPECT_EQ(TextPos(u"x", u"cab"), -1);
    EXPECT_EQ(TextPos(u"", u"cab"), -1);
    EXPECT_EQ(TextPos(u"a", u""), -1);
    EXPECT_EQ(TextPos(u"A", u"cab"), -1);
    EXPECT_EQ(TextMid(u"abcdef", -2, 3), u"abc");
    EXPECT_EQ(TextMid(u"abc", 1, 10), u"bc");
    EXPECT_EQ(TextMid(u"abc", 1, INT_MAX), u"bc");
    EXPECT_EQ(TextMid(u"abc", 1, 0), u"");
    EXPECT_EQ(TextMid(u"abc", 1, -1), u"");
    EXPECT_EQ(TextMid(u"abc", 3, 1), u"");
    EXPECT_EQ(TextFrom(u"abc", 3), u"");
    EXPECT_EQ(TextFrom(u"abc", -5), u"abc");
    EXPECT_EQ(TextFrom(u"abc", 1), u"bc");
    EXPECT_EQ(TextFrom(u"abc", INT_MAX), u"");
}

TEST(StripSpacesTest, DropsBlanksOfBothWidthsAndControlUnits) {
    EXPECT_EQ(StripSpaces(u" a\tb　c\r\n"), u"abc");
    EXPECT_EQ(StripSpaces(u"a\u00A0b"), u"a\u00A0b");
    EXPECT_EQ(StripSpaces(u"　 \t"), u"");
}

TEST(NumericPartTest, KeepsDigitsAndSignsOfEitherWidth) {
    const struct {
        Text text, result;
    } cases[] = {
        {u"１２．５ｍ", u"１２．５"}, {u"-12,345円", u"-12,345"}, {u"a-b", u""},
        {u"Ａ1", u"1"},              {u"－１", u"－１"},          {u"", u""},
        {u"ｶ1.5", u"1.5"},
    };
    for (const auto& c : cases) EXPECT_EQ(NumericPart(c.text), c.result) << Utf8(c.text);
}

TEST(CharacterClassTest, HalfWidthAndSurrogates) {
    for (const char16_t* s : {u" ", u"~", u"A", u"｡", u"ﾟ", u"ｶ"}) EXPECT_TRUE(IsHalfWidth(s)) << Utf8(s);
    for (const char16_t* s : {u"", u"\x1F", u"\x7F", u"あ", u"Ａ", u"\uFF60", u"\uFFA0"})
        EXPECT_FALSE(IsHalfWidth(s)) << Utf8(s);
    const Text emoji = u"😀";
    EXPECT_EQ(SurrogateKind(emoji.substr(0, 1)), 1);
    EXPECT_EQ(SurrogateKind(emoji.substr(1, 1)), 2);
    EXPECT_EQ(SurrogateKind(u"a"), 0);
    EXPECT_EQ(SurrogateKind(u""), 0);
}

TEST(TextToWBufTest, CopiesWhatFitsAndEndsWithZero) {
    std::array<char16_t, 4> buffer;
    buffer.fill(u'#');
    TextToWBuf(buffer, u"ab");
    EXPECT_EQ(Text(buffer.data(), 4), Text(u"ab\0#", 4));
    TextToWBuf(buffer, u"abcdef");
    EXPECT_EQ(Text(buffer.data(), 4), Text(u"abc\0", 4));
    TextToWBuf(std::span<char16_t>(), u"abc");  // nothing to write into, nothing written
}

TEST(ColumnNameTest, A1Letters) {
    const struct {
        int column;
        Text name;
    } cases[] = {{1, u"A"},     {26, u"Z"},     {27, u"AA"},     {52, u"AZ"}, {53, u"BA"},
                 {702, u"ZZ"},  {703, u"AAA"},  {16384, u"XFD"}, {0, u""},    {-3, u""}};
    for (const auto& c : cases) EXPECT_EQ(ColumnName(c.column), c.name) << c.column;
}

TEST(FileRoutinesTest, FilesButNotFolders) {
    const test_support::TTempFolder folder;
    const auto& dir = folder.Path();
    const auto file = dir / "a.txt";
    std::ofstream(file) << "x";
    const Text dirName = dir.u16string(), fileName = file.u16string();

    EXPECT_TRUE(FileThere(fileName));
    EXPECT_FALSE(FileThere(dirName));
    EXPECT_FALSE(FileThere(u""));
    EXPECT_FALSE(RemoveFile(dirName));
    EXPECT_FALSE(RemoveFile(u""));
    EXPECT_TRUE(RemoveFile(fileName));
    EXPECT_FALSE(FileThere(fileName));
    EXPECT_FALSE(RemoveFile(fileName));
}

TEST(EscapeDownTest, FollowsTheKeyboard) {
    platform::OverrideEscapeKey(true);
    EXPECT_TRUE(EscapeDown());
    platform::OverrideEscapeKey(false);
    EXPECT_FALSE(EscapeDown());
    platform::OverrideEscapeKey(std::nullopt);
}

TEST(MakeColorRefTest, PacksRedGreenBlue) {
    EXPECT_EQ(MakeColorRef(255, 255, 255), 0x00FFFFFF);
    EXPECT_EQ(MakeColorRef(0, 192, 192), 192 * 256 + 192 * 65536);
    EXPECT_EQ(MakeColorRef(255, 0, 0), 255);
    EXPECT_EQ(MakeColorRef(0, 0, 255), 0x00FF0000);
}

}  // namespace
