#pragma once
#include <array>
#include <string>
#include <vector>

#include "document/MaybeText.h"
#include "persist/Persist.h"
#include "persist/SettingValues.h"

class Cell;

// The named appearance values; the name is the profile line name in documents and, after
// "Appearance", the settings value name.
enum AppearanceSetting : int {
    PaperSize,
    PaperOrientation,
    PaperWidth,
    PaperHeight,
    MarginLeft,
    MarginTop,
    MarginRight,
    MarginBottom,
    BlankWidth,
    PublicationWidth,
    SolutionWidth,
    BlankHeight,
    PublicationHeight,
    SolutionHeight,
    LayoutZoomFactor,
    LayoutUnitType,
    SchemaChangeWarnings,
    SmartQuotes,
    CellWidth,
    CellHeight,
    BarWidth,
    BarHeight,
    RuleWidth,
    RuleHeight,
    BorderWidth,
    BorderHeight,
    BlockOffsetX,
    BlockOffsetY,
    NumberOffsetX,
    NumberOffsetY,
    GlyphOffsetX,
    GlyphOffsetY,
    GridOffsetX,
    GridOffsetY,
    WHIndependent,
    BarStyleLopsided,
    GridAlignment,
    TextOffsetX,
    TextOffsetY,
    ZoomMode,
    ZoomFactor,
    ArrowMode,
    FillSyncFrequency,
    UnitType,
    ForegroundColor,
    BackgroundColor,
    HighlightColor,
    NumberFont,
    TextFont,
    Selected,
    EditingCursorColor,
    UnderunchedColor,
    OverunchedColor,
    MainBranchFillingColor,
    SideBranchFillingColor,
    ForcedFillingColor,
    WindowBackgroundColor,
    ExpansionAt,
    ExpansionHash,
    VariablesExclusive,
    IgnoreUnusedPunctuation,
    GridTableStartTags,
    GridNumberDataTags,
    GridTextDataTags,
    GridBlockDataTags,
    GridBarDataTags,
    GridNestedTableStartTags,
    GridNestedTableEndTags,
    GridTableEndTags,
    GridImageTags,
    AcrossStartTags,
    AcrossEndTags,
    DownStartTags,
    DownEndTags,
    ClueTags,
    AnswerTags,
    AppearanceSettingCount
};

extern const std::array<const char*, AppearanceSettingCount> AppearanceNames;

// The appearance values that a grid view holds: each with the user's default and the document's
// override. The grid view owns one; its profile loads, saves and carries them in documents.
struct GridViewAppearance {
    static constexpr int DimensionCount = 44;
    static constexpr int ViewColourCount = 7;  // EditingCursorColor to WindowBackgroundColor
    static constexpr int TagCount = 15;        // GridTableStartTags to AnswerTags

    GridViewAppearance();

    GridDimension& Dimension(int index) { return dimensions.at(index); }
    // The HTML tag text: the document's override, else the user's default, else the built-in one.
    std::string TagText(int index) const;
    // Line breaks of any kind are kept as CR LF; none clears the override.
    void SetTagOverride(int index, const MaybeText& text);
    // A new or newly read document starts without overrides.
    void DropOverrides();
    // A square's text colour comes as a text font of that colour.
    void SetCellTextColour(const Colour* colour, Cell* cell) const;
    // The colour of the square's text font where it differs from the grid's text colour.
    bool CellTextColour(const Cell& cell, Colour* colour) const;

    std::vector<GridDimension> dimensions;
    ColourWindows foreground;
    ColourWindows background;
    FontWindows numberFont;
    FontWindows textFont;
    std::array<ColourWindows, ViewColourCount> viewColours;
    std::array<std::string, TagCount> builtInTags;  // the program's own, used while no one set theirs
    std::array<MaybeText, TagCount> tagDefaults;
    std::array<MaybeText, TagCount> tagOverrides;
    WindowPlacement mainPlacement;
};
