#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The system's text is Windows-1252 bytes; the desktop speaks UTF-8. These convert at that border.
// The five bytes that 1252 leaves unassigned (0x81, 0x8D, 0x8F, 0x90, 0x9D) stand for the C1 code
// points of the same number, so every byte survives a round trip.

// The Unicode code point of one 1252 byte.
char32_t UnicodeOf1252(unsigned char byte);

// The 1252 byte of a code point, or -1 when code page 1252 has none.
int Cp1252Of(char32_t codePoint);

std::string Utf8From1252(std::string_view text);

// Whether the bytes are UTF-8 throughout; the empty text is.
bool IsValidUtf8(std::string_view text);

// What stands for a character that 1252 cannot hold, unless the caller gives its own.
inline constexpr char kLostCharacter = '?';

// Characters that 1252 cannot hold, and bytes that are not valid UTF-8, become `replacement`.
std::string Cp1252FromUtf8(std::string_view text, char replacement = kLostCharacter);

// Text read from outside the system (imported clues, word lists, kill files, mapping files,
// reference tables) may be 1252 or Unicode. A byte-order mark decides (UTF-8, UTF-16 either way);
// without one, text that is valid UTF-8 and not plain ASCII is UTF-8; anything else is 1252, as
// the files the system itself writes are.
enum class TextEncoding { Cp1252, Utf8, Utf16LittleEndian, Utf16BigEndian };

TextEncoding DetectTextEncoding(std::string_view bytes);

// Outside text in the system's 1252, without its byte-order mark.
struct TextIn1252 {
    std::string text;
    TextEncoding encoding = TextEncoding::Cp1252;
    bool byteOrderMark = false;  // the file began with one
    // The lines (from 1, counted at line feeds, or at every line break where asked) that held
    // characters 1252 cannot hold, or bytes that were not valid in the file's encoding; each such
    // character became the replacement.
    std::vector<int> linesWithLostCharacters;
};

// How a reader ends its lines, which numbers the lines that lost characters: at line feeds (a
// carriage return before one is part of its line), or at every line break (a line feed, a
// carriage return, or the two together), as the documents' reader does.
enum class LineEnds { LineFeeds, AnyBreak };

TextIn1252 TextFromOutside(std::string_view bytes, char replacement = kLostCharacter,
                           LineEnds ends = LineEnds::LineFeeds);

// 1252 text as a file in the encoding, for writing back a file read from outside as it was; the
// UTF-16 encodings always begin with their mark, UTF-8 when byteOrderMark says so. Every 1252
// character has its code point, so nothing is lost.
std::string TextToOutside(std::string_view text, TextEncoding encoding, bool byteOrderMark);

}  // namespace platform
