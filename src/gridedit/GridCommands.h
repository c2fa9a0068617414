#pragma once

// The command ids of the grid view: its menus, its context menus and the Filling, Editing and Grid
// toolbars. Each is named by the menu text or toolbar tooltip that carries it.
namespace gridcmd {

enum : int {
    // Edit
    Cut = 24322,
    Copy = 24323,
    Paste = 24324,
    InsertAnyCharacter = 12460,
    SelectAllLights = 9180,
    SelectAcrossLights = 9190,
    SelectDownLights = 9200,
    SelectAllCells = 9210,
    SelectLightsWithinArea = 14040,
    SelectCellsWithinArea = 14050,
    Lookup = 4060,
    LookupInNewWindow = 12940,
    // View
    ShowGraticule = 60,
    ShowNumbers = 12390,
    ViewProperties = 950,
    // Grid
    GridProperties = 1750,
    Statistics = 1760,
    RestartAllBlack = 10140,
    RestartAllWhite = 10141,
    RestartOddRowsOddColumnsWhite = 10142,
    RestartEvenRowsEvenColumnsWhite = 10143,
    RestartEvenRowsOddColumnsWhite = 10144,
    RestartOddRowsEvenColumnsWhite = 10145,
    Reflect = 3750,
    Rotate = 3740,
    Resize = 660,
    UnchModel = 840,
    KillList = 1740,
    HTMLProperties = 6350,
    // Light
    LightProperties = 1810,
    BlockLight = 6580,
    Reversed = 1820,
    DeleteLight = 1800,
    ClearLight = 1791,
    ClearAllLights = 1780,
    KillWord = 870,
    KillAllWords = 6170,
    NextLightFill = 1790,
    RemoveLightFill = 1792,
    CommitLightFill = 1793,
    // Cell
    CellProperties = 1610,
    BlockCell = 40,
    // Filling
    Fill = 1700,
    FillFromLight = 6360,
    FillSelectedLights = 14060,
    PauseFill = 9150,
    AbandonFill = 9140,
    RefillUnches = 1720,
    PreviousFill = 8260,
    NextFill = 8270,
    RemoveAllFills = 1730,
    CommitFill = 1690,
    FillingProperties = 1710,
    // Tools
    WordSearch = 4240,
    ClueWorkshop = 11270,
    // The Editing toolbar: the ten symmetry types (the type is the id less NoSymmetry), then
    // "Bars allowed?".
    NoSymmetry = 610,
    LastSymmetry = 619,
    BarsAllowed = 8280,
    // The Filling toolbar's "Interactive Filling?".
    InteractiveFilling = 11480,
    // In no menu: properties of the selection (Alt+Enter, a double click) and blocking the
    // selection as Block Cell and Block Light do.
    SelectionProperties = 6560,
    BlockSelection = 6570,
};

constexpr bool IsSymmetry(int id) { return id >= NoSymmetry && id <= LastSymmetry; }
constexpr bool IsRestart(int id) { return id >= RestartAllBlack && id <= RestartOddRowsEvenColumnsWhite; }

}  // namespace gridcmd
