/*
 * Checks the conversion between twips, the integer unit in which lengths are held, and the text
 * shown for them in five units. Formatting, parsing and the question whether a typed text still
 * stands for a held length are each run over a table of cases.
 */
#include <gtest/gtest.h>

#include "propview/MeasurementUnit.h"

namespace {

enum Unit : int { Points = 0, Tenths = 1, Inches = 2, Millimetres = 3, Centimetres = 4 };

struct Shown {
    int unit;
    int twips;
    const char* text;
};

class ShowingLengths : public ::testing::TestWithParam<Shown> {};

TEST_P(ShowingLengths, ShowsAtMostFiveDecimalsWithoutTrailingZeros) {
    EXPECT_EQ(FormatTwips(GetParam().unit, GetParam().twips), GetParam().text);
}

// For example, 567 twips are 567 * 25.4 / 1440 = 10.00125 mm, which needs all five decimals, while
// 100 twips give 1.763888... and are rounded to 1.76389.
INSTANTIATE_TEST_SUITE_P(Units, ShowingLengths,
                         ::testing::Values(Shown{Millimetres, 567, "10.00125"}, Shown{Inches, 2160, "1.5"},
                                           Shown{Inches, 1440, "1"}, Shown{Inches, 0, "0"},
                                           Shown{Millimetres, 100, "1.76389"}, Shown{Points, 1, "0.05"},
                                           Shown{Tenths, 288, "2"}, Shown{Centimetres, -1134, "-2.00025"}));

struct Read {
    int unit;
    const char* text;
    int twips;
};

class ReadingLengths : public ::testing::TestWithParam<Read> {};

TEST_P(ReadingLengths, RoundsHalfAwayFromZeroAndStopsAtTheFirstStrangeCharacter) {
    EXPECT_EQ(ParseTwips(GetParam().unit, GetParam().text), GetParam().twips);
}

// "2,5" stops at the comma and reads as 2 cm, 1133.86 or 1134 twips. -0.04 points are -0.8 twips
// and round to -1, but -0.01 points are -0.2 and give 0. Numbers too large for an int end at its
// limits.
INSTANTIATE_TEST_SUITE_P(Units, ReadingLengths,
                         ::testing::Values(Read{Millimetres, "10", 567}, Read{Inches, "1.5", 2160},
                                           Read{Points, "-0.01", 0}, Read{Points, "-0.04", -1},
                                           Read{Centimetres, "2,5", 1134}, Read{Inches, "  +2", 2880},
                                           Read{Inches, "abc", 0}, Read{Inches, "", 0}, Read{Tenths, "1e1", 1440},
                                           Read{Inches, "1e400", 2147483647}, Read{Inches, "1e-400", 0},
                                           Read{Inches, "-1e400", -2147483647 - 1}));

TEST(ReadingLengths, IgnoresCharactersBeyondTheThirtyFirst) {
    // Thirty blanks leave room for one more character, so only the "1" is read: 1 point is 20
    // twips. With 31 blanks no digit is left to read.
    const std::string text = std::string(30, ' ') + "12";
    EXPECT_EQ(ParseTwips(Points, text), 20);
    EXPECT_EQ(ParseTwips(Points, std::string(31, ' ') + "12"), 0);
}

// A length typed stays as typed only while it is a number alone that reads as the length held.
TEST(ReadingLengths, ATextHoldsALengthOnlyAsANumberAloneThatReadsAsIt) {
    // 12 mm are 680.3 twips, so both "12" and "11.99444" read as 680 and hold it. "2,5" does read
    // as 1134, but the text after the number rules it out.
    const struct {
        MeasurementUnit unit;
        const char* text;
        int twips;
        bool holds;
    } cases[] = {
        {Millimetres, "12", 680, true},
        {Millimetres, " 12 ", 680, true},
        {Millimetres, "11.99444", 680, true},
        {Millimetres, "12", 567, false},
        {Millimetres, "12mm", 680, false},
        {Points, "*", 0, false},
        {Points, "", 0, false},
        {Points, "-0.01", 0, true},
        {Inches, "+1.5", 2160, true},
        {Centimetres, "2,5", 1134, false},
    };
    for (const auto& c : cases) EXPECT_EQ(TextHoldsTwips(c.unit, c.text, c.twips), c.holds) << c.text << " " << c.twips;
}

TEST(MeasurementUnits, NamesAreStringsTwoHundredEightyToThreeHundredTwenty) {
    // The ids go up in tens from 280, so unit 4 gives 280 + 4 * 10 = 320.
    EXPECT_EQ(MeasurementUnitNameId(Points), 280);
    EXPECT_EQ(MeasurementUnitNameId(Centimetres), 320);
    EXPECT_DOUBLE_EQ(TwipsPerUnit(Millimetres), 1440.0 / 25.4);
}

}  // namespace
