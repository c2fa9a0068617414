/*
 * Checks that pane sizes saved as text scale to a new total, and that measured sizes written as
 * text read back unchanged.
 */
#include <gtest/gtest.h>

#include "wordsearch/QELPaneLayout.h"

// The first number is the total at saving time: 50 of 200 becomes 100 of 400. Equal shares round
// at their edges, so 301 in three puts the edges at 100 and 201 and the middle pane gets 101.
TEST(QELPaneLayout, SavedExtentsScaleAndAnythingElseSharesEqually) {
    const struct {
        const char* saved;
        int total, n, i, size;
    } cases[] = {
        {"", 300, 3, 0, 100},
        {"", 301, 3, 1, 101},
        {"", 301, 3, 2, 100},
        {"200,50,150", 400, 2, 0, 100},
        {"200,50,150", 400, 2, 1, 300},
        {"200,50", 400, 2, 1, 200},
        {"0,50,150", 400, 2, 0, 200},
        {"-5,50,150", 400, 2, 0, 200},
        {"200,-50,150", 400, 2, 0, 200},
        {"200,-50,150", 400, 2, 1, 300},
        {"x,50,150", 400, 2, 1, 200},
        {"3,1,2", 100, 2, 0, 33},
        {"200,1,3", 100, 2, 0, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QELPaneSize(c.saved, c.total, c.n, c.i), c.size) << c.saved << " pane " << c.i;
}

TEST(QELPaneLayout, TheSavedTextReadsBackAsItWasMeasured) {
    const std::string text = QELPanesText(410, {120, 90, 200});
    EXPECT_EQ(text, "410,120,90,200");
    EXPECT_EQ(QELPaneSize(text, 410, 3, 1), 90);
    EXPECT_EQ(QELPaneSize(text, 820, 3, 2), 400);
}
