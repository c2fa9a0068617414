/*
 * Moves appearance and model values between three places: the stored settings, the view and grid
 * in memory, and the name=value lines of a document. Loading starts each value from a built-in,
 * lets a stored one replace it and sets the result as the user's default. The save methods go the
 * other way: they commit overrides to defaults first and then write the values now in force. The
 * profile writers emit only what a document, light or cell sets itself, apart from the word-search
 * values, and the readers turn such lines back into overrides. Both directions share
 * AppearanceNames, so a name has to match in settings and documents alike.
 */
#include "document/GridViewProfileWindows.h"

#include <array>
#include <ostream>

#include "dictionary/PatternVariables.h"
#include "document/Grid.h"
#include "document/NativeFormat.h"
#include "persist/FileUtilities.h"
#include "platform/SystemQueries.h"
#include "wordsearch/QELViewProfileWindows.h"

// Where a grid view's appearance and the document's model values are kept between sessions: the
// user's saved defaults with their built-in ranges, and the profile lines a document carries for
// its grid, lights and cells. Window and headless views share it, so both read documents alike.

namespace {
// The widest range a setting gets, with the same bounds that the GridViewAppearance constructor
// starts from.
constexpr int kFull = -1000000000;
constexpr int kFullLimit = 1000000000;

// One row of the table below, found by AppearanceSetting value, so rows have to keep the enum's
// order from PaperSize to UnitType. Lengths of paper and margins are in layout units: the
// PaperWidth default 3108960 divided by 365760 is 8.5 inches.
struct DimensionRule {
    int value;
    int minimum;
    int limit;
    int scaledMinimum;
};
// Built-in defaults and ranges of the 44 integer settings; the unit types depend on the locale.
constexpr std::array<DimensionRule, GridViewAppearance::DimensionCount> kDimensions{{
    {1, kFull, kFullLimit, 1},
    {1, kFull, kFullLimit, 1},
    {3108960, kFull, kFullLimit, 1},
    {4023360, kFull, kFullLimit, 1},
    {365760, 0, kFullLimit, 0},
    {365760, 0, kFullLimit, 0},
    {365760, 0, kFullLimit, 0},
    {365760, 0, kFullLimit, 0},
    {0, kFull, kFullLimit, 1},
    {0, kFull, kFullLimit, 1},
    {0, kFull, kFullLimit, 1},
    {0, kFull, kFullLimit, 1},
    {0, kFull, kFullLimit, 1},
    {0, kFull, kFullLimit, 1},
    {100, 25, 251, 1},
    {0, 0, 5, 1},
    {1, kFull, kFullLimit, 1},
    {1, kFull, kFullLimit, 1},
    {500, 20, 20000, 1},
    {500, 20, 20000, 1},
    {60, 0, kFullLimit, 1},
    {60, 0, kFullLimit, 1},
    {20, 0, kFullLimit, 1},
    {20, 0, kFullLimit, 1},
    {30, 0, kFullLimit, 1},
    {30, 0, kFullLimit, 1},
    {0, 0, kFullLimit, 0},
    {0, 0, kFullLimit, 0},
    {40, kFull, kFullLimit, 0},
    {20, kFull, kFullLimit, 0},
    {30, kFull, kFullLimit, 0},
    {70, kFull, kFullLimit, 0},
    {0, kFull, kFullLimit, 0},
    {1440, kFull, kFullLimit, 0},
    {0, 0, 2, 1},
    {0, 0, 2, 1},
    {1, 0, 3, 1},
    {-2147483647 - 1, kFull, kFullLimit, 1},
    {-2147483647 - 1, kFull, kFullLimit, 1},
    {1, 0, 2, 1},
    {100, 25, 251, 1},
    {1, 0, 3, 1},
    {1, kFull, kFullLimit, 1},
    {0, 0, 5, 1},
}};
// Indexed by GridSetting, so each number has to stay at the position of its setting.
constexpr std::array<int, GridSettingCount> kModelDefaults{10, 0, 0, 1, 0, 1, 1, 10, 0, 0, 0, 1, 0, 0, 0, 2};
// In enum order from EditingCursorColor to WindowBackgroundColor; entry 0 belongs to
// EditingCursorColor.
constexpr std::array<Colour, GridViewAppearance::ViewColourCount> kViewColours{
    ui::Rgb(255, 0, 0), ui::Rgb(0, 0, 255), ui::Rgb(255, 0, 0),     ui::Rgb(255, 0, 0),
    ui::Rgb(0, 0, 255), ui::Rgb(0, 255, 0), ui::Rgb(128, 128, 128),
};
// Fallback texts that LoadValues hands to ReadFont for the number and text fonts.
const char* const kNumberFont = "0,0,0,-165,0,0,0,400,0,0,0,0,3,2,1,34,Arial";
const char* const kTextFont = "0,0,0,-285,0,0,0,400,0,0,0,0,3,2,1,34,Arial";
// The last page and layout setting, itself included: both SaveLayoutSettings and the layout mode
// of ReadProfileLine use it as an inclusive end.
constexpr int kLayoutSettingsEnd = SmartQuotes;

// A tenth of a millimetre in layout units (1/365760 inch), rounded.
int LayoutUnits(int tenthsOfMillimetre) { return static_cast<int>(tenthsOfMillimetre * 365760.0 / 254 + 0.5); }

// Matches a line against the appearance names as the native format matches its keywords.
int MatchName(const std::string& line, std::string* value) {
    std::string_view found;
    int index = 0;
    // The position that MatchKeyword reports is not needed here. Callers take a negative id as no
    // match and otherwise use it directly as an AppearanceSetting.
    const int id = MatchKeyword(AppearanceNames.data(), AppearanceSettingCount, line, &found, &index);
    *value = std::string(found);
    return id;
}

// Turns a tag position into its setting: 0 gives GridTableStartTags and 14 gives AnswerTags.
int TagSetting(int tag) { return GridTableStartTags + tag; }
}  // namespace

