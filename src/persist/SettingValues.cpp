/*
 * Keeps bounded integer settings within their range, scales them and fonts by a divisor, and turns
 * colours, fonts and numbers into comma-separated text and back. SetDefault, SetOverride and
 * AdjustOverride store the new value first and then let Clamp apply the bounds. Parsing runs
 * through one CommaTokens object whose remaining text shrinks with each field read, so the order
 * of the reads is the format itself. FormatFontRecord and ParseFontRecord must therefore keep the
 * same field order.
 */
#include "persist/SettingValues.h"

// The settings that carry a user default and a document override, and the comma-separated texts in
// which colours, fonts and numbers are stored. Scaling rounds half away from zero and never lets a
// set size shrink to nothing.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>

#include "platform/Letters1252.h"

namespace {

// Rounds half away from zero, holding results beyond the int range at its limits.
long long RoundHalfAway(double value) {
    // Half is added away from zero and trunc later drops the fraction: 2.5 becomes 3.0 and gives
    // 3, -2.5 gives -3. A NaN fails both comparisons and becomes 0.
    const double rounded = value > 0 ? value + 0.5 : (value < 0 ? value - 0.5 : 0.0);
    if (std::isnan(rounded)) return 0;
    constexpr double kMax = std::numeric_limits<int>::max();
    constexpr double kMin = std::numeric_limits<int>::min();
    // The clamp must come before the cast, because converting a double that the integer type
    // cannot hold is undefined; an infinite quotient ends at a limit here.
    return static_cast<long long>(std::clamp(std::trunc(rounded), kMin, kMax));
}

std::uint8_t LowByte(int value) { return static_cast<std::uint8_t>(value & 0xff); }

}  // namespace

GridDimension::GridDimension(int defaultValue, int minimum, int limit, int scaledMinimum)
    : minimum_(minimum), limit_(limit), scaledMinimum_(scaledMinimum), default_(defaultValue) {
    Clamp();
}

void GridDimension::SetRange(int minimum, int limit, int scaledMinimum) {
    minimum_ = minimum;
    limit_ = limit;
    scaledMinimum_ = scaledMinimum;
}

// The sign is taken from the unrounded quotient, since a rounded 0 has lost it: 3 / 10 gives
// scaledMinimum_, -3 / 10 gives -scaledMinimum_. Any other rounded result is returned as it is.
int GridDimension::GetScaled(double divisor) const {
    const double q = Get() / divisor;
    const auto r = RoundHalfAway(q);
    if (q >= 0) return r > 0 ? static_cast<int>(r) : scaledMinimum_;
    return r < 0 ? static_cast<int>(r) : -scaledMinimum_;
}

void GridDimension::SetDefault(int value) {
    default_ = value;
    Clamp();
}

void GridDimension::SetOverride(int value) {
    override_ = value;
    overridden_ = true;
    Clamp();
}

