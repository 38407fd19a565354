// jwtable: a command-line companion of VemoExcel.
//   jwtable dump FILE   reads an exchange file (JWC_TEMP.TXT) and prints what
//                       was read as one JSON object.
//   jwtable grid FILE   reads an exchange file and prints the table recognised
//                       in it (line positions, placed texts, cells) as JSON.
//   jwtable csv FILE [OUT.csv]
//                       writes that table as CSV (UTF-8 with byte-order mark,
//                       CR LF), into OUT or else to standard output.
//   jwtable xlsx FILE OUT.xlsx [--start C5]
//                       writes that table as a workbook, from A1 or the cell given.
//   jwtable update FILE SHEET [--start C5] [OUT]
//                       reads the table's texts back from SHEET (a workbook, or
//                       CSV by its name), from A1 or the cell given, and writes
//                       what Jw_cad reads back to update the drawn table, into
//                       OUT or else to standard output; nothing when no cell
//                       changed.
//   jwtable draw SHEET --at X,Y [--range B2:H30] [EXCHANGE] [OUT]
//                       draws the first sheet of a workbook or CSV file (its
//                       used range, or the cells given) as a new table whose
//                       top-left corner is X,Y, in the write state of the
//                       exchange file given, and writes the answer Jw_cad reads.
// OUT "-" is standard output. Output files are written whole or not at all,
// through a link into the file it points to, and into a device or a pipe as
// it is; OUT may not be a file being read. A table that may surprise (no lines, no
// cells, texts outside it) is said on standard error.
#include <iostream>
#include <new>
#include <optional>
#include <ostream>
#include <span>
#include <string_view>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include "common/MyFunc.h"
#include "jww/JwwGaibu.h"
#include "platform/system.h"
#include "platform/textfile.h"
#include "table/drawing.h"
#include "table/grid.h"
#include "table/model.h"
#include "tools/jwtable/console.h"
#include "tools/jwtable/draw.h"
#include "tools/jwtable/dump.h"
#include "tools/jwtable/export.h"
#include "tools/jwtable/grid.h"
#include "tools/jwtable/update.h"
#include "xlsx/read/sheet_drawing.h"
#include "xlsx/read/sheet_file.h"

namespace {

constexpr std::string_view kStandardOutput = "-";

// The words a command takes after its files.
struct TOutputRule {
    bool takesOutput = false;   // OUT
    bool outputNeeded = false;  // OUT must be given, "-" for standard output
    bool takesStart = false;    // --start CELL
};

// The commands on the table: they read only the lines and texts it is made of.
struct TCommand {
    std::string_view name;
    std::optional<Text> (*print)(std::ostream&, const TTableRead&, const TOutputFile&);  // to standard output
    std::optional<Text> (*save)(const TTableRead&, const TOutputFile&);  // into OUT; null: no OUT
    TOutputRule words;
};

constexpr TCommand kCommands[] = {
    {"grid", PrintGrid, nullptr, {}},
    {"csv", PrintCsv, SaveCsvFile, {true}},
    {"xlsx", PrintWorkbookFile, SaveWorkbookFile, {true, true, true}},
};

// The update reads the drawing whole and a sheet besides.
constexpr TOutputRule kUpdateWords{true, false, true};

int Usage() {
    std::cerr << "usage: jwtable dump FILE\n"
                 "       jwtable grid FILE\n"
                 "       jwtable csv FILE [OUT.csv | -]\n"
                 "       jwtable xlsx FILE OUT.xlsx|- [--start CELL]\n"
                 "       jwtable update FILE SHEET.xlsx|SHEET.csv [--start CELL] [OUT | -]\n"
                 "       jwtable draw SHEET --at X,Y [--range AREA] [EXCHANGE] [OUT | -]\n";
    return kExitUsage;
}

// Standard output takes the bytes as written on every system (Windows would
// turn each LF into CR LF).
void KeepOutputBytes() {
#ifdef _WIN32
    _setmode(_fileno(stdout), _O_BINARY);
#endif
}

// The words after FILE: OUT where the command writes a file, --start CELL
// where it takes a start cell.
struct TOutputArgs {
    const char* name = nullptr;   // nothing: standard output
    const char* start = nullptr;  // nothing: A1
};

// Nothing when the words do not fit the command.
std::optional<TOutputArgs> ParseOutput(const TOutputRule& command, std::span<char* const> words) {
    TOutputArgs output;
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (words[i] == std::string_view("--start") && command.takesStart && !output.start) {
            if (i + 1 == words.size()) return std::nullopt;
            output.start = words[++i];
        } else if (command.takesOutput && !output.name) {
            output.name = words[i];
        } else {
            return std::nullopt;
        }
    }
    if (!output.name && command.outputNeeded) return std::nullopt;
    if (output.name && output.name == kStandardOutput) output.name = nullptr;
    return output;
}

int RunDump(const char* file) {
    TJGdata jg;
    if (!jg.OpenTempFile(ArgText(file))) return CannotRead(file, jg.TempFileError);
    WriteDump(std::cout, jg);
    return Flushed();
}

// What the table holds where that may surprise: an empty table, or texts it
// does not show.
void SayWhatWasFound(const char* file, const TTableRead& table) {
    if (table.drawing.lines.empty())
        std::cerr << "jwtable: " << file << ": no lines\n";
    else if (table.model.cells.empty())
        std::cerr << "jwtable: " << file << ": no cells between the lines\n";
    const auto outside = static_cast<int>(table.model.unplaced.size());
    if (outside > 0)
        std::cerr << "jwtable: " << file << ": " << outside << (outside == 1 ? " text" : " texts")
                  << " outside the table\n";
}

