// jwtable: a command-line companion of VemoExcel.
//   jwtable dump FILE   reads an exchange file (JWC_TEMP.TXT) and prints what
//                       was read as one JSON object.
#include <iostream>
#include <string_view>

#include "jww/JwwGaibu.h"
#include "platform/textfile.h"
#include "tools/jwtable/dump.h"

namespace {

constexpr int kExitFailure = 1;  // FILE missing or unreadable, or no output possible
constexpr int kExitUsage = 2;

int Usage() {
    std::cerr << "usage: jwtable dump FILE\n";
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

int Dump(const char* file) {
    TJGdata jg;
    if (!jg.OpenTempFile(ArgText(file))) {
        std::cerr << "jwtable: cannot read " << file << '\n';
        return kExitFailure;
    }
    WriteDump(std::cout, jg);
    if (std::cout.flush()) return 0;
    std::cerr << "jwtable: cannot write the output\n";
    return kExitFailure;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 || std::string_view(argv[1]) != "dump") return Usage();
    std::ios::sync_with_stdio(false);
    return Dump(argv[2]);
}
