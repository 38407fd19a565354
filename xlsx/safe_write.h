#pragma once
// Writing a file whole or not at all: the content goes into a new file beside
// the target, which takes the target's place only once it is complete. When
// anything fails, the new file is removed and an earlier file of the target's
// name stays as it was.
#include <functional>
#include <optional>

#include "platform/text.h"

// Writes the content into the named file, which exists and is empty. Nothing
// on success, else the reason in words.
using TContentWriter = std::function<std::optional<Text>(const Text& fileName)>;

// Nothing on success, else the reason in words.
std::optional<Text> WriteSafely(const Text& fileName, const TContentWriter& writeContent);
