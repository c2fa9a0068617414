#pragma once

// The view's numeric appearance settings by index; lengths of the grid picture are twips.
enum AppearanceSetting : int {
    PaperSize, PaperOrientation, PaperWidth, PaperHeight,
    MarginLeft, MarginTop, MarginRight, MarginBottom,
    BlankWidth, PublicationWidth, SolutionWidth, BlankHeight, PublicationHeight, SolutionHeight,
    LayoutZoomFactor, LayoutUnitType, SchemaChangeWarnings, SmartQuotes,
    CellWidth, CellHeight, BarWidth, BarHeight, RuleWidth, RuleHeight, BorderWidth, BorderHeight,
    BlockOffsetX, BlockOffsetY, NumberOffsetX, NumberOffsetY, GlyphOffsetX, GlyphOffsetY,
    GridOffsetX, GridOffsetY, WHIndependent, BarStyleLopsided, GridAlignment, TextOffsetX, TextOffsetY,
    ZoomMode, ZoomFactor, ArrowMode, FillSyncFrequency, UnitType,
};
constexpr int kDimensionCount = 44;

// The seven view colours, index 0 to 6.
enum ViewColour : int {
    EditingCursorColor, UnderunchedColor, OverunchedColor, MainBranchFillingColor, SideBranchFillingColor,
    ForcedFillingColor, WindowBackgroundColor,
};
constexpr int kViewColourCount = 7;
constexpr int kHtmlTagCount = 15;
