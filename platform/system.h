#pragma once
// What the program asks of the operating system besides files of text.
#include <cstdint>
#include <optional>

#include "platform/text.h"

namespace platform {

// Full path of the running program file.
Text ProgramPath();

// True when a file (not a folder) of that name exists, following links.
bool IsFile(const Text& fileName);

// The size of a file in bytes; nothing when it cannot be asked.
std::optional<std::uintmax_t> FileBytes(const Text& fileName);

// Deletes a file; true when it was deleted. Never throws.
bool EraseFile(const Text& fileName);

// The asynchronous state of the Escape key at this moment.
bool EscapeKeyDown();

// Test seam: a set value replaces the keyboard until it is reset with nullopt.
void OverrideEscapeKey(std::optional<bool> state);

// Upper case under the user's locale (full Unicode mapping, linguistic casing).
Text UpperCase(const Text& text);

}  // namespace platform
