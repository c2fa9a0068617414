/*
 * Resolves an RTF control word in one hash step and one string comparison. LookUpRtfKeyword hashes
 * the word, takes a candidate from the index filled at the first lookup, and confirms it against
 * RtfKeywordTable. The number it returns is both a table row and an RtfKeyword value, so table and
 * enum have to change together. SpecialCharForKeyword gives the byte for those keywords that stand
 * for a character.
 */
#include "richtext/RtfDialect.h"

// The RTF control words the reader knows, in a fixed order, with a hash index built once, so that a
// control word is found without comparing it against the whole table.

static_assert(KwFirstDestination == 44 && KwRightDoubleQuote == 43 && KwBackslash == 33);

const std::array<std::string_view, RtfKeywordCount> RtfKeywordTable = {
    "b",        "strike",  "ul",       "ulnone",   "i",       "plain",   "deff",       "f",         "fs",
    "cf",       "fonttbl", "colortbl", "bin",      "par",     "page",    "line",       "ql",        "qc",
    "qr",       "fi",      "li",       "ri",       "tx",      "tqc",     "tqr",        "pard",      "sect",
    "cols",     "colsx",   "column",   "sbknone",  "sbkpage", "sbkcol",  "\\",         "{",         "}",
    "tab",      "emdash",  "endash",   "bullet",   "lquote",  "rquote",  "ldblquote",  "rdblquote", "author",
    "buptim",   "comment", "creatim",  "doccomm",  "footer",  "footerf", "footerl",    "footerr",   "footnote",
    "ftncn",    "ftnsep",  "ftnsepc",  "header",   "headerf", "headerl", "headerr",    "info",      "keywords",
    "operator", "pict",    "printim",  "private1", "revtim",  "rxe",     "stylesheet", "subject",   "tc",
    "title",    "txe",     "xe",       "*",
};

const std::array<SpecialChar, 11> SpecialCharTable = {{
    {9920, KwTab, 0x09},
    {9930, KwEmDash, 0x97},
    {9940, KwEnDash, 0x96},
    {9950, KwBullet, 0x95},
    {9960, KwLeftQuote, 0x91},
    {9970, KwRightQuote, 0x92},
    {9980, KwLeftDoubleQuote, 0x93},
    {9990, KwRightDoubleQuote, 0x94},
    {10000, KwNone, 0xA9},
    {11220, KwNone, 0x27},
    {11230, KwNone, 0x22},
}};

// Characters are mixed in as signed bytes, so the slot does not depend on whether plain char is
// signed. For "fs", 102 shifted left by 3 is 816, xor 115 is 835, and 835 mod 521 gives slot 314.
int RtfKeywordHash(std::string_view word) {
    std::uint32_t h = 0;
    for (char c : word)
        h = (h << 3) ^ static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<signed char>(c)));
    return static_cast<int>(h % RtfKeywordSlots);
}

RtfKeywordIndexTable BuildRtfKeywordIndex() {
    RtfKeywordIndexTable index;
    index.fill(KwNone);
    // Of two table words with the same slot only the later could be found, so a new word needs a
    // slot of its own.
    for (int k = 0; k < RtfKeywordCount; ++k)
        index[static_cast<std::size_t>(RtfKeywordHash(RtfKeywordTable[static_cast<std::size_t>(k)]))] =
            static_cast<std::uint8_t>(k);
    return index;
}

const RtfKeywordIndexTable& RtfKeywordIndex() {
    static const RtfKeywordIndexTable index = BuildRtfKeywordIndex();
    return index;
}

int LookUpRtfKeyword(std::string_view word) {
    const int k = RtfKeywordIndex()[static_cast<std::size_t>(RtfKeywordHash(word))];
    // An unknown word can land on a used slot, hence the comparison; the range test keeps KwNone,
    // the mark of an empty slot, from indexing past the table.
    if (k < RtfKeywordCount && RtfKeywordTable[static_cast<std::size_t>(k)] == word) return k;
    return KwNone;
}

unsigned char SpecialCharForKeyword(int keyword) {
    for (const SpecialChar& row : SpecialCharTable)
        if (row.Keyword == keyword) return row.Byte;
    return 0;
}
