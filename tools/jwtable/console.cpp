#include "tools/jwtable/console.h"

#include <algorithm>
#include <iostream>
#include <optional>
#include <span>

#include "jww/JwwGaibu.h"
#include "platform/textfile.h"
#include "xlsx/safe_write.h"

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

int WriteAnswer(const TJGdata& jg, const char* output) {
    const std::size_t queued = std::min(static_cast<std::size_t>(std::max(jg.t_MemN, 0)), jg.t_Mem.size());
    const std::string answer =
        platform::EncodeTextFile(std::span<const Text>(jg.t_Mem.data(), queued),
                                 jg.MojiCode ? platform::TextEncoding::Utf8 : platform::TextEncoding::Ansi);
    if (!output) {
        std::cout << answer;
        return Flushed();
    }
    if (const std::optional<Text> reason = WriteBytesSafely(ArgText(output), answer)) return CannotWrite(output, *reason);
    return 0;
}
