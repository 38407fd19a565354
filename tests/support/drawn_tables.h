#pragma once
// The drawn tables of the fixtures folder (tests/fixtures/tables, written by
// its make_tables.py): exchange files as Jw_cad writes a selected table.
#include <filesystem>
#include <string_view>

namespace test_support {

inline constexpr char kDoorSchedule[] = "door_schedule_cp932_crlf.txt";
inline constexpr char kAreaTable[] = "area_table_double_line_cp932_crlf.txt";
inline constexpr char kDrawingList[] = "drawing_list_cp932_crlf.txt";
inline constexpr char kFixtureSchedule[] = "fixture_schedule_1_50_cp932_crlf.txt";
inline constexpr char kFinishScheduleDrawn[] = "finish_schedule_vertical_struck_cp932_crlf.txt";
inline constexpr char kTwoTables[] = "two_tables_title_cp932_crlf.txt";

inline constexpr const char* kDrawnTables[] = {kDoorSchedule,    kAreaTable,           kDrawingList,
                                               kFixtureSchedule, kFinishScheduleDrawn, kTwoTables};

inline std::filesystem::path DrawnTablePath(std::string_view name) {
    return std::filesystem::path(VEMO_FIXTURES_DIR) / "tables" / name;
}

}  // namespace test_support
