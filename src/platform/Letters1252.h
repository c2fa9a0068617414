#pragma once
#include <string>
#include <string_view>

namespace platform {

// Letter case and character classes of code page 1252 text, independent of the C locale.
// Letters are the ASCII ones, the accented Latin-1 letters, Š š Œ œ Ž ž Ÿ ƒ and ª µ º.

bool IsLetter1252(char c);
bool IsUpper1252(char c);
bool IsLower1252(char c);
bool IsDigit1252(char c);  // '0'-'9' only
// The value of a hexadecimal digit ('0'-'9', 'a'-'f', 'A'-'F'), or -1 for any other byte.
int HexValue1252(char c);
bool IsSpace1252(char c);  // blank, tab, line feed, vertical tab, form feed, carriage return

// The other case of a letter that has one (ß, µ, ƒ, ª and º have none); other bytes unchanged.
char ToUpper1252(char c);
char ToLower1252(char c);
std::string ToUpper1252(std::string_view text);
std::string ToLower1252(std::string_view text);

bool EqualsIgnoreCase1252(std::string_view a, std::string_view b);
// Byte order of the lower-case forms: negative, zero or positive.
int CompareIgnoreCase1252(std::string_view a, std::string_view b);

}  // namespace platform
