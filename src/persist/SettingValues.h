#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/LogFont.h"
#include "platform/ui/Colour.h"

// A colour value as settings and documents hold it: red in the low byte, then green, then blue.
using Colour = ui::Colour;

// A bounded integer setting: a profile default and a document override that wins while set.
class GridDimension {
public:
    GridDimension(int defaultValue, int minimum, int limit, int scaledMinimum);

    // Replaces the bounds without clamping; the next setter re-establishes them.
    void SetRange(int minimum, int limit, int scaledMinimum);

    int Get() const { return overridden_ ? override_ : default_; }
    // Get() / divisor rounded half away from zero; a result of 0 becomes the scaled minimum
    // with the value's sign.
    int GetScaled(double divisor) const;

    void SetDefault(int value);
    int GetDefault() const { return default_; }
    void SetOverride(int value);
    void AdjustOverride(int delta);
    bool IsOverridden() const { return overridden_; }
    // Switching the override on starts it from the default, so the value shown does not change.
    void SetOverridden(bool overridden);
    int GetMinimum() const { return minimum_; }
    int GetLimit() const { return limit_; }  // exclusive
    // Makes the override the user's default and drops the override.
    void CommitOverride();
    void Clamp();

private:
    int minimum_;
    int limit_;
    int scaledMinimum_;
    int default_;
    int override_ = 0;
    bool overridden_ = false;
};

// A setting with a profile default and a document override, which wins while it is set.
template <class Value>
class OverridableSetting {
public:
    Value Get() const { return overridden_ ? override_ : default_; }
    void SetDefault(const Value& value) { default_ = value; }
    void SetOverride(const Value& value) {
        override_ = value;
        overridden_ = true;
    }
    bool IsOverridden() const { return overridden_; }
    // Switching the override on starts it from the default, so the value seen does not change.
    void SetOverridden(bool overridden) {
        if (overridden && !overridden_) override_ = default_;
        overridden_ = overridden;
    }
    // Saving as the user's default: the override becomes the default.
    void CommitOverride() {
        if (!overridden_) return;
        default_ = override_;
        overridden_ = false;
    }

private:
    Value default_{};
    Value override_{};
    bool overridden_ = false;
};

// A colour setting; a new one is black with no override.
class ColourWindows : public OverridableSetting<Colour> {};

// The value of font settings and of cell and light fonts: a text colour and a logical font.
struct FontRecord {
    Colour textColour = 0;
    platform::LogFont font;

    bool operator==(const FontRecord&) const = default;
};

// A font setting with a profile default and a document override.
class FontWindows : public OverridableSetting<FontRecord> {
public:
    FontRecord GetScaled(double xDivisor, double yDivisor) const;
};

// Width / xDivisor and height / yDivisor, each rounded half away from zero.
void ScaleFontRecord(FontRecord& font, double xDivisor, double yDivisor);

// The comma-separated fields of a setting text, read one after another. Empty fields between
// commas are skipped.
class CommaTokens {
public:
    explicit CommaTokens(std::string_view text) : rest_(text) {}
    std::optional<std::string_view> NextToken();

private:
    std::string_view rest_;
};

// The decimal integer at the start of the text: leading blanks and a sign allowed, reading stops
// at the first other character; 0 when there are no digits. Values beyond 32 bits are held at
// the limits.
int ParseLeadingInt(std::string_view text);

// The next field as a decimal integer: leading blanks and a sign allowed, reading stops at the
// first other character; 0 when no field is left. Values beyond 32 bits are held at the limits.
int NextTokenInt(CommaTokens& tokens);

// "red,green,blue" in decimal.
std::string FormatColour(Colour colour);
// Missing numbers count as 0; each number gives its low eight bits.
void ParseColour(std::string_view text, Colour& colour);

// "r,g,b,height,width,escapement,orientation,weight,italic,underline,strikeOut,charSet,
// outPrecision,clipPrecision,quality,pitchAndFamily,face".
std::string FormatFontRecord(const FontRecord& font);
// Starts from an empty record; missing numbers read as 0, a missing face name leaves it empty.
void ParseFontRecord(std::string_view text, FontRecord& font);
