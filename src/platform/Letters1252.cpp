/*
 * Sorts bytes into classes, changes their case and compares texts without regard to it. Most
 * letters change case by adding or subtracting 0x20; the few that do not are paired by position in
 * two small tables. Comparison turns both sides to lower case byte by byte, so equality and order
 * follow from ToLower1252 alone.
 */
#include "platform/Letters1252.h"

// Letter case and classes of 1252 bytes by table, never through the C locale, so that word lists
// and settings names compare the same on every machine whatever its locale says.

#include <algorithm>

namespace platform {
namespace {

// Where char is signed, bytes from 0x80 up are negative and would fail the range tests and sort
// before ASCII.
unsigned char Byte(char c) { return static_cast<unsigned char>(c); }

// Upper-case letters whose lower-case form is not 0x20 above.
constexpr unsigned char kUpperSpecial[] = {0x8A, 0x8C, 0x8E, 0x9F};
// Paired by index with the table above, 0x8A with 0x9A and 0x9F with 0xFF, so the two must keep
// the same order and length.
constexpr unsigned char kLowerSpecial[] = {0x9A, 0x9C, 0x9E, 0xFF};

int SpecialIndex(const unsigned char (&table)[4], unsigned char b) {
    const auto* end = std::end(table);
    const auto* found = std::find(std::begin(table), end, b);
    return found == end ? -1 : static_cast<int>(found - std::begin(table));
}

}  // namespace

bool IsUpper1252(char c) {
    const unsigned char b = Byte(c);
    // 0xD7 is the multiplication sign, in the midst of the accented capitals.
    return (b >= 'A' && b <= 'Z') || (b >= 0xC0 && b <= 0xDE && b != 0xD7) || SpecialIndex(kUpperSpecial, b) >= 0;
}

bool IsLower1252(char c) {
    const unsigned char b = Byte(c);
    // 0xF7 is the division sign. The four single bytes at the end count as lower case although
    // ToUpper1252 leaves them unchanged.
    return (b >= 'a' && b <= 'z') || (b >= 0xDF && b != 0xF7) || SpecialIndex(kLowerSpecial, b) >= 0 || b == 0x83 ||
           b == 0xAA || b == 0xB5 || b == 0xBA;
}

bool IsLetter1252(char c) { return IsUpper1252(c) || IsLower1252(c); }

bool IsDigit1252(char c) { return c >= '0' && c <= '9'; }

int HexValue1252(char c) {
    constexpr int kFirstLetterDigit = 10;
    if (IsDigit1252(c)) return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + kFirstLetterDigit;
    if (c >= 'A' && c <= 'F') return c - 'A' + kFirstLetterDigit;
    return -1;
}

bool IsSpace1252(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

char ToUpper1252(char c) {
    const unsigned char b = Byte(c);
    // The range starts after 0xDF, since ß would otherwise become 0xBF, and stops before 0xFF,
    // whose capital comes from the table. For example, 0xE9 becomes 0xC9.
    if ((b >= 'a' && b <= 'z') || (b >= 0xE0 && b <= 0xFE && b != 0xF7)) return static_cast<char>(b - 0x20);
    const int special = SpecialIndex(kLowerSpecial, b);
    return special >= 0 ? static_cast<char>(kUpperSpecial[special]) : c;
}

char ToLower1252(char c) {
    const unsigned char b = Byte(c);
    if ((b >= 'A' && b <= 'Z') || (b >= 0xC0 && b <= 0xDE && b != 0xD7)) return static_cast<char>(b + 0x20);
    const int special = SpecialIndex(kUpperSpecial, b);
    return special >= 0 ? static_cast<char>(kLowerSpecial[special]) : c;
}

std::string ToUpper1252(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = ToUpper1252(c);
    return out;
}

std::string ToLower1252(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = ToLower1252(c);
    return out;
}

bool EqualsIgnoreCase1252(std::string_view a, std::string_view b) {
    return a.size() == b.size() && CompareIgnoreCase1252(a, b) == 0;
}

int CompareIgnoreCase1252(std::string_view a, std::string_view b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        // Folding to lower case puts '_' (0x5F) before every ASCII letter, though it lies after
        // the capitals in plain byte order.
        const int d = Byte(ToLower1252(a[i])) - Byte(ToLower1252(b[i]));
        if (d != 0) return d;
    }
    // With a common start the shorter text comes first: "AB" against "abc" gives -1.
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

}  // namespace platform
