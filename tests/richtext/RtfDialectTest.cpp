/*
 * Checks the keyword table of the RTF reader and the hash that finds words in it. Lookup relies on
 * no two keywords sharing a hash value, so adding a keyword can break it even when the table
 * itself looks right.
 */
#include "richtext/RtfDialect.h"

#include <gtest/gtest.h>

#include <set>

TEST(RtfDialect, EveryKeywordHasASlotOfItsOwn) {
    std::set<int> slots;
    // A set drops duplicates, so a size equal to the keyword count proves that no two hashes
    // collide.
    for (std::string_view word : RtfKeywordTable) slots.insert(RtfKeywordHash(word));
    EXPECT_EQ(slots.size(), static_cast<std::size_t>(RtfKeywordCount));
    for (int k = 0; k < RtfKeywordCount; ++k)
        EXPECT_EQ(LookUpRtfKeyword(RtfKeywordTable[static_cast<std::size_t>(k)]), k)
            << RtfKeywordTable[static_cast<std::size_t>(k)];
}

TEST(RtfDialect, LookUpIsExact) {
    const struct {
        const char* word;
        int keyword;
    } cases[] = {
        {"b", KwBold},
        {"B", KwNone},
        {"par", KwPar},
        {"pa", KwNone},
        {"pard", KwParagraphDefaults},
        {"*", KwStarDestination},
        {"\\", KwBackslash},
        {"~", KwNone},
        {"u", KwNone},
        {"stylesheet", 69},
        {"", KwNone},
    };
    for (const auto& c : cases) EXPECT_EQ(LookUpRtfKeyword(c.word), c.keyword) << c.word;
}

TEST(RtfDialect, HashTakesBytesAsSigned) {
    EXPECT_EQ(RtfKeywordHash("a"), 97);
    // 0xE9 as a signed byte is -23, which sets every high bit of the 32-bit hash.
    EXPECT_EQ(RtfKeywordHash("\xE9"), static_cast<int>(static_cast<std::uint32_t>(-23) % 521));
}

TEST(RtfDialect, SpecialCharacters) {
    EXPECT_EQ(SpecialCharForKeyword(KwTab), 0x09);
    EXPECT_EQ(SpecialCharForKeyword(KwEmDash), 0x97);
    EXPECT_EQ(SpecialCharForKeyword(KwRightDoubleQuote), 0x94);
    // Zero means that the keyword stands for no character.
    EXPECT_EQ(SpecialCharForKeyword(KwBold), 0);
}
