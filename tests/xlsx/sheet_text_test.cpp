// Texts as a workbook's cells hold them: what XML cannot hold, and what looks
// like an escape, escaped the workbook format's way; the rest left to
// libxlsxwriter (control characters) or as it is.
#include "xlsx/sheet_text.h"

#include <gtest/gtest.h>

namespace {

TEST(SheetText, EscapesWhatXmlCannotHoldAndWhatLooksLikeAnEscape) {
    const struct {
        Text text;
        std::string held;
    } cases[] = {
        {u"室名 12.5", "室名 12.5"},
        {Text(u"ab\0cd", 5), "ab_x0000_cd"},
        {u"a\uFFFEb\uFFFF", "a_xFFFE_b_xFFFF_"},
        {u"\xD800x\xDC00", "_xD800_x_xDC00_"},
        {u"\U0001F600", "\xF0\x9F\x98\x80"},   // a pair is one character
        {u"\xDBFF", "_xDBFF_"},                 // a high surrogate at the end
        {u"_x0041_", "_x005F_x0041_"},
        {u"_x00e9__xFFFF_", "_x005F_x00e9__x005F_xFFFF_"},
        {u"_x0041_x0042_", "_x005F_x0041_x005F_x0042_"},  // one escape's last "_" starts the next
        {u"_x004_ _X0041_ _x00G1_ _x0041", "_x004_ _X0041_ _x00G1_ _x0041"},
        {u"a\x01\tb\n\r", "a\x01\tb\n\r"},     // libxlsxwriter's own
    };
    for (const auto& c : cases) EXPECT_EQ(SheetText(c.text), c.held) << test_support::Utf8(c.text);
}

}  // namespace
