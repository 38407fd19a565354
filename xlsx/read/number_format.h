#pragma once
// Numbers as a sheet shows them: Excel's General display, fixed decimals,
// thousands separators and percentages, and dates as yyyy/m/d; every other
// number format shows as General.
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/text.h"

// Day 0 of the date serials: 1900-01-00 (with 1900-02-29, which never was,
// as day 60) or 1904-01-01.
enum class TDateSystem : std::uint8_t { From1900, From1904 };

// The format code of a built-in number format: the general, fixed,
// thousands, percentage and date ones (those of the Japanese locale among
// them); "General" for every other id.
std::u16string_view BuiltInFormatCode(int id);

// Whether the format shows numbers as dates or times (its first part holds
// date or time letters outside quotes and brackets).
bool IsDateFormat(std::u16string_view code);

// The text the format shows of the number.
Text ShownNumber(double value, std::u16string_view code, TDateSystem system);

// How far ShownNumber's text is what Excel itself shows of the number.
enum class TNumberDisplay : std::uint8_t {
    Unsure,   // a format read in part only (shown as General), a date or a time
    Exact,    // fixed decimals, thousands separators, percentages: Excel's text, or
              // "####" where the column is too narrow for it
    General,  // Excel's text where the column is wide enough; in a narrower one
              // Excel shows fewer digits
};
TNumberDisplay DisplayOf(double value, std::u16string_view code);

// Excel's General display: at most 11 characters besides the sign, no
// trailing zeros, scientific ("1.23457E+11") for the very large and small.
// Infinities and NaN, which no cell holds, show as #NUM!.
Text GeneralText(double value);

// yyyy/m/d of a date serial (its time of day dropped); nothing before day 0
// or after 9999-12-31.
std::optional<Text> DateText(double serial, TDateSystem system);

// yyyy/m/d of an ISO 8601 date ("2024-03-05" or "2024-03-05T10:00:00");
// nothing when the text starts with no date.
std::optional<Text> IsoDateText(std::u16string_view iso);

// The number a cell's value text holds ("12.5", "1E-3"); nothing when it
// holds none.
std::optional<double> NumberOf(std::u16string_view text);
