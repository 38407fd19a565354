// jwtable: a command-line companion of VemoExcel.
//   jwtable dump FILE   reads an exchange file (JWC_TEMP.TXT) and prints what
//                       was read as one JSON object.
//   jwtable grid FILE   reads an exchange file and prints the table recognised
//                       in it (line positions, placed texts, cells) as JSON.
#include <iostream>
#include <ostream>
#include <string_view>

#include "jww/JwwGaibu.h"
#include "platform/textfile.h"
#include "tools/jwtable/dump.h"
#include "tools/jwtable/grid.h"

namespace {

constexpr int kExitFailure = 1;  // FILE missing or unreadable, or no output possible
constexpr int kExitUsage = 2;

struct TCommand {
    std::string_view name;
    void (*write)(std::ostream&, const TJGdata&);
};

constexpr TCommand kCommands[] = {
    {"dump", WriteDump},
    {"grid", WriteGrid},
};

int Usage() {
    std::cerr << "usage: jwtable dump FILE\n"
                 "       jwtable grid FILE\n";
    return kExitUsage;
}

// File names arrive in the system's narrow encoding.
Text ArgText(const char* arg) {
#ifdef _WIN32
    return platform::AnsiToText(arg);
#else
    return platform::Utf8ToText(arg);
#endif
}

int Run(const TCommand& command, const char* file) {
    TJGdata jg;
    if (!jg.OpenTempFile(ArgText(file))) {
        std::cerr << "jwtable: cannot read " << file << ": " << platform::TextToUtf8(jg.TempFileError) << '\n';
        return kExitFailure;
    }
    command.write(std::cout, jg);
    if (std::cout.flush()) return 0;
    std::cerr << "jwtable: cannot write the output\n";
    return kExitFailure;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) return Usage();
    for (const TCommand& command : kCommands)
        if (command.name == argv[1]) {
            std::ios::sync_with_stdio(false);
            return Run(command, argv[2]);
        }
    return Usage();
}
