#include "platform/CodePage.h"

// The border between the system's 1252 text and the desktop's Unicode: UTF-8 and UTF-16 decoding by
// hand, so that a damaged byte from outside becomes a replacement character and never a failure,
// and the guess of which encoding an outside file was written in.

#include <algorithm>
#include <array>
#include <cstdint>

namespace platform {
namespace {

// Code points of 0x80-0x9F; the rest of the page equals Latin-1.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// The lead bytes of multi-byte UTF-8 sequences: which bits mark them, how many bytes follow and
// the smallest code point that may use that many (anything below is an overlong form).
struct LeadByte {
    unsigned char mask;
    unsigned char marker;
    int following;
    std::int32_t smallest;
};
constexpr LeadByte kLeadBytes[] = {{0xE0, 0xC0, 1, 0x80}, {0xF0, 0xE0, 2, 0x800}, {0xF8, 0xF0, 3, 0x10000}};

// Decodes one UTF-8 sequence at text[pos]; advances pos. Returns -1 for a malformed sequence
// (overlong forms, surrogates and values above U+10FFFF included), consuming one byte.
std::int32_t DecodeUtf8(std::string_view text, std::size_t& pos) {
    const auto lead = static_cast<unsigned char>(text[pos++]);
    if (lead < 0x80) return lead;
    for (const LeadByte& kind : kLeadBytes) {
        if ((lead & kind.mask) != kind.marker) continue;
        std::int32_t cp = lead & static_cast<unsigned char>(~kind.mask);
        std::size_t next = pos;
        for (int i = 0; i < kind.following; ++i, ++next) {
            if (next >= text.size() || (static_cast<unsigned char>(text[next]) & 0xC0) != 0x80) return -1;
            cp = (cp << 6) | (static_cast<unsigned char>(text[next]) & 0x3F);
        }
        if (cp < kind.smallest || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return -1;
        pos = next;
        return cp;
    }
    return -1;
}

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LittleMark = "\xFF\xFE";
constexpr std::string_view kUtf16BigMark = "\xFE\xFF";
constexpr std::int32_t kLineFeed = '\n';
constexpr std::int32_t kCarriageReturn = '\r';
constexpr std::int32_t kFirstHighSurrogate = 0xD800;
constexpr std::int32_t kFirstLowSurrogate = 0xDC00;
constexpr std::int32_t kPastLowSurrogates = 0xE000;
constexpr std::int32_t kFirstSupplementary = 0x10000;
constexpr int kSurrogateBits = 10;
constexpr int kByteBits = 8;

// The UTF-16 unit at text[at], or -1 when only one byte is left.
std::int32_t Utf16UnitAt(std::string_view text, std::size_t at, bool bigEndian) {
    if (at + 1 >= text.size()) return -1;
    const auto first = static_cast<unsigned char>(text[at]);
    const auto second = static_cast<unsigned char>(text[at + 1]);
    return bigEndian ? (first << kByteBits | second) : (second << kByteBits | first);
}

// Decodes one code point at text[pos] (a unit, or a surrogate pair); advances pos. Returns -1 for
// an unpaired surrogate or a lone last byte.
std::int32_t DecodeUtf16(std::string_view text, std::size_t& pos, bool bigEndian) {
    const std::int32_t unit = Utf16UnitAt(text, pos, bigEndian);
    if (unit < 0) {
        pos = text.size();
        return -1;
    }
    pos += 2;
    if (unit < kFirstHighSurrogate || unit >= kPastLowSurrogates) return unit;
    const std::int32_t low = Utf16UnitAt(text, pos, bigEndian);
    if (unit >= kFirstLowSurrogate || low < kFirstLowSurrogate || low >= kPastLowSurrogates) return -1;
    pos += 2;
    return kFirstSupplementary + ((unit - kFirstHighSurrogate) << kSurrogateBits) + (low - kFirstLowSurrogate);
}

}  // namespace

bool IsValidUtf8(std::string_view text) {
    for (std::size_t pos = 0; pos < text.size();) {
        if (DecodeUtf8(text, pos) < 0) return false;
    }
    return true;
}

char32_t UnicodeOf1252(unsigned char byte) {
    return byte >= 0x80 && byte < 0xA0 ? kHighControls[byte - 0x80] : char32_t{byte};
}

int Cp1252Of(char32_t codePoint) {
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint < 0x100)) return static_cast<int>(codePoint);
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] == codePoint) return static_cast<int>(0x80 + i);
    }
    return -1;
}

