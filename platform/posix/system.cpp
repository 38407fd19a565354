// The system on Linux: /proc for the program path, no keyboard state, and
// upper-casing through the C library under the user's locale.
#include "platform/system.h"

#include <cstdlib>
#include <cstring>
#include <cwctype>
#include <filesystem>
#include <memory>
#include <string>

#include <langinfo.h>
#include <locale.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/posix/system_name.h"
#include "platform/utf16.h"

namespace platform {
namespace {

std::optional<bool> escapeOverride;

// The character classes of the user's locale, or of C.UTF-8 when that locale
// is not a UTF-8 one (the wide characters would not be Unicode then).
class CharacterLocale {
public:
    CharacterLocale() : handle_(newlocale(LC_CTYPE_MASK, "", locale_t{})) {
        if (handle_ && std::strcmp(nl_langinfo_l(CODESET, handle_), "UTF-8") == 0) return;
        if (handle_) freelocale(handle_);
        handle_ = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t{});
    }
    ~CharacterLocale() {
        if (handle_) freelocale(handle_);
    }
    CharacterLocale(const CharacterLocale&) = delete;
    CharacterLocale& operator=(const CharacterLocale&) = delete;

    char32_t Upper(char32_t codePoint) const {
        const wint_t upper = handle_ ? towupper_l(codePoint, handle_) : std::towupper(codePoint);
        return static_cast<char32_t>(upper);
    }

private:
    locale_t handle_;
};

// Made once: opening a locale costs about a tenth of a millisecond, and the
// user's locale is the one the program started with.
const CharacterLocale& UserCharacterLocale() {
    static const CharacterLocale locale;
    return locale;
}

}  // namespace

Text ProgramPath() {
    std::error_code error;
    const std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? Text() : Utf8ToText(path.native());
}

TPathKind PathKind(const Text& name) {
    const std::optional<std::string> systemName = SystemName(name);
    struct stat info;
    if (!systemName || stat(systemName->c_str(), &info) != 0) return TPathKind::Nothing;
    if (S_ISREG(info.st_mode)) return TPathKind::File;
    return S_ISDIR(info.st_mode) ? TPathKind::Folder : TPathKind::Other;
}

bool IsFile(const Text& fileName) { return PathKind(fileName) == TPathKind::File; }

Text FileBehindLinks(const Text& fileName) {
    const std::optional<std::string> name = SystemName(fileName);
    struct stat info;
    if (!name || lstat(name->c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return fileName;
    const std::unique_ptr<char, decltype(&std::free)> target(realpath(name->c_str(), nullptr), &std::free);
    return target ? Utf8ToText(target.get()) : fileName;
}

bool SameFile(const Text& a, const Text& b) {
    const std::optional<std::string> first = SystemName(a);
    const std::optional<std::string> second = SystemName(b);
    struct stat firstInfo, secondInfo;
    return first && second && stat(first->c_str(), &firstInfo) == 0 && stat(second->c_str(), &secondInfo) == 0 &&
           firstInfo.st_dev == secondInfo.st_dev && firstInfo.st_ino == secondInfo.st_ino;
}

Text FolderOfFile(const Text& fileName) {
    const std::size_t delimiter = fileName.rfind(u'/');
    return delimiter == Text::npos ? Text() : fileName.substr(0, delimiter + 1);
}

Text TemporaryFolder() {
    const char* folder = std::getenv("TMPDIR");
    Text name = Utf8ToText(folder && *folder ? folder : "/tmp");
    if (name.back() != u'/') name += u'/';
    return name;
}

unsigned long ProcessId() { return static_cast<unsigned long>(getpid()); }

std::optional<std::uintmax_t> FileBytes(const Text& fileName) {
    const std::optional<std::string> name = SystemName(fileName);
    struct stat info;
    if (!name || stat(name->c_str(), &info) != 0) return std::nullopt;
    return static_cast<std::uintmax_t>(info.st_size);
}

bool EraseFile(const Text& fileName) {
    const std::optional<std::string> name = SystemName(fileName);
    // unlink never removes a folder.
    return name && unlink(name->c_str()) == 0;
}

bool EscapeKeyDown() {
    // A console program on Linux has no keyboard state to ask.
    return escapeOverride.value_or(false);
}

void OverrideEscapeKey(std::optional<bool> state) { escapeOverride = state; }

Text UpperCase(const Text& text) {
    const CharacterLocale& locale = UserCharacterLocale();
    Text upper;
    upper.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char16_t units[2];
        char16_t* end = PutCodePoint(locale.Upper(TakeCodePoint(text, i)), units);
        upper.append(units, end);
    }
    return upper;
}

}  // namespace platform
