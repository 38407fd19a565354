// Numbers as a sheet shows them: Excel's General display, the fixed,
// thousands and percentage formats with literal texts and parts for negative
// numbers and zero, dates in both date systems; every other format as General.
#include <gtest/gtest.h>

#include <limits>

#include "xlsx/read/number_format.h"

namespace {

TEST(NumberFormat, GeneralShowsElevenCharactersAtMost) {
    const struct {
        double value;
        const char16_t* shown;
    } cases[] = {
        {0, u"0"},
        {12.5, u"12.5"},
        {-7, u"-7"},
        {0.1 + 0.2, u"0.3"},
        {1.0 / 3, u"0.333333333"},
        {-2.0 / 3, u"-0.666666667"},
        {1234567.891234, u"1234567.891"},
        {12345678901, u"12345678901"},
        {99999999999.6, u"1E+11"},
        {123456789012, u"1.23457E+11"},
        {0.000123456789, u"0.000123457"},
        {0.0000123456789, u"1.23457E-05"},
        {0.00001, u"1E-05"},
        {1e100, u"1E+100"},
        {0.9999999999, u"1"},
        {std::numeric_limits<double>::infinity(), u"#NUM!"},
        {std::numeric_limits<double>::quiet_NaN(), u"#NUM!"},
    };
    for (const auto& c : cases) EXPECT_EQ(GeneralText(c.value), c.shown) << c.value;
    EXPECT_EQ(ShownNumber(-std::numeric_limits<double>::infinity(), u"0.00", TDateSystem::From1900), u"#NUM!");
}

TEST(NumberFormat, FixedThousandsAndPercentagesWithTheirTexts) {
    const struct {
        double value;
        const char16_t* code;
        const char16_t* shown;
    } cases[] = {
        {3.14159, u"0.00", u"3.14"},
        {2.5, u"0", u"3"},  // halves away from zero, as Excel rounds
        {-2.5, u"0", u"-3"},
        {1.005, u"0.00", u"1.01"},  // 15 significant digits first, not the binary value
        {0.5, u"#.00", u".50"},
        {7, u"000", u"007"},
        {1.5, u"0.0#", u"1.5"},
        {1.256, u"0.0#", u"1.26"},
        {1234567.891, u"#,##0", u"1,234,568"},
        {-1234.5, u"#,##0.00", u"-1,234.50"},
        {999.5, u"#,##0", u"1,000"},
        {0.125, u"0%", u"13%"},
        {0.12345, u"0.00%", u"12.35%"},
        {1234.5, u"\"¥\"#,##0", u"¥1,235"},
        {12, u"#,##0\"円\"", u"12円"},
        {1234.5, u"[$¥-411]#,##0", u"¥1,235"},
        {1234.5, u"[$-411]#,##0", u"1,235"},
        {5, u"0_)", u"5 "},
        {-5, u"#,##0;(#,##0)", u"(5)"},
        {-5, u"#,##0;[Red]-#,##0", u"-5"},
        {0, u"0.0;-0.0;\"ゼロ\"", u"ゼロ"},
        {42, u"General", u"42"},
        {1234.5, u"#,##0,", u"1234.5"},     // scaled by thousands: shown as General
        {0.5, u"0.0E+00", u"0.5"},          // scientific: as General
        {0.75, u"# ?/?", u"0.75"},          // fractions: as General
        {12, u"@", u"12"},                  // text: as General
        {123, u"000-0000", u"123"},         // literals between digits: as General
    };
    for (const auto& c : cases) EXPECT_EQ(ShownNumber(c.value, c.code, TDateSystem::From1900), c.shown) << c.value;
}

TEST(NumberFormat, DatesAsYearMonthDayInBothSystems) {
    const struct {
        double serial;
        TDateSystem system;
        std::optional<Text> shown;
    } cases[] = {
        {0, TDateSystem::From1900, u"1900/1/0"},
        {1, TDateSystem::From1900, u"1900/1/1"},
        {59, TDateSystem::From1900, u"1900/2/28"},
        {60, TDateSystem::From1900, u"1900/2/29"},  // the day that never was, as Excel counts it
        {61, TDateSystem::From1900, u"1900/3/1"},
        {45356.75, TDateSystem::From1900, u"2024/3/5"},
        {2958465, TDateSystem::From1900, u"9999/12/31"},
        {2958466, TDateSystem::From1900, std::nullopt},
        {-1, TDateSystem::From1900, std::nullopt},
        {std::numeric_limits<double>::quiet_NaN(), TDateSystem::From1900, std::nullopt},
        {0, TDateSystem::From1904, u"1904/1/1"},
        {43894, TDateSystem::From1904, u"2024/3/5"},
    };
    for (const auto& c : cases) EXPECT_EQ(DateText(c.serial, c.system), c.shown) << c.serial;
}

TEST(NumberFormat, DateFormatsAreKnownByTheirLetters) {
    for (const int id : {14, 15, 17, 20, 22, 31, 57})
        EXPECT_EQ(ShownNumber(45356, BuiltInFormatCode(id), TDateSystem::From1900), u"2024/3/5") << id;
    for (const char16_t* code : {u"yyyy-mm-dd", u"m/d/yy h:mm", u"[h]:mm", u"d\"日\"", u"[$-411]ggge\"年\"m\"月\"d\"日\""})
        EXPECT_TRUE(IsDateFormat(code)) << test_support::Utf8(code);
    for (const char16_t* code : {u"General", u"0.00E+00", u"\"day\"0", u"[Red]0", u"#,##0;[Blue]-#,##0"})
        EXPECT_FALSE(IsDateFormat(code)) << test_support::Utf8(code);
    EXPECT_EQ(ShownNumber(-1, u"yyyy/m/d", TDateSystem::From1900), u"-1");  // no date: as General
    EXPECT_EQ(BuiltInFormatCode(4), u"#,##0.00");
    EXPECT_EQ(BuiltInFormatCode(5), u"General");  // currencies of other locales: as General
}

// Which texts are Excel's own: the formats read whole, General where its
// column is wide enough; not the ones shown as General for want of more.
TEST(NumberFormat, HowFarTheShownTextIsExcels) {
    const struct {
        double value;
        const char16_t* code;
        TNumberDisplay display;
    } cases[] = {
        {12.5, u"General", TNumberDisplay::General},
        {1234.5, u"#,##0.0", TNumberDisplay::Exact},
        {0.25, u"0%", TNumberDisplay::Exact},
        {-3, u"0;(0)", TNumberDisplay::Exact},
        {0, u"0;-0;\"-\"", TNumberDisplay::Exact},
        {12345.678, u"0.0E+0", TNumberDisplay::Unsure},
        {45000, u"yyyy/m/d", TNumberDisplay::Unsure},
        {0.5, u"# ?/?", TNumberDisplay::Unsure},
    };
    for (const auto& c : cases) EXPECT_EQ(DisplayOf(c.value, c.code), c.display) << c.value;
}

TEST(NumberFormat, IsoDatesAndNumberTexts) {
    EXPECT_EQ(IsoDateText(u"2024-03-05T10:00:00.000"), u"2024/3/5");
    EXPECT_EQ(IsoDateText(u"2024-03-05"), u"2024/3/5");
    EXPECT_EQ(IsoDateText(u"2024-13-05"), std::nullopt);
    EXPECT_EQ(IsoDateText(u"T10:00"), std::nullopt);
    EXPECT_EQ(NumberOf(u"1E-3"), 0.001);
    EXPECT_EQ(NumberOf(u"-12.50"), -12.5);
    for (const char16_t* text : {u"", u"12a", u"1e999", u"１２", u" 1"}) EXPECT_EQ(NumberOf(text), std::nullopt);
}

}  // namespace