std::string Utf8From1252(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) AppendUtf8(out, UnicodeOf1252(static_cast<unsigned char>(c)));
    return out;
}

std::string Cp1252FromUtf8(std::string_view text, char replacement) {
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::int32_t cp = DecodeUtf8(text, pos);
        const int byte = cp < 0 ? -1 : Cp1252Of(static_cast<char32_t>(cp));
        out += byte < 0 ? replacement : static_cast<char>(byte);
    }
    return out;
}

TextEncoding DetectTextEncoding(std::string_view bytes) {
    if (bytes.starts_with(kUtf8Mark)) return TextEncoding::Utf8;
    if (bytes.starts_with(kUtf16LittleMark)) return TextEncoding::Utf16LittleEndian;
    if (bytes.starts_with(kUtf16BigMark)) return TextEncoding::Utf16BigEndian;
    const bool ascii =
        std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    return !ascii && IsValidUtf8(bytes) ? TextEncoding::Utf8 : TextEncoding::Cp1252;
}

TextIn1252 TextFromOutside(std::string_view bytes, char replacement, LineEnds ends) {
    TextIn1252 result;
    result.encoding = DetectTextEncoding(bytes);
    if (result.encoding == TextEncoding::Cp1252) {
        result.text = bytes;
        return result;
    }
    const bool utf8 = result.encoding == TextEncoding::Utf8;
    const bool bigEndian = result.encoding == TextEncoding::Utf16BigEndian;
    result.byteOrderMark = !utf8 || bytes.starts_with(kUtf8Mark);
    std::size_t pos = bytes.starts_with(kUtf8Mark) ? kUtf8Mark.size() : utf8 ? 0 : kUtf16LittleMark.size();
    result.text.reserve(bytes.size());
    const bool anyBreak = ends == LineEnds::AnyBreak;
    int line = 1;
    std::int32_t previous = 0;
    while (pos < bytes.size()) {
        const std::int32_t cp = utf8 ? DecodeUtf8(bytes, pos) : DecodeUtf16(bytes, pos, bigEndian);
        const int byte = cp < 0 ? -1 : Cp1252Of(static_cast<char32_t>(cp));
        if (byte < 0 && (result.linesWithLostCharacters.empty() || result.linesWithLostCharacters.back() != line))
            result.linesWithLostCharacters.push_back(line);
        result.text += byte < 0 ? replacement : static_cast<char>(byte);
        // A line feed after a carriage return ends the line the return already ended.
        if (cp == kLineFeed ? !(anyBreak && previous == kCarriageReturn) : anyBreak && cp == kCarriageReturn) ++line;
        previous = cp;
    }
    return result;
}

std::string TextToOutside(std::string_view text, TextEncoding encoding, bool byteOrderMark) {
    switch (encoding) {
        case TextEncoding::Cp1252:
            return std::string(text);
        case TextEncoding::Utf8:
            return std::string(byteOrderMark ? kUtf8Mark : "") + Utf8From1252(text);
        case TextEncoding::Utf16LittleEndian:
        case TextEncoding::Utf16BigEndian:
            break;
    }
    const bool bigEndian = encoding == TextEncoding::Utf16BigEndian;
    std::string out(bigEndian ? kUtf16BigMark : kUtf16LittleMark);
    out.reserve(out.size() + 2 * text.size());
    for (const char c : text) {
        // Every 1252 character lies in the Basic Multilingual Plane: one unit each.
        const char32_t unit = UnicodeOf1252(static_cast<unsigned char>(c));
        const char high = static_cast<char>(unit >> 8);
        const char low = static_cast<char>(unit & 0xFF);
        out += bigEndian ? high : low;
        out += bigEndian ? low : high;
    }
    return out;
}

}  // namespace platform