// CellWidth, for instance, is stored as "AppearanceCellWidth". An index outside the table throws.
std::string AppearanceValueName(int index) { return std::string("Appearance") + AppearanceNames.at(index); }

std::string ModelValueName(int index) { return std::string("Model") + NativeKeywords.at(index); }

GridViewProfileWindows::GridViewProfileWindows(Grid* grid, GridViewAppearance* view, QELViewProfileWindows* wordSearch,
                                               Placements placements)
    : grid_(grid), view_(view), wordSearch_(wordSearch), placements_(placements) {
    // Loading writes into the grid and the view, so both have to be ready for use before this
    // object is built. The word-search pointer is only stored at this point.
    Load();
}

void GridViewProfileWindows::Load() {
    // Values come first because LoadPlacement tests the main placement that LoadValues has just
    // read.
    LoadValues();
    if (placements_ == Placements::Kept) LoadPlacement();
}

void GridViewProfileWindows::LoadValues() {
    const Persist key(Persist::kRead);
    LoadDimensions(key, platform::LocaleUsesUsUnits());
    // The colour is set to the built-in value before each read, so a setting that is not stored
    // yields that value and not the colour read before it.
    Colour colour = ui::Rgb(0, 0, 0);
    key.ReadColour(AppearanceValueName(ForegroundColor), colour);
    view_->foreground.SetDefault(colour);
    colour = ui::Rgb(255, 255, 255);
    key.ReadColour(AppearanceValueName(BackgroundColor), colour);
    view_->background.SetDefault(colour);
    FontRecord font;
    key.ReadFont(AppearanceValueName(NumberFont), kNumberFont, font);
    view_->numberFont.SetDefault(font);
    key.ReadFont(AppearanceValueName(TextFont), kTextFont, font);
    view_->textFont.SetDefault(font);
    // Model values belong to the document, so their defaults go to the grid and not to the view.
    for (int index = 0; index < GridSettingCount; ++index) {
        int value = kModelDefaults[index];
        key.ReadDword(ModelValueName(index), value);
        grid_->SetSettingDefault(index, value);
    }
    std::string text;
    if (placements_ == Placements::Kept && key.ReadString("MainPosition", text))
        view_->mainPlacement = ParsePlacement(text);
    for (int index = 0; index < GridViewAppearance::ViewColourCount; ++index) {
        colour = kViewColours[index];
        key.ReadColour(AppearanceValueName(EditingCursorColor + index), colour);
        view_->viewColours[index].SetDefault(colour);
    }
    // A tag without a stored value gets no default here, which lets TagText go on to the built-in
    // text.
    for (int tag = 0; tag < GridViewAppearance::TagCount; ++tag)
        if (key.ReadString(AppearanceValueName(TagSetting(tag)), text)) view_->tagDefaults[tag] = text;
}