// Into OUT, or to standard output.
int Write(const TCommand& command, const char* file, const TTableRead& table, const TOutputArgs& output,
          TA1Cell start) {
    if (!output.name) {
        if (const std::optional<Text> reason = command.print(std::cout, table, {{}, start}))
            return CannotWrite("the output", *reason);
        return Flushed();
    }
    const Text name = ArgText(output.name);
    if (platform::SameFile(name, ArgText(file))) return CannotWrite(output.name, u"it is the file being read");
    if (const std::optional<Text> reason = command.save(table, {name, start})) return CannotWrite(output.name, *reason);
    return 0;
}

// The cell --start names, A1 without it; nothing, said, when it names none.
std::optional<TA1Cell> StartCell(const TOutputArgs& output) {
    const std::optional<TA1Cell> start =
        output.start ? ParseA1Cell(ArgText(output.start), kLastSheetCell) : TA1Cell{};
    if (!start)
        std::cerr << "jwtable: --start " << output.start << ": not a cell of a sheet (A1 to "
                  << ConsoleText(A1CellName(kLastSheetCell)) << ")\n";
    return start;
}

// The table's lines and texts are taken from the file batch by batch: a large
// file never sits in the store whole.
int Run(const TCommand& command, const char* file, const TOutputArgs& output) {
    const std::optional<TA1Cell> start = StartCell(output);
    if (!start) return kExitUsage;
    TJGdata jg;
    TTableDrawing drawing;
    if (!jg.OpenTempFile(ArgText(file), [&](const TJGdata& batch) { AddToDrawing(drawing, batch); }))
        return CannotRead(file, jg.TempFileError);
    try {
        TQuietProgress quiet;
        const TTableGrid grid = GridPositions(drawing, quiet);
        const TTableModel model = BuildTableModel(drawing);
        const TTableRead table{drawing, grid, model};
        SayWhatWasFound(file, table);
        return Write(command, file, table, output, *start);
    } catch (const ETableTooLarge& e) {
        std::cerr << "jwtable: no table in " << file << ": " << e.what() << '\n';
        return kExitFailure;
    }
}

// The write state from the exchange file given, else 1:1 and text kind 3.
bool ReadWriteState(const TDrawWords& words, TJGdata& jg) {
    if (!words.exchange) {
        UseDefaultWriteState(jg);
        return true;
    }
    return jg.OpenTempFile(ArgText(words.exchange), [](const TJGdata&) {});
}

int RunDraw(const TDrawWords& words) {
    const std::optional<TDrawPoint> corner = ParseDrawPoint(words.at);
    if (!corner) {
        std::cerr << "jwtable: --at " << words.at << ": not a point X,Y\n";
        return kExitUsage;
    }
    TSheetReadOptions options;
    if (words.range && !(options.area = ParseAreaName(ArgText(words.range)))) {
        std::cerr << "jwtable: --range " << words.range << ": not cells of a sheet\n";
        return kExitUsage;
    }
    TJGdata jg;
    if (!ReadWriteState(words, jg)) return CannotRead(words.exchange, jg.TempFileError);
    TSheetRange range;
    if (const std::optional<Text> reason = ReadSheetFile(ArgText(words.sheet), options, range)) {
        return CannotRead(words.sheet, *reason);
    }
    jg.S_Init();
    if (!QueueSheetRange(jg, range, corner->x, corner->y)) {
        std::cerr << "jwtable: " << words.sheet << ": nothing to draw\n";
        return 0;
    }
    for (const char* input : {words.sheet, words.exchange})
        if (words.out && input && platform::SameFile(ArgText(words.out), ArgText(input)))
            return CannotWrite(words.out, u"it is a file being read");
    return WriteAnswer(jg, words.out);
}

int RunCommandLine(int argc, char** argv) {
    if (argc < 3) return Usage();
    KeepOutputBytes();
    std::ios::sync_with_stdio(false);
    if (argv[1] == std::string_view("dump")) return argc == 3 ? RunDump(argv[2]) : Usage();
    if (argv[1] == std::string_view("update")) {
        const std::optional<TOutputArgs> output =
            argc >= 4 ? ParseOutput(kUpdateWords, {argv + 4, argv + argc}) : std::nullopt;
        if (!output) return Usage();
        const std::optional<TA1Cell> start = StartCell(*output);
        return start ? RunUpdate(argv[2], argv[3], *start, output->name) : kExitUsage;
    }
    if (argv[1] == std::string_view("draw")) {
        const std::optional<TDrawWords> words = ParseDrawWords({argv + 2, argv + argc});
        return words ? RunDraw(*words) : Usage();
    }
    for (const TCommand& command : kCommands)
        if (command.name == argv[1]) {
            const std::optional<TOutputArgs> output = ParseOutput(command.words, {argv + 3, argv + argc});
            if (!output) return Usage();
            return Run(command, argv[2], *output);
        }
    return Usage();
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return RunCommandLine(argc, argv);
    } catch (const std::bad_alloc&) {
        std::cerr << "jwtable: not enough memory\n";
        return kExitFailure;
    }
}
