#pragma once
// File names on Linux: UTF-8.
#include <optional>
#include <string>

#include "platform/filebytes.h"
#include "platform/textfile.h"

namespace platform {

// The file name as the system takes it; nothing for a name no file can have.
inline std::optional<std::string> SystemName(const Text& fileName) {
    if (!IsFileName(fileName)) return std::nullopt;
    return TextToUtf8(fileName);
}

}  // namespace platform
