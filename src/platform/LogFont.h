#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// The system's logical font record, every field kept so that it round-trips exactly through
// documents, settings, dialogs and drawing, whatever the toolkit can render. Heights and widths
// are in the logical units of whoever holds the record; a negative height is a character height,
// a positive one a cell height. A new record is all zero, as stored records start.
struct LogFont {
    static constexpr std::size_t kFaceNameSize = 32;  // stored records hold 31 characters and a zero
    // The low bits of pitchAndFamily: 0 the default pitch, 1 fixed, 2 variable; the rest is the family.
    static constexpr std::uint8_t kPitchBits = 0x03;
    static constexpr std::uint8_t kFixedPitch = 1;
    static constexpr std::uint8_t kVariablePitch = 2;

    std::int32_t height = 0;
    std::int32_t width = 0;
    std::int32_t escapement = 0;
    std::int32_t orientation = 0;
    std::int32_t weight = 0;  // 0: the face's normal weight
    std::uint8_t italic = 0;
    std::uint8_t underline = 0;
    std::uint8_t strikeOut = 0;
    std::uint8_t charSet = 0;
    std::uint8_t outPrecision = 0;
    std::uint8_t clipPrecision = 0;
    std::uint8_t quality = 0;
    std::uint8_t pitchAndFamily = 0;
    std::string faceName;

    // Keeps at most 31 characters, as a stored record can.
    void SetFaceName(std::string_view name) { faceName = name.substr(0, kFaceNameSize - 1); }

    friend bool operator==(const LogFont&, const LogFont&) = default;
};

}  // namespace platform