void GridDimension::AdjustOverride(int delta) {
    // The sum is formed in 64 bits so that a large delta cannot overflow int. With no override, a
    // default of 10 and a delta of 3 give an override of 13, and the default stays 10.
    const long long base = overridden_ ? override_ : default_;
    const long long wanted = base + delta;
    override_ = static_cast<int>(
        std::clamp<long long>(wanted, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    overridden_ = true;
    Clamp();
}

void GridDimension::SetOverridden(bool overridden) {
    // The old flag is tested before it is replaced; without that test, switching on an override
    // already in force would overwrite it with the default.
    if (overridden && !overridden_) override_ = default_;
    overridden_ = overridden;
}

void GridDimension::CommitOverride() {
    if (!overridden_) return;
    default_ = override_;
    overridden_ = false;
}

// The limit is exclusive, so with a limit of 10 a value of 10 becomes 9. An override that is off
// can be skipped, because each way of switching it on assigns it first.
void GridDimension::Clamp() {
    const auto clampOne = [this](int& value) {
        if (value < minimum_) value = minimum_;
        if (value >= limit_) value = limit_ - 1;
    };
    clampOne(default_);
    if (overridden_) clampOne(override_);
}

FontRecord FontWindows::GetScaled(double xDivisor, double yDivisor) const {
    // Works on a copy, so the stored font keeps its unscaled size.
    FontRecord font = Get();
    ScaleFontRecord(font, xDivisor, yDivisor);
    return font;
}

void ScaleFontRecord(FontRecord& font, double xDivisor, double yDivisor) {
    font.font.width = static_cast<std::int32_t>(RoundHalfAway(font.font.width / xDivisor));
    font.font.height = static_cast<std::int32_t>(RoundHalfAway(font.font.height / yDivisor));
}

// For "255,,8" the calls return "255", "8" and then nothing; an empty field does not hold its
// place. Tokens are views into the caller's text, which must outlive them.
std::optional<std::string_view> CommaTokens::NextToken() {
    const std::size_t start = rest_.find_first_not_of(',');
    if (start == std::string_view::npos) {
        rest_ = {};
        return std::nullopt;
    }
    rest_.remove_prefix(start);
    // Without another comma find returns npos, the largest size, so min picks the end of the text.
    const std::size_t end = std::min(rest_.find(','), rest_.size());
    const std::string_view token = rest_.substr(0, end);
    rest_.remove_prefix(end);
    return token;
}

int ParseLeadingInt(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && platform::IsSpace1252(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    long long value = 0;
    // The cap keeps value * 10 far from overflow however many digits follow, yet lies beyond the
    // int range, so the final clamp still yields the limit.
    constexpr long long kCap = 1LL << 32;
    for (; i < text.size() && platform::IsDigit1252(text[i]); ++i) value = std::min(value * 10 + (text[i] - '0'), kCap);
    if (negative) value = -value;
    return static_cast<int>(
        std::clamp<long long>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

int NextTokenInt(CommaTokens& tokens) {
    const auto token = tokens.NextToken();
    return token ? ParseLeadingInt(*token) : 0;
}

std::string FormatColour(Colour colour) {
    return std::to_string(ui::RedOf(colour)) + ',' + std::to_string(ui::GreenOf(colour)) + ',' +
           std::to_string(ui::BlueOf(colour));
}

namespace {

Colour NextColour(CommaTokens& tokens) {
    // Separate statements fix the reading order, which C++ leaves open for function arguments.
    const int red = NextTokenInt(tokens);
    const int green = NextTokenInt(tokens);
    const int blue = NextTokenInt(tokens);
    return ui::Rgb(LowByte(red), LowByte(green), LowByte(blue));
}

}  // namespace

void ParseColour(std::string_view text, Colour& colour) {
    CommaTokens tokens(text);
    colour = NextColour(tokens);
}

std::string FormatFontRecord(const FontRecord& record) {
    const platform::LogFont& f = record.font;
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, "%s,%d,%d,%d,%d,%d,%u,%u,%u,%u,%u,%u,%u,%u,",
                  FormatColour(record.textColour).c_str(), f.height, f.width, f.escapement, f.orientation, f.weight,
                  unsigned{f.italic}, unsigned{f.underline}, unsigned{f.strikeOut}, unsigned{f.charSet},
                  unsigned{f.outPrecision}, unsigned{f.clipPrecision}, unsigned{f.quality}, unsigned{f.pitchAndFamily});
    // The face name is joined outside the buffer, so its length cannot cut it short.
    return buffer + f.faceName;
}

void ParseFontRecord(std::string_view text, FontRecord& record) {
    record = FontRecord{};
    CommaTokens tokens(text);
    record.textColour = NextColour(tokens);
    platform::LogFont& f = record.font;
    // Height comes before width here, as in FormatFontRecord.
    for (std::int32_t* field : {&f.height, &f.width, &f.escapement, &f.orientation, &f.weight}) {
        *field = NextTokenInt(tokens);
    }
    for (std::uint8_t* field : {&f.italic, &f.underline, &f.strikeOut, &f.charSet, &f.outPrecision, &f.clipPrecision,
                                &f.quality, &f.pitchAndFamily}) {
        *field = LowByte(NextTokenInt(tokens));
    }
    if (const auto face = tokens.NextToken()) f.SetFaceName(*face);
}
