#include "xlsx/safe_write.h"

#include <string>

#include "platform/filebytes.h"
#include "platform/system.h"

namespace {

// How many names beside the target are tried; the last is taken in any case,
// and its creation says why when even that one is there.
constexpr int kTemporaryNames = 100;

Text TemporaryName(const Text& fileName, int number) {
    const std::string suffix = ".~" + std::to_string(number) + ".tmp";
    return fileName + Text(suffix.begin(), suffix.end());
}

// The first name beside the target that no file holds (one left behind by a
// program that was stopped while writing, say).
Text FreeTemporaryName(const Text& fileName) {
    for (int number = 1;; ++number) {
        Text name = TemporaryName(fileName, number);
        if (number == kTemporaryNames || !platform::IsFile(name)) return name;
    }
}

// Removes the temporary file unless it took the target's place.
class TTemporaryFile {
public:
    explicit TTemporaryFile(const Text& name) : name_(name) {}
    ~TTemporaryFile() {
        if (!renamed_) platform::EraseFile(name_);
    }
    TTemporaryFile(const TTemporaryFile&) = delete;
    TTemporaryFile& operator=(const TTemporaryFile&) = delete;

    std::optional<Text> RenameOver(const Text& target) {
        platform::TFileError error;
        renamed_ = platform::RenameOver(name_, target, error);
        if (renamed_) return std::nullopt;
        return platform::FileErrorText(error);
    }

private:
    Text name_;
    bool renamed_ = false;
};

}  // namespace

std::optional<Text> WriteSafely(const Text& fileName, const TContentWriter& writeContent) {
    const Text temporaryName = FreeTemporaryName(fileName);
    platform::TFileError error;
    if (!platform::CreateNewFile(temporaryName, error)) return platform::FileErrorText(error);
    TTemporaryFile temporary(temporaryName);
    if (std::optional<Text> reason = writeContent(temporaryName)) return reason;
    return temporary.RenameOver(fileName);
}
