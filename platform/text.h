#pragma once
// The program's one text type: UTF-16, lengths and positions in UTF-16 units.
#include <string>
#include <string_view>

using Text = std::u16string;

namespace platform {

// ASCII characters as a text, one unit each.
inline Text AsciiText(std::string_view ascii) { return Text(ascii.begin(), ascii.end()); }

}  // namespace platform
