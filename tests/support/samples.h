#pragma once
// The sample exchange files. They live beside the project (VEMO_SAMPLES_DIR),
// never in it: a test that reads them skips where they are not there.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace test_support {

inline std::filesystem::path SamplesFolder() { return VEMO_SAMPLES_DIR; }

// The drawn finish schedule: a table of 22 rows and 11 columns with 186 texts.
inline constexpr char kFinishSchedule[] = "derived_drawn-table_finish-schedule_17rooms_cp932_crlf.txt";

inline std::filesystem::path SamplePath(std::string_view name) { return SamplesFolder() / name; }

// Every sample exchange file (*.txt), by name.
inline std::vector<std::filesystem::path> SampleFiles() {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(SamplesFolder()))
        if (entry.path().extension() == ".txt") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

// Why a test cannot read the samples, or the one named: empty when it can.
inline std::string SamplesMissing(std::string_view name = {}) {
    if (!std::filesystem::is_directory(SamplesFolder()))
        return "the sample exchange files are not there: " + SamplesFolder().string();
    if (!name.empty() && !std::filesystem::is_regular_file(SamplePath(name)))
        return "the sample exchange file is not there: " + SamplePath(name).string();
    return {};
}

}  // namespace test_support

// Skips the test where the samples (or the one named) are not there.
#define SKIP_WITHOUT_SAMPLES(...)                                                                 \
    if (const std::string samplesMissing = test_support::SamplesMissing(__VA_ARGS__);            \
        !samplesMissing.empty())                                                                 \
    GTEST_SKIP() << samplesMissing