// Later sources replace earlier ones: the table's value, then the default printer's paper, then
// the locale's unit type, and last the user's stored value.
void GridViewProfileWindows::LoadDimensions(const Persist& key, bool usUnits) {
    const std::optional<platform::PrinterPaper> paper = platform::DefaultPrinterPaper();
    for (int index = 0; index < GridViewAppearance::DimensionCount; ++index) {
        const DimensionRule& rule = kDimensions[index];
        GridDimension& dimension = view_->Dimension(index);
        // The range is set before the default, so the default arrives when the setting's real
        // limits are already in place.
        dimension.SetRange(rule.minimum, rule.limit, rule.scaledMinimum);
        int value = rule.value;
        // The printer flags which paper fields it fills in. A field without its flag is ignored
        // and the table's value stays.
        if (paper && index == PaperSize && (paper->fields & platform::PrinterPaper::kPaperSize))
            value = paper->paperSize;
        if (paper && index == PaperOrientation && (paper->fields & platform::PrinterPaper::kOrientation))
            value = paper->orientation;
        // Printer sizes come in tenths of a millimetre: 2100 becomes 2100 * 365760 / 254 = 3024000
        // layout units.
        if (paper && index == PaperWidth && (paper->fields & platform::PrinterPaper::kPaperWidth))
            value = LayoutUnits(paper->paperWidth);
        if (paper && index == PaperHeight && (paper->fields & platform::PrinterPaper::kPaperLength))
            value = LayoutUnits(paper->paperLength);
        // The two unit settings use different numbers for the same locale: 2 or 4 for the layout,
        // 0 or 3 for the grid.
        if (index == LayoutUnitType) value = usUnits ? 2 : 4;
        if (index == UnitType) value = usUnits ? 0 : 3;
        key.ReadDword(AppearanceValueName(index), value);
        dimension.SetDefault(value);
    }
}

void GridViewProfileWindows::LoadPlacement() {
    WindowPlacement& placement = view_->mainPlacement;
    // A placement that shows on a monitor is kept, and the stored places of the other two windows
    // then stay as they are too.
    if (platform::IsPlacementOnMonitor({placement.left, placement.top, placement.width, placement.height})) return;
    const platform::ScreenArea work = platform::MonitorWorkAreas().front();
    placement.left = work.left;
    placement.top = work.top;
    // Multiplying before dividing keeps the integer rounding small. A work area of 1920 by 1040
    // gives a main window of 1152 by 975.
    placement.width = work.width * 3 / 5;
    placement.height = work.height * 15 / 16;
    Persist key(Persist::kWrite);
    // Both side windows get the same place, using the width the main window leaves: 1920 - 1152 =
    // 768 in the example above. Only these two are written here; the new main placement stays in
    // the view until SaveMainPosition is called.
    const std::string side = FormatPlacement({0, placement.width, 0, work.width - placement.width, placement.height});
    key.WriteString("QELPosition", side);
    key.WriteString("RunningPosition", side);
}

// Both ends are included. Every setting in the range is written, whether or not the document
// overrode it.
void GridViewProfileWindows::SaveDimensions(int first, int last) {
    Persist key(Persist::kWrite);
    for (int index = first; index <= last; ++index) {
        // Commits first, so the value written below is also the default held in memory.
        view_->Dimension(index).CommitOverride();
        key.WriteDword(AppearanceValueName(index), view_->Dimension(index).Get());
    }
}

// Writes whatever the grid reports now and commits nothing, so callers commit the settings in the
// grid beforehand.
void GridViewProfileWindows::SaveModelValues(std::initializer_list<int> indexes) {
    Persist key(Persist::kWrite);
    for (int index : indexes)
        key.WriteDword(ModelValueName(index), grid_->SettingValue(static_cast<GridSetting>(index)));
}

void GridViewProfileWindows::SaveColoursAndFonts() {
    {
        // The inner block ends this key's life before SaveModelValue opens a write key of its own.
        Persist key(Persist::kWrite);
        view_->foreground.CommitOverride();
        view_->background.CommitOverride();
        view_->numberFont.CommitOverride();
        view_->textFont.CommitOverride();
        key.WriteColour(AppearanceValueName(ForegroundColor), view_->foreground.Get());
        key.WriteColour(AppearanceValueName(BackgroundColor), view_->background.Get());
        key.WriteFont(AppearanceValueName(NumberFont), view_->numberFont.Get());
        key.WriteFont(AppearanceValueName(TextFont), view_->textFont.Get());
    }
    // The block hole setting is a model value, but it is saved as part of the colour group.
    SaveModelValue(static_cast<int>(GridSetting::BlockHole));
}

