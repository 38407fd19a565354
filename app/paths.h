#pragma once
// Parts of a path as the window uses them; either delimiter counts, so that
// the same code splits Windows paths in the tests on Linux.
#include <cstddef>

#include "platform/text.h"

// Where the file name begins: just after the last path delimiter.
inline std::size_t FileNameStart(const Text& path) {
    const std::size_t at = path.find_last_of(u"\\/");
    return at == Text::npos ? 0 : at + 1;
}

// The folder part of a path, delimiter included.
inline Text FolderOf(const Text& path) { return path.substr(0, FileNameStart(path)); }
