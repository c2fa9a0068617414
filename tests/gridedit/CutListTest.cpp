// The names of many selected items as a title shows them: whole up to 80 characters, then one
// entry more at most, then "...".

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gridedit/CutList.h"

namespace {

std::string Xs(std::size_t count) { return std::string(count, 'x'); }

// What counts is the text so far plus the next separator. 77 x's, a blank and 2a make 80, and the
// next blank makes 81, so 3a turns into dots. With 76 x's the same sum is 80, which is not over
// the limit, so 3a still goes in whole and 4a becomes the dots.
TEST(CutList, TheSeparatorCountsTowardsTheLimitBeforeAnEntryIsCutToDots) {
    const struct {
        const char* name;
        std::vector<std::string> entries;
        const char* separator;
        std::string wanted;
    } cases[] = {
        {"no entries", {}, " ", ""},
        {"one entry", {"1a"}, " ", "1a"},
        {"short list whole", {"1a", "2d", "10a"}, " ", "1a 2d 10a"},
        {"80 before the blank: the blank makes 81", {Xs(77), "2a", "3a"}, " ", Xs(77) + " 2a ..."},
        {"79 before the blank: the blank makes 80", {Xs(76), "2a", "3a", "4a"}, " ", Xs(76) + " 2a 3a ..."},
        {"the last entry past the limit needs no dots", {Xs(79), "2a"}, " ", Xs(79) + " 2a"},
        {"a first entry past the limit stays whole", {Xs(90), "2a"}, " ", Xs(90) + " ..."},
        {"a two-character separator over the limit", {Xs(79), "b"}, "; ", Xs(79) + "; ..."},
        {"a two-character separator reaching 80", {Xs(78), "b", "c"}, "; ", Xs(78) + "; b; ..."},
    };
    // The case's name goes into the failure message, as the long rows of x are hard to tell apart.
    for (const auto& c : cases) EXPECT_EQ(CutList(c.entries, c.separator), c.wanted) << c.name;
}

}  // namespace