// Covers the settings from CellWidth up to and including GridAlignment; TextOffsetX and
// TextOffsetY come after it and are not in the group.
void GridViewProfileWindows::SaveGridDimensions() { SaveDimensions(CellWidth, GridAlignment); }

void GridViewProfileWindows::SaveMainPosition(const WindowPlacement& frame) {
    Persist key(Persist::kWrite);
    key.WriteString("MainPosition", FormatPlacement(frame));
}

// The grid commits its own numbering overrides, then the two values it reports are written.
void GridViewProfileWindows::SaveNumbering() {
    grid_->CommitNumberingSettings();
    SaveModelValues({static_cast<int>(GridSetting::NumbersOff), static_cast<int>(GridSetting::NumbersTopLeft)});
}

void GridViewProfileWindows::SaveChecking() {
    // The same order as in SaveNumbering: commit in the grid, then write.
    grid_->CommitCheckingSettings();
    SaveModelValues({static_cast<int>(GridSetting::CheckingType), static_cast<int>(GridSetting::SymmetryType),
                     static_cast<int>(GridSetting::DirectionUnnormalised)});
}

void GridViewProfileWindows::SaveViewSettings() {
    // SaveDimensions opens and closes its own key, so the one below is opened only after it
    // returns. ZoomMode to UnitType are the last five integer settings.
    SaveDimensions(ZoomMode, UnitType);
    Persist key(Persist::kWrite);
    for (int index = 0; index < GridViewAppearance::ViewColourCount; ++index) {
        view_->viewColours[index].CommitOverride();
        key.WriteColour(AppearanceValueName(EditingCursorColor + index), view_->viewColours[index].Get());
    }
}

void GridViewProfileWindows::SaveLayoutSettings() { SaveDimensions(LayoutZoomFactor, kLayoutSettingsEnd); }

void GridViewProfileWindows::SaveFillingModel() {
    grid_->CommitFillingSettings();
    // The first eight GridSetting positions are the filling settings. A change to the enum's order
    // has to be carried over to this list.
    SaveModelValues({0, 1, 2, 3, 4, 5, 6, 7});
}

// Saves a single model value, where the index is a GridSetting position.
void GridViewProfileWindows::SaveModelValue(int index) {
    grid_->CommitSetting(index);
    SaveModelValues({index});
}

// Without a document override there is nothing to save, and the stored default is left alone.
void GridViewProfileWindows::SaveHtmlTag(int index) {
    MaybeText& override = view_->tagOverrides.at(index);
    if (!override) return;
    view_->tagDefaults[index] = std::move(override);
    // Moving from an optional leaves it engaged, so it has to be reset; otherwise TagText would go
    // on returning the moved-from text instead of the new default.
    override.reset();
    Persist key(Persist::kWrite);
    key.WriteString(AppearanceValueName(TagSetting(index)), *view_->tagDefaults[index]);
}

