#include "tools/jwtable/draw.h"

#include <charconv>
#include <cmath>
#include <string>
#include <vector>


namespace {

constexpr int kDefaultTextKind = 3;

std::optional<double> ParseCoordinate(std::string_view text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace

std::optional<TDrawWords> ParseDrawWords(std::span<char* const> words) {
    if (words.empty()) return std::nullopt;
    TDrawWords parsed;
    parsed.sheet = words[0];
    for (std::size_t i = 1; i < words.size(); ++i) {
        const std::string_view word = words[i];
        const char** option = word == "--at" ? &parsed.at : word == "--range" ? &parsed.range : nullptr;
        if (option) {
            if (*option || i + 1 == words.size()) return std::nullopt;
            *option = words[++i];
        } else if (!parsed.exchange) {
            parsed.exchange = words[i];
        } else if (!parsed.out) {
            parsed.out = words[i];
        } else {
            return std::nullopt;
        }
    }
    if (!parsed.at) return std::nullopt;
    if (parsed.out && parsed.out == std::string_view("-")) parsed.out = nullptr;
    return parsed;
}

std::optional<TDrawPoint> ParseDrawPoint(std::string_view text) {
    const std::size_t comma = text.find(',');
    if (comma == std::string_view::npos) return std::nullopt;
    const std::optional<double> x = ParseCoordinate(text.substr(0, comma));
    const std::optional<double> y = ParseCoordinate(text.substr(comma + 1));
    if (!x || !y) return std::nullopt;
    return TDrawPoint{*x, *y};
}

void UseDefaultWriteState(TJGdata& jg) {
    jg.LGrpScale.fill(1);
    jg.CurMjs = kDefaultTextKind;
}
