/*
 * Exercises a store that keeps equal letter nodes once, in units of 32-bit words. A node is passed
 * in as a letter mask followed by its entries, and InternNode returns the index of an equal node
 * already in the unit, appends a new one, or gives -1 when the unit is too full. The tests watch
 * fill and BytesUsed to tell a node that was found from one that was appended.
 */
#include "fill/Farm.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

namespace {

// An entry while a node is built: the letter, the child's absolute index, the last flag.
std::uint32_t Entry(std::uint32_t letter, std::uint32_t child, bool last = false) {
    // The child index starts at bit 9, so the letter and the last flag must fit in the nine bits
    // below it.
    return letter | (child << 9) | (last ? Farm::kLastEntry : 0);
}

TEST(Farm, AFreshUnitHoldsOnlyTheTerminal) {
    Farm farm;
    EXPECT_EQ(farm.CurrentUnit().fill, 1u);
    EXPECT_EQ(farm.CurrentUnit().words[0], 0u);
    EXPECT_EQ(farm.BytesUsed(), 4);
}

TEST(Farm, TheSameNodeTwiceIsStoredOnce) {
    Farm farm;
    const std::array<std::uint32_t, 3> node{0b110, Entry(1, 0), Entry(2, 0, true)};
    const int first = farm.InternNode(node.data(), false);
    // Word 0 is the terminal, so the first node starts at 1. Its mask and two entries take words 1
    // to 3, which makes the fill 4 and the bytes used 16.
    EXPECT_EQ(first, 1);
    const std::uint32_t fill = farm.CurrentUnit().fill;
    EXPECT_EQ(fill, 4u);
    EXPECT_EQ(farm.InternNode(node.data(), false), first);
    EXPECT_EQ(farm.CurrentUnit().fill, fill);
    EXPECT_EQ(farm.BytesUsed(), 16);
}

TEST(Farm, ChildrenAreStoredAsDistancesBack) {
    Farm farm;
    const std::array<std::uint32_t, 2> leaf{0b1, Entry(0, 0, true)};
    const int child = farm.InternNode(leaf.data(), false);
    const std::array<std::uint32_t, 2> parent{0b10, Entry(1, static_cast<std::uint32_t>(child), true)};
    const int index = farm.InternNode(parent.data(), false);
    const std::uint32_t entry = farm.CurrentUnit().words[static_cast<std::size_t>(index) + 1];
    // The distance counts from the entry's own word, not from the start of its node: the leaf
    // takes words 1 and 2, the parent 3 and 4, so the entry in word 4 stores 4 - 1 = 3.
    EXPECT_EQ(static_cast<int>((static_cast<std::uint32_t>(index) + 1) - (entry >> 9)), child);
    EXPECT_EQ(entry & 0x1ff, 1u | Farm::kLastEntry);
    // The leaf's entry points at the terminal, word 0.
    EXPECT_EQ(
        static_cast<std::uint32_t>(child) + 1 - (farm.CurrentUnit().words[static_cast<std::size_t>(child) + 1] >> 9),
        0u);
}

// Enough nodes that the table grows several times, each found again at its new place.
TEST(Farm, AmongThousandsOfNodesEachIsFoundAgainAsTheTableGrows) {
    Farm farm;
    constexpr int kNodes = 3 * static_cast<int>(Farm::kFirstTableSize);
    std::vector<std::array<std::uint32_t, 3>> nodes;
    std::vector<int> indexes;
    for (int n = 0; n < kNodes; ++n) {
        // Node n points at node n / 2, which is already stored. Two neighbours can share that
        // child, as 2 and 3 do, but n % 7 in the second entry then differs, so no two nodes are
        // equal.
        const auto child = static_cast<std::uint32_t>(indexes.empty() ? 0 : indexes[static_cast<std::size_t>(n) / 2]);
        nodes.push_back({0b11, Entry(0, child), Entry(1, static_cast<std::uint32_t>(n) % 7, true)});
        indexes.push_back(farm.InternNode(nodes.back().data(), false));
    }
    const std::uint32_t fill = farm.CurrentUnit().fill;
    for (std::size_t n = 0; n < nodes.size(); ++n) EXPECT_EQ(farm.InternNode(nodes[n].data(), false), indexes[n]);
    EXPECT_EQ(farm.CurrentUnit().fill, fill);
}

TEST(Farm, NodesDifferingOnlyInMaskOrInWideLettersAreDistinct) {
    Farm farm;
    const std::array<std::uint32_t, 2> a{0b1, Entry(0, 0, true)};
    const std::array<std::uint32_t, 2> b{0b10, Entry(0, 0, true)};
    EXPECT_NE(farm.InternNode(a.data(), false), farm.InternNode(b.data(), false));
    // With every mask bit set only the letters tell nodes apart.
    const std::array<std::uint32_t, 2> wide1{0xffffffffu, Entry(40, 0, true)};
    const std::array<std::uint32_t, 2> wide2{0xffffffffu, Entry(41, 0, true)};
    EXPECT_NE(farm.InternNode(wide1.data(), true), farm.InternNode(wide2.data(), true));
}

TEST(Farm, AFullUnitRejectsEveryNewNodeButStillFindsItsOwn) {
    Farm farm;
    const std::array<std::uint32_t, 2> known{0b1, Entry(0, 0, true)};
    const int index = farm.InternNode(known.data(), false);
    // Setting the fill by hand saves storing enough nodes to get there. One word past Full() a new
    // node is refused, while at exactly Full() it is still accepted.
    farm.CurrentUnit().fill = farm.CurrentUnit().Full() + 1;
    const std::array<std::uint32_t, 2> small{0b10, Entry(1, 0, true)};
    EXPECT_EQ(farm.InternNode(small.data(), false), -1);
    EXPECT_EQ(farm.InternNode(known.data(), false), index);
    farm.CurrentUnit().fill = farm.CurrentUnit().Full();
    EXPECT_GE(farm.InternNode(small.data(), false), 0);
}

// The first unit is small; a word list that does not fit it goes to a full one, and only a word
// list that does not fit an empty full one fits none.
TEST(Farm, OnlyAnEmptyUnitOfTheFullSizeIsFresh) {
    Farm farm;
    EXPECT_EQ(farm.CurrentUnit().size, Farm::kFirstUnitWords);
    EXPECT_FALSE(farm.Fresh());
    farm.Reset();
    EXPECT_EQ(farm.CurrentUnit().size, Farm::kUnitWords);
    EXPECT_TRUE(farm.Fresh());
    const std::array<std::uint32_t, 2> node{0b1, Entry(0, 0, true)};
    farm.InternNode(node.data(), false);
    EXPECT_FALSE(farm.Fresh());
}

TEST(Farm, ResetStartsANewUnitAndForgetsTheOldNodes) {
    Farm farm;
    const std::array<std::uint32_t, 2> node{0b1, Entry(0, 0, true)};
    farm.InternNode(node.data(), false);
    farm.Reset();
    EXPECT_EQ(farm.UnitCount(), 2);
    EXPECT_EQ(farm.InternNode(node.data(), false), 1);
    // Both units count, each with the terminal and a two-word node. This also shows that the node
    // was stored anew: the index is 1 either way, but a node found from the old unit would leave
    // only 16 bytes.
    EXPECT_EQ(farm.BytesUsed(), 4 * 3 + 4 * 3);
}

}  // namespace
