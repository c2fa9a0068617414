#include "letters/LetterTable.h"

// The fold of every 1252 byte to its plain capital, worked out once at compile time from a short
// list of accented ranges, so that sorting and counting by letters costs a table lookup per byte.

namespace {

struct Fold {
    unsigned char first;
    unsigned char last;
    unsigned char letter;
};

// Accented and other letters of code page 1252 beyond ASCII, and the letter each stands for.
constexpr Fold kFolds[] = {
    {0xC0, 0xC5, 'A'},  {0xE0, 0xE5, 'A'}, {0xC6, 0xC6, 0xC6}, {0xE6, 0xE6, 0xC6}, {0xC7, 0xC7, 'C'},
    {0xE7, 0xE7, 'C'},  {0xC8, 0xCB, 'E'}, {0xE8, 0xEB, 'E'},  {0xCC, 0xCF, 'I'},  {0xEC, 0xEF, 'I'},
    {0xD0, 0xD0, 'D'},  {0xF0, 0xF0, 'D'}, {0xD1, 0xD1, 'N'},  {0xF1, 0xF1, 'N'},  {0xD2, 0xD6, 'O'},
    {0xD8, 0xD8, 'O'},  {0xF2, 0xF6, 'O'}, {0xF8, 0xF8, 'O'},  {0xD9, 0xDC, 'U'},  {0xF9, 0xFC, 'U'},
    {0xDD, 0xDD, 'Y'},  {0xFD, 0xFD, 'Y'}, {0xFF, 0xFF, 'Y'},  {0xDE, 0xDE, 0xDE}, {0xFE, 0xFE, 0xDE},
    {0xDF, 0xDF, 0xDF}, {0x8A, 0x8A, 'S'}, {0x9A, 0x9A, 'S'},  {0x8C, 0x8C, 0x8C}, {0x9C, 0x9C, 0x8C},
    {0x9F, 0x9F, 'Y'},
};

constexpr std::array<unsigned char, 256> BuildTable() {
    std::array<unsigned char, 256> table{};
    for (int c = 'A'; c <= 'Z'; ++c) {
        table[c] = static_cast<unsigned char>(c);
        table[c - 'A' + 'a'] = static_cast<unsigned char>(c);
    }
    for (const Fold& fold : kFolds) {
        for (int c = fold.first; c <= fold.last; ++c) table[c] = fold.letter;
    }
    return table;
}

unsigned char Entry(char c) { return LetterTable[static_cast<unsigned char>(c)]; }

}  // namespace

const std::array<unsigned char, 256> LetterTable = BuildTable();

int CompareLettersOnly(const char* a, std::size_t lengthA, const char* b, std::size_t lengthB) {
    std::size_t i = 0;
    std::size_t j = 0;
    for (;;) {
        while (i < lengthA && Entry(a[i]) == 0) ++i;
        while (j < lengthB && Entry(b[j]) == 0) ++j;
        if (i == lengthA || j == lengthB) break;
        if (Entry(a[i]) != Entry(b[j])) return int(Entry(a[i])) - int(Entry(b[j]));
        ++i;
        ++j;
    }
    if (i < lengthA) return 1;
    return j < lengthB ? -1 : 0;
}

std::size_t CountLetters(const char* text, std::size_t length) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < length; ++i) count += Entry(text[i]) != 0;
    return count;
}

bool IsLetterOrDigit(char c) { return Entry(c) != 0 || (c >= '0' && c <= '9'); }
