#include "app/excel_missing.h"

#include <array>
#include <string_view>

namespace {

// How the two errors read: the code where the system has no words for it
// (Wine), else the system's words in English or Japanese (followed by a full
// stop); the in-memory Excel says the first in English.
constexpr std::array<std::u16string_view, 6> kMissingClass = {
    u"0x800401F3", u"Invalid class string", u"無効なクラス文字列です",        // CO_E_CLASSSTRING
    u"0x80040154", u"Class not registered", u"クラスが登録されていません",  // REGDB_E_CLASSNOTREG
};

}  // namespace

bool MeansExcelMissing(const platform::EOleError& error) {
    const Text& message = error.Message();
    for (const std::u16string_view start : kMissingClass)
        if (message.starts_with(start)) return true;
    return false;
}
