#pragma once
// A fresh folder in the system's temporary folder, removed with everything in
// it when the owner goes (at the end of the test that holds it).
#include <cstdint>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/text.h"

namespace test_support {

class TTempFolder {
public:
    // Creating the folder is what claims the name, so no other test, run side
    // by side or by another user of the machine, ever shares it.
    TTempFolder() {
        std::random_device random;
        std::uniform_int_distribution<std::uint64_t> number;
        for (int attempt = 0; attempt < 100; ++attempt) {
            path_ = std::filesystem::temp_directory_path() / ("vemo_test_" + std::to_string(number(random)));
            if (std::filesystem::create_directory(path_)) return;
        }
        throw std::runtime_error("no fresh folder in " + std::filesystem::temp_directory_path().string());
    }
    ~TTempFolder() {
        namespace fs = std::filesystem;
        std::error_code ignored;
        fs::remove_all(path_, ignored);
        if (!fs::exists(path_, ignored)) return;
        // Windows removes no read-only file (a copied sample is one): allow
        // writing everything inside, then remove again.
        for (fs::recursive_directory_iterator entry(path_, ignored), end; entry != end; entry.increment(ignored))
            fs::permissions(entry->path(), fs::perms::owner_write, fs::perm_options::add, ignored);
        fs::remove_all(path_, ignored);
    }
    TTempFolder(const TTempFolder&) = delete;
    TTempFolder& operator=(const TTempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    // The name of a file or folder inside, as the program takes file names.
    Text Inside(std::u16string_view name) const { return (path_ / name).u16string(); }

private:
    std::filesystem::path path_;
};

}  // namespace test_support
