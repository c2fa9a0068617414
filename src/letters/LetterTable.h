#pragma once

#include <array>
#include <cstddef>

// Letters of Windows-1252 folded to unaccented capitals, so that lists sort and count by their
// letters alone, ignoring blanks, punctuation and accents.
// 0 for a byte that is no letter, otherwise the letter it stands for.
extern const std::array<unsigned char, 256> LetterTable;

// Negative, zero or positive as a sorts before, equal to or after b by letters only.
int CompareLettersOnly(const char* a, std::size_t lengthA, const char* b, std::size_t lengthB);

// Number of bytes in text that are letters.
std::size_t CountLetters(const char* text, std::size_t length);

bool IsLetterOrDigit(char c);
