#pragma once
// Which cell texts are numbers: they are written right-aligned whatever the
// drawing says.
#include <string_view>
#include <vector>

#include "platform/text.h"

// A text is numeric when its digits and number signs, half or full width, are
// all there is to it apart from blanks and control characters at either end
// ("1,234", " -5.5", "123" in full width; not "12 34" nor a number followed by
// its unit). A blank text passes too, but a cell without text is never
// right-aligned.
bool IsNumericText(const Text& s);

// The lines of a cell's text, split at "\n": one more than its line breaks.
std::vector<std::u16string_view> LinesOfText(std::u16string_view text);
