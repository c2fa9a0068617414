#pragma once
#include <string>
#include <string_view>

// The unit in which lengths (held in twips) are shown: 0 points, 1 tenths of inches, 2 inches,
// 3 millimetres, 4 centimetres.
using MeasurementUnit = int;

inline constexpr int kMeasurementUnitCount = 5;

// Twips in one unit; units outside 0 to 4 count as points.
double TwipsPerUnit(MeasurementUnit unit);

// String-table id of the unit's name (280 "Points" ... 320 "Centimetres").
int MeasurementUnitNameId(MeasurementUnit unit);

// The length in the unit with at most five decimals, trailing zeros and a bare point removed.
std::string FormatTwips(MeasurementUnit unit, int twips);

// The number at the start of the text (at most its first 31 characters) as twips, rounded half away
// from zero; 0 when the text does not start with a number.
int ParseTwips(MeasurementUnit unit, std::string_view text);

// Whether the text is a number alone, blanks around it allowed, that reads as the twips: a length
// typed that the twips hold as it was typed.
bool TextHoldsTwips(MeasurementUnit unit, std::string_view text, int twips);
