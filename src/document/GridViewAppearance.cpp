/*
 * Holds the appearance values of a grid view in layers and resolves them. Positions in the name
 * table are AppearanceSetting values, so the table, the enum and the tag defaults have to keep one
 * order. The constructor fills in the built-in tags and placeholder dimensions, and
 * GridViewProfileWindows then sets ranges and defaults and reads document overrides into the same
 * fields. TagText walks the layers for the HTML tags, while DropOverrides removes only the
 * document layer. The two cell colour methods store a square's text colour inside a text font and
 * compare it with the grid's own text font.
 */
#include "document/GridViewAppearance.h"

#include "document/Cell.h"
#include "document/NativeFormat.h"

// The names and built-in values of a grid view's appearance, and the order in which a value is
// taken: the document's override, then the user's default, then the built-in one. It lives below
// the windows so that the headless view of the command-line tools exports as the program does.

const std::array<const char*, AppearanceSettingCount> AppearanceNames{
    "PaperSize",
    "PaperOrientation",
    "PaperWidth",
    "PaperHeight",
    "MarginLeft",
    "MarginTop",
    "MarginRight",
    "MarginBottom",
    "BlankWidth",
    "PublicationWidth",
    "SolutionWidth",
    "BlankHeight",
    "PublicationHeight",
    "SolutionHeight",
    "LayoutZoomFactor",
    "LayoutUnitType",
    "SchemaChangeWarnings",
    "SmartQuotes",
    "CellWidth",
    "CellHeight",
    "BarWidth",
    "BarHeight",
    "RuleWidth",
    "RuleHeight",
    "BorderWidth",
    "BorderHeight",
    "BlockOffsetX",
    "BlockOffsetY",
    "NumberOffsetX",
    "NumberOffsetY",
    "GlyphOffsetX",
    "GlyphOffsetY",
    "GridOffsetX",
    "GridOffsetY",
    "WHIndependent",
    "BarStyleLopsided",
    "GridAlignment",
    "TextOffsetX",
    "TextOffsetY",
    "ZoomMode",
    "ZoomFactor",
    "ArrowMode",
    "FillSyncFrequency",
    "UnitType",
    "ForegroundColor",
    "BackgroundColor",
    "HighlightColor",
    "NumberFont",
    "TextFont",
    "Selected",
    "EditingCursorColor",
    "UnderunchedColor",
    "OverunchedColor",
    "MainBranchFillingColor",
    "SideBranchFillingColor",
    "ForcedFillingColor",
    "WindowBackgroundColor",
    "ExpansionAt",
    "ExpansionHash",
    "VariablesExclusive",
    "IgnoreUnusedPunctuation",
    "GridTableStartTags",
    "GridNumberDataTags",
    "GridTextDataTags",
    "GridBlockDataTags",
    "GridBarDataTags",
    "GridNestedTableStartTags",
    "GridNestedTableEndTags",
    "GridTableEndTags",
    "GridImageTags",
    "AcrossStartTags",
    "AcrossEndTags",
    "DownStartTags",
    "DownEndTags",
    "ClueTags",
    "AnswerTags",
};

namespace {

// The built-in HTML tags, used while neither the document nor the user set their own.
const char* const kHtmlTagDefaults[GridViewAppearance::TagCount] = {
    "<table class=\"LorivaneGridTable\" align=\"center\" border=\"1\" cellspacing=\"0\" cellpadding=\"0\" "
    "style=\"empty-cells: hide\">",
    "<td width=\"8\" height=\"8\" align=\"left\" valign=\"top\"><font size=\"-2\">&nbsp;{number}</font></td>",
    "<td width=\"16\" height=\"16\" align=\"center\" valign=\"middle\">{text}</td>",
    "<td class=\"LorivaneGridCellBlock\" width=\"24\" height=\"24\">&nbsp;</td>",
    "<td width=\"4\" height=\"4\"></td>",
    "<table border=\"0\" cellspacing=\"0\" cellpadding=\"0\">",
    "</table>",
    "</table>",
    "<p class=\"LorivaneGridImage\" align=\"center\"><img alt=\"grid\" border=\"0\"></p>",
    "<table class=\"LorivaneClueTable\" align=\"center\" border=\"0\"><tr><th width=\"49%\">Across</th><th "
    "width=\"49%\">Down</th></tr><tr><td valign=\"top\"><ol>",
    "</ol></td>",
    "<td valign=\"top\"><ol>",
    "</ol></td></tr></table>",
    "<li value=\"{number}\">{clue}{enumeration}</li>",
    "<li value=\"{number}\">{answer}. {explanation}</li>",
};

}  // namespace

// Gives each tag a built-in text, so TagText has an answer before any settings are read.
GridViewAppearance::GridViewAppearance() {
    for (int i = 0; i < TagCount; ++i) builtInTags.at(static_cast<std::size_t>(i)) = kHtmlTagDefaults[i];
    dimensions.reserve(DimensionCount);
    // The range and the zero are provisional: GridViewProfileWindows::LoadDimensions later sets
    // the real range and default by the same index.
    for (int index = 0; index < DimensionCount; ++index) dimensions.emplace_back(0, -1000000000, 1000000000, 1);
}

// The checked at() on the overrides throws for an index outside 0 to 14. An override holding an
// empty string still counts as set and hides the user's default.
std::string GridViewAppearance::TagText(int index) const {
    if (tagOverrides.at(index)) return *tagOverrides[index];
    if (tagDefaults.at(index)) return *tagDefaults[index];
    return builtInTags.at(index);
}

void GridViewAppearance::SetTagOverride(int index, const MaybeText& text) {
    // Only an absent text clears the override. A text that is present but empty is kept as one, so
    // a document can blank out a tag.
    tagOverrides.at(index) = text ? MaybeText(NormaliseLineBreaks(*text)) : std::nullopt;
}

// Leaves the user's defaults, the built-in tags and the window placement as they are, so values
// fall back to them at once.
void GridViewAppearance::DropOverrides() {
    for (GridDimension& dimension : dimensions) dimension.SetOverridden(false);
    foreground.SetOverridden(false);
    background.SetOverridden(false);
    numberFont.SetOverridden(false);
    textFont.SetOverridden(false);
    for (ColourWindows& colour : viewColours) colour.SetOverridden(false);
    tagOverrides = {};
}

// Does nothing without both a colour and a cell. The cell receives a full font record built from
// the grid's current text font with the colour replaced, so face and size are fixed along with the
// colour.
void GridViewAppearance::SetCellTextColour(const Colour* colour, Cell* cell) const {
    if (colour == nullptr || cell == nullptr) return;
    FontRecord record = textFont.Get();
    record.textColour = *colour;
    cell->SetTextFont(&record);
}

bool GridViewAppearance::CellTextColour(const Cell& cell, Colour* colour) const {
    // A cell font that differs from the grid's in face or size but not in colour also gives false.
    // On false the caller's colour is left untouched.
    const FontRecord* font = cell.FindTextFont();
    if (font == nullptr || font->textColour == textFont.Get().textColour) return false;
    *colour = font->textColour;
    return true;
}
