#include "tools/jwtable/console.h"

#include <iostream>

#include "platform/textfile.h"

Text ArgText(const char* arg) {
#ifdef _WIN32
    return platform::AnsiToText(arg);
#else
    return platform::Utf8ToText(arg);
#endif
}

std::string ConsoleText(const Text& text) {
#ifdef _WIN32
    return platform::TextToAnsi(text);
#else
    return platform::TextToUtf8(text);
#endif
}

int CannotRead(std::string_view file, const Text& reason) {
    std::cerr << "jwtable: cannot read " << file << ": " << ConsoleText(reason) << '\n';
    return kExitFailure;
}

int CannotWrite(std::string_view output, const Text& reason) {
    std::cerr << "jwtable: cannot write " << output << ": " << ConsoleText(reason) << '\n';
    return kExitFailure;
}

int Flushed() {
    if (std::cout.flush()) return 0;
    std::cerr << "jwtable: cannot write the output\n";
    return kExitFailure;
}