void GridViewProfileWindows::WriteProfile(std::ostream& out, NativeWriteMode mode) const {
    // The basic mode starts at CellWidth and so skips the 18 page and layout settings before it.
    // Values without an override are left out, so the reader's own defaults apply to them.
    for (int index = mode == WriteBasic ? CellWidth : 0; index < GridViewAppearance::DimensionCount; ++index)
        if (view_->dimensions[index].IsOverridden())
            out << AppearanceNames[index] << '=' << view_->dimensions[index].Get() << '\n';
    const auto colour = [&](int index, const ColourWindows& value) {
        if (value.IsOverridden()) out << AppearanceNames[index] << '=' << FormatColour(value.Get()) << '\n';
    };
    const auto font = [&](int index, const FontWindows& value) {
        if (value.IsOverridden()) out << AppearanceNames[index] << '=' << FormatFontRecord(value.Get()) << '\n';
    };
    colour(ForegroundColor, view_->foreground);
    colour(BackgroundColor, view_->background);
    font(NumberFont, view_->numberFont);
    font(TextFont, view_->textFont);
    for (int index = 0; index < GridViewAppearance::ViewColourCount; ++index)
        colour(EditingCursorColor + index, view_->viewColours[index]);
    for (int tag = 0; tag < GridViewAppearance::TagCount; ++tag) {
        // Past this test TagText returns the override, even an empty one, which is written as a
        // name with nothing after the equals sign.
        if (!view_->tagOverrides[tag]) continue;
        // Further lines of a tag text go on lines of their own that add to the value, so a line
        // break in a tag never reads back as a key of its own.
        const std::string text = NormaliseLineBreaks(view_->TagText(tag));
        const char* name = AppearanceNames[TagSetting(tag)];
        std::size_t start = 0;
        // A text of "a", CR LF, "b" becomes "ClueTags=a" and "ClueTags+=b". Start is 0 only for
        // the first piece, which therefore gets the plain equals sign, even when the text opens
        // with a line break and that piece is empty.
        for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
            out << name << (start == 0 ? "=" : "+=") << text.substr(start, end - start) << '\n';
        out << name << (start == 0 ? "=" : "+=") << text.substr(start) << '\n';
    }
    // The word-search values have no override state, so complete mode writes them whatever they
    // hold.
    if (mode != WriteComplete) return;
    out << "ExpansionAt=" << wordSearch_->expansionAt << "\nExpansionHash=" << wordSearch_->expansionHash
        << "\nVariablesExclusive=" << (PatternVariablesExclusive ? 1 : 0)
        << "\nIgnoreUnusedPunctuation=" << (wordSearch_->ignoreUnusedPunctuation ? 1 : 0) << '\n';
}

// Writes a line only for what the light sets itself. The literal names have to equal those in
// AppearanceNames, since ReadLightProfileLine matches against that table.
void GridViewProfileWindows::WriteLightProfile(std::ostream& out, const Light* light) const {
    if (light->BackgroundColour()) out << "BackgroundColor=" << FormatColour(*light->BackgroundColour()) << '\n';
    if (light->HighlightColour()) out << "HighlightColor=" << FormatColour(*light->HighlightColour()) << '\n';
    if (light->TextFont()) out << "TextFont=" << FormatFontRecord(*light->TextFont()) << '\n';
}

// As for lights, with the foreground colour added. The names are the same ones the grid uses, so
// only the section a line stands in tells whose value it is.
void GridViewProfileWindows::WriteCellProfile(std::ostream& out, const Cell* cell) const {
    if (cell->BackgroundColour()) out << "BackgroundColor=" << FormatColour(*cell->BackgroundColour()) << '\n';
    if (cell->HighlightColour()) out << "HighlightColor=" << FormatColour(*cell->HighlightColour()) << '\n';
    if (cell->ForegroundColour()) out << "ForegroundColor=" << FormatColour(*cell->ForegroundColour()) << '\n';
    if (cell->TextFont()) out << "TextFont=" << FormatFontRecord(*cell->TextFont()) << '\n';
}

