#pragma once
// Screen colours packed as Windows packs them: red in bits 0-7, green 8-15,
// blue 16-23.
#include <cstdint>

namespace platform {

// Red + green * 256 + blue * 65536; parts outside 0 to 255 wrap around as
// 32-bit integers do.
constexpr int RGBColor(int r, int g, int b) {
    return static_cast<int>(static_cast<std::uint32_t>(r) + static_cast<std::uint32_t>(g) * 256u +
                            static_cast<std::uint32_t>(b) * 65536u);
}

}  // namespace platform
