// Inputs the fuzzers once found trouble with, replayed through the same
// exercise functions on every test run.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "fuzz/exercise.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

std::string Contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Every kept input of the kind, through the exercise. A folder with nothing
// to replay fails: a replay that checks nothing must not pass.
template <class Exercise>
void Replay(const char* kind, Exercise exercise) {
    const fs::path folder = fs::path(VEMO_FIXTURES_DIR) / "fuzz" / kind;
    int replayed = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (!entry.is_regular_file() || entry.path().filename() == "README") continue;
        SCOPED_TRACE(entry.path().filename().string());
        exercise(Contents(entry.path()));
        ++replayed;
    }
    EXPECT_GT(replayed, 0) << "no input to replay in " << folder.string();
}

TEST(FuzzRegressionsTest, ExchangeFilesRunThrough) {
    const test_support::TTempFolder folder;
    Replay("exchange", [&](const std::string& bytes) { fuzz::ExerciseExchangeFile(bytes, folder.Path().u16string()); });
}

TEST(FuzzRegressionsTest, SheetsRunThrough) {
    const test_support::TTempFolder folder;
    Replay("sheets", [&](const std::string& bytes) { fuzz::ExerciseSheet(bytes, folder.Path().u16string()); });
}

TEST(FuzzRegressionsTest, RoutinesHoldTheirRules) {
    Replay("routines", [](const std::string& bytes) { fuzz::ExerciseRoutines(bytes); });
}

}  // namespace