bool GridViewProfileWindows::ReadProfileLine(const std::string& line, NativeReadMode mode) {
    std::string value;
    const int index = MatchName(line, &value);
    if (mode == ReadLayout) {
        // A template only fills gaps: an override already present wins over the template's line.
        if (index >= 0 && index <= kLayoutSettingsEnd && !view_->dimensions[index].IsOverridden())
            view_->dimensions[index].SetOverride(ParseLeadingInt(value));
        // Layout mode reports every line as taken, including those it did not match or use.
        return true;
    }
    // Continuation lines are handled before the matched index is looked at, so they reach their
    // tag whatever MatchName made of them.
    for (int tag = 0; tag < GridViewAppearance::TagCount; ++tag) {
        const std::string continued = std::string(AppearanceNames[TagSetting(tag)]) + "+=";
        if (!line.starts_with(continued)) continue;
        MaybeText& text = view_->tagOverrides[tag];
        // Adds a line break only if there is a text to continue: "a" followed by "+=b" gives "a",
        // CR LF, "b", which restores what WriteProfile split. Without an earlier line the text
        // starts with this piece.
        text = (text ? *text + "\r\n" : std::string()) + line.substr(continued.size());
        return true;
    }
    // HighlightColor and Selected have names in the table but no value at grid level, so they are
    // refused like unknown lines.
    if (index < 0 || index == HighlightColor || index == Selected) return false;
    if (index < GridViewAppearance::DimensionCount) {
        // In complete mode a later line replaces an earlier override, unlike in layout mode.
        view_->dimensions[index].SetOverride(ParseLeadingInt(value));
    } else if (index == ForegroundColor || index == BackgroundColor ||
               (index >= EditingCursorColor && index <= WindowBackgroundColor)) {
        Colour colour = 0;
        ParseColour(value, colour);
        (index == ForegroundColor   ? view_->foreground
         : index == BackgroundColor ? view_->background
                                    : view_->viewColours[index - EditingCursorColor])
            .SetOverride(colour);
    } else if (index == NumberFont || index == TextFont) {
        FontRecord font;
        ParseFontRecord(value, font);
        (index == NumberFont ? view_->numberFont : view_->textFont).SetOverride(font);
    } else if (index == ExpansionAt || index == ExpansionHash) {
        (index == ExpansionAt ? wordSearch_->expansionAt : wordSearch_->expansionHash) = value;
    } else if (index == VariablesExclusive) {
        // Only the first character counts: "0" switches it off, while an empty value or any other
        // start switches it on.
        PatternVariablesExclusive = value.empty() || value[0] != '0';
    } else if (index == IgnoreUnusedPunctuation) {
        wordSearch_->ignoreUnusedPunctuation = ParseLeadingInt(value) != 0;
    } else {
        // The branches above use up every other setting, so only the 15 tags remain. A setting
        // added to the enum needs a branch of its own, or it would index the tags wrongly. A plain
        // equals line replaces the whole text, and continuation lines then extend it.
        view_->tagOverrides[index - GridTableStartTags] = value;
    }
    return true;
}

// Takes the three names that WriteLightProfile writes. Any other name gives false and leaves the
// light unchanged.
bool GridViewProfileWindows::ReadLightProfileLine(const std::string& line, Light* light) {
    std::string value;
    const int index = MatchName(line, &value);
    Colour colour = 0;
    if (index == BackgroundColor || index == HighlightColor) {
        ParseColour(value, colour);
        if (index == BackgroundColor)
            light->SetBackgroundColour(&colour);
        else
            light->SetHighlightColour(&colour);
        return true;
    }
    if (index != TextFont) return false;
    FontRecord font;
    ParseFontRecord(value, font);
    light->SetTextFont(&font);
    return true;
}

// The counterpart of WriteCellProfile, which differs from the light reader by also taking
// ForegroundColor.
bool GridViewProfileWindows::ReadCellProfileLine(const std::string& line, Cell* cell) {
    std::string value;
    const int index = MatchName(line, &value);
    Colour colour = 0;
    if (index == BackgroundColor || index == HighlightColor || index == ForegroundColor) {
        ParseColour(value, colour);
        if (index == BackgroundColor)
            cell->SetBackgroundColour(&colour);
        else if (index == HighlightColor)
            cell->SetHighlightColour(&colour);
        else
            cell->SetForegroundColour(&colour);
        return true;
    }
    if (index != TextFont) return false;
    FontRecord font;
    ParseFontRecord(value, font);
    cell->SetTextFont(&font);
    return true;
}

std::vector<std::string> GridViewProfileWindows::LoadDictionaryList() const {
    const Persist key(Persist::kRead);
    std::vector<std::string> entries;
    std::string value;
    // A missing or empty unnumbered value is skipped and does not end the list, unlike a numbered
    // one.
    if (key.ReadString("DictionaryList", value) && !value.empty()) entries.push_back(ResolveProgramPath(value));
    // Numbers have to run without a gap: with 1 and 3 stored but not 2, only the first is read.
    for (int n = 1;; ++n) {
        value.clear();
        if (!key.ReadString("DictionaryList" + std::to_string(n), value) || value.empty()) break;
        entries.push_back(ResolveProgramPath(value));
    }
    return entries;
}

void GridViewProfileWindows::SaveDictionaryList(const std::vector<MaybeText>& entries) {
    Persist key(Persist::kWrite);
    int n = 1;
    // The number advances only for entries that are written, so the sequence stays unbroken: "a",
    // no value, "b" are stored as 1 and 2.
    for (const MaybeText& entry : entries)
        if (entry) key.WriteString("DictionaryList" + std::to_string(n++), *entry);
    // Ends the list for LoadDictionaryList. Without it, entries left from a longer list saved
    // earlier would be read as part of this one.
    key.WriteString("DictionaryList" + std::to_string(n), "");
}
