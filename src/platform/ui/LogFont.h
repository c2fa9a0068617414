#pragma once
#include <cstdint>
#include <string>

namespace ui {

// The system's logical font record, every field kept so that it round-trips exactly.
struct LogFont {
    std::int32_t height = 0;        // logical units; negative = character height, positive = cell height
    std::int32_t width = 0;
    std::int32_t escapement = 0;
    std::int32_t orientation = 0;
    std::int32_t weight = 400;
    std::uint8_t italic = 0;
    std::uint8_t underline = 0;
    std::uint8_t strikeOut = 0;
    std::uint8_t charSet = 0;
    std::uint8_t outPrecision = 0;
    std::uint8_t clipPrecision = 0;
    std::uint8_t quality = 0;
    std::uint8_t pitchAndFamily = 0;
    std::string faceName;           // at most 31 characters

    friend bool operator==(const LogFont&, const LogFont&) = default;
};

}  // namespace ui
