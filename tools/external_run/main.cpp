// external_run: runs an external transformation the way Jw_cad does, for the
// launcher test under Wine. Writes the exchange file JWC_TEMP.TXT beside the
// batch file, runs the batch file with "cmd /c" in its folder, waits for it
// to end and reads the exchange file back.
//
//   external_run BATCH EXCHANGE
//
// EXCHANGE is the file whose bytes become JWC_TEMP.TXT. Prints one JSON line
// (UTF-8): the exit code of cmd and the lines read back, decoded as any
// exchange file is, or null when there is no file to read. Exit code: 0 when
// the batch file ran and ended, 1 when a step failed or it did not end in
// time (it is then ended), 2 for a command line it does not understand.
#include <windows.h>

#include <string>
#include <vector>

#include "app/paths.h"
#include "platform/filebytes.h"
#include "platform/textfile.h"
#include "platform/win32/handles.h"
#include "platform/win32/wide.h"
#include "tools/json/json_stream.h"

namespace {

constexpr char16_t kExchangeName[] = u"JWC_TEMP.TXT";
// Long enough for a person to answer the window; the test answers it at once.
constexpr DWORD kRunTimeoutMs = 120000;
constexpr int kExitUsage = 2;

void Write(DWORD handle, const std::string& line) {
    const std::string bytes = line + "\n";
    DWORD written = 0;
    WriteFile(GetStdHandle(handle), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
}

int Fail(const Text& message) {
    Write(STD_ERROR_HANDLE, "external_run: " + platform::TextToUtf8(message));
    return 1;
}

// cmd /c BATCH in the batch file's folder, without a console (what it echoes
// goes nowhere); the exit code once it has ended.
bool RunBatch(const Text& batch, DWORD& exitCode) {
    Text commandLine = u"cmd.exe /c \"" + batch + u"\"";
    const Text folder = FolderOf(batch);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    if (!CreateProcessW(nullptr, platform::Wide(commandLine.data()), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr,
                        folder.empty() ? nullptr : platform::Wide(folder), &startup, &started))
        return false;
    const platform::TKernelHandle process(started.hProcess);
    const platform::TKernelHandle thread(started.hThread);
    if (WaitForSingleObject(process.Get(), kRunTimeoutMs) != WAIT_OBJECT_0) {
        TerminateProcess(process.Get(), 1);
        return false;
    }
    return GetExitCodeProcess(process.Get(), &exitCode) != FALSE;
}

// The exit code, and the lines of the exchange file as JSON strings or null
// when it cannot be read.
std::string RunJson(DWORD exitCode, const Text& exchange) {
    platform::TextFileContent content;
    const bool read = platform::LoadTextFile(exchange, content);
    return JsonText([&](TJsonStream& json) {
        json.BeginObject();
        json.Member("exit", exitCode);
        json.Key("lines");
        if (read)
            json.Array(content.lines);
        else
            json.Null();
        json.EndObject();
    });
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 3) {
        Write(STD_ERROR_HANDLE, "usage: external_run BATCH EXCHANGE");
        return kExitUsage;
    }
    const Text batch(platform::TextView(argv[1]));
    const Text input(platform::TextView(argv[2]));
    const Text exchange = FolderOf(batch) + kExchangeName;
    std::string bytes;
    if (!platform::ReadFileBytes(input, bytes)) return Fail(u"cannot read " + input);
    if (!platform::WriteFileBytes(exchange, bytes)) return Fail(u"cannot write " + exchange);
    DWORD exitCode = 0;
    if (!RunBatch(batch, exitCode)) return Fail(u"the batch file did not run to its end: " + batch);
    Write(STD_OUTPUT_HANDLE, RunJson(exitCode, exchange));
    return 0;
}
