#include "propview/MeasurementUnit.h"

// Lengths held in twips shown and read in the user's unit: formatted with at most five decimals and
// parsed from the leading number of a text, so that a length typed in any unit comes back as it was
// shown.

#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace {

constexpr std::array<double, kMeasurementUnitCount> kTwipsPerUnit = {20.0, 144.0, 1440.0, 1440.0 / 25.4,
                                                                     14400.0 / 25.4};

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

std::string_view SkipBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    return text;
}

// Reads as the C library's decimal conversion does, but whatever the process locale says: a decimal
// comma is no part of a number here.
double LeadingDouble(std::string_view text) {
    text = SkipBlanks(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    double value = 0.0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range) {
        // Too large or too small to hold: a negative exponent means too small.
        const std::string_view digits(text.data(), static_cast<std::size_t>(result.ptr - text.data()));
        const auto exponent = digits.find_first_of("eE");
        const bool tiny =
            exponent != std::string_view::npos && exponent + 1 < digits.size() && digits[exponent + 1] == '-';
        value = tiny ? 0.0 : std::numeric_limits<double>::infinity();
    } else if (result.ec != std::errc()) {
        return 0.0;
    }
    return negative ? -value : value;
}

int TruncateToInt(double value) {
    if (!(value > std::numeric_limits<int>::min())) return value != value ? 0 : std::numeric_limits<int>::min();
    if (value >= std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    return static_cast<int>(value);
}

}  // namespace

double TwipsPerUnit(MeasurementUnit unit) {
    return unit >= 0 && unit < kMeasurementUnitCount ? kTwipsPerUnit[static_cast<std::size_t>(unit)] : kTwipsPerUnit[0];
}

int MeasurementUnitNameId(MeasurementUnit unit) {
    return 280 + 10 * (unit >= 0 && unit < kMeasurementUnitCount ? unit : 0);
}

std::string FormatTwips(MeasurementUnit unit, int twips) {
    const double value = twips / TwipsPerUnit(unit);
    std::array<char, 64> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed, 5);
    std::string text(buffer.data(), result.ptr);
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

int ParseTwips(MeasurementUnit unit, std::string_view text) {
    double v = LeadingDouble(text.substr(0, 31));
    const double h = 1.0 / TwipsPerUnit(unit);
    v = v >= 0 ? v + h * 0.5 : v - h * 0.5;
    return TruncateToInt(v / h);
}

bool TextHoldsTwips(MeasurementUnit unit, std::string_view text, int twips) {
    std::string_view number = SkipBlanks(text);
    while (!number.empty() && IsBlank(number.back())) number.remove_suffix(1);
    if (!number.empty() && number.front() == '+') number.remove_prefix(1);
    double value = 0.0;
    const char* end = number.data() + number.size();
    const auto read = std::from_chars(number.data(), end, value, std::chars_format::fixed);
    return !number.empty() && read.ec == std::errc() && read.ptr == end && ParseTwips(unit, text) == twips;
}
