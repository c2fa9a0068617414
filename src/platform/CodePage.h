#pragma once
#include <string>
#include <string_view>

namespace platform {

// The system's text is Windows-1252 bytes; the desktop speaks UTF-8. These convert at that border.
// The five bytes that 1252 leaves unassigned (0x81, 0x8D, 0x8F, 0x90, 0x9D) stand for the C1 code
// points of the same number, so every byte survives a round trip.

// The Unicode code point of one 1252 byte.
char32_t UnicodeOf1252(unsigned char byte);

// The 1252 byte of a code point, or -1 when code page 1252 has none.
int Cp1252Of(char32_t codePoint);

std::string Utf8From1252(std::string_view text);

// Characters that 1252 cannot hold, and bytes that are not valid UTF-8, become `replacement`.
std::string Cp1252FromUtf8(std::string_view text, char replacement = '?');

}  // namespace platform
