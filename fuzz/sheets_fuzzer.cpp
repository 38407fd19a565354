// libFuzzer entry: arbitrary bytes as a sheet read back (CSV, XML
// Spreadsheet, workbook file) and drawn. Files go to a folder of this process.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "fuzz/exercise.h"

namespace {

const Text& Folder() {
    static const Text folder = [] {
        const auto path = std::filesystem::temp_directory_path() / ("vemo_fuzz_sheets_" + std::to_string(getpid()));
        std::filesystem::create_directories(path);
        return path.u16string();
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::ExerciseSheet(std::string_view(reinterpret_cast<const char*>(data), size), Folder());
    return 0;
}
