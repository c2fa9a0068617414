// The status-bar hint and, after a newline, the toolbar tooltip of each of the grid view's
// commands, so that a menu item, its button and the status bar always describe it alike.
#include "gridedit/GridCommandTexts.h"

#include <map>

#include "gridedit/GridCommands.h"
#include "wordsearch/LookupConfiguration.h"

namespace gridcmd {

// Finds the full text of a command by its id, first in the table and then among the external
// lookup commands. The result holds both halves, so a caller that wants only the status-bar hint
// must cut it at the newline; CommandToolTip does the opposite cut. The string is returned by
// value, so a caller may alter it without touching the table.
std::string CommandText(int id) {
    // The table is built on the first call and shared by later ones; the language makes that
    // initialisation happen once even if threads race to it. Keys must be distinct, because a map
    // built from a list keeps one entry per key and drops a duplicate without any error. Each text
    // needs its newline, or the command gets no tooltip. The symmetry entries are keyed by offsets
    // from NoSymmetry, so renumbering or reordering those commands means moving their texts too,
    // and LastSymmetry must not fall on an offset already used. Neighbouring literals join with
    // nothing between them, so a text split over two source lines must carry its own space.
    static const std::map<int, std::string> texts = {
        {Cut, "Cut the properties of the selected lights or cells to the clipboard\nCut"},
        {Copy, "Copy the properties of the selected lights or cells to the clipboard\nCopy"},
        {Paste, "Paste properties from the clipboard into the selected lights or cells\nPaste"},
        {InsertAnyCharacter, "Insert any character from those available in the font\nInsert Any Character"},
        {SelectAllLights, "Select every light in the grid\nSelect All Lights"},
        {SelectAcrossLights, "Select every across light\nSelect Across Lights"},
        {SelectDownLights, "Select every down light\nSelect Down Lights"},
        {SelectAllCells, "Select every cell in the grid\nSelect All Cells"},
        {SelectLightsWithinArea, "Select the lights within an area dragged out with the mouse\nLights Within Area"},
        {SelectCellsWithinArea, "Select the cells within an area dragged out with the mouse\nCells Within Area"},
        {ShowGraticule, "Show or hide the guide lines between the cells of the grid\nShow Graticule"},
        {ShowNumbers, "Show or hide the light numbers in the grid\nShow Numbers"},
        {ViewProperties, "Change the way the crossword is displayed\nView Properties"},
        {GridProperties, "Change the appearance and numbering of the grid\nGrid Properties"},
        {Statistics, "Show the numbers of lights, cells and checked letters of the grid\nGrid Statistics"},
        {RestartAllBlack, "Clear the grid and restart with every cell black\nAll black"},
        {RestartAllWhite, "Clear the grid and restart with every cell white\nAll white"},
        {RestartOddRowsOddColumnsWhite,
         "Clear the grid and restart with white cells in odd rows and odd columns\nOdd rows and odd columns white"},
        {RestartEvenRowsEvenColumnsWhite,
         "Clear the grid and restart with white cells in even rows and even columns\nEven rows and even columns "
         "white"},
        {RestartEvenRowsOddColumnsWhite,
         "Clear the grid and restart with white cells in even rows and odd columns\nEven rows and odd columns white"},
        {RestartOddRowsEvenColumnsWhite,
         "Clear the grid and restart with white cells in odd rows and even columns\nOdd rows and even columns white"},
        {Reflect, "Reflect the grid in the main diagonal\nReflect"},
        {Rotate, "Rotate the grid 90 degrees anticlockwise\nRotate"},
        {Resize, "Add or delete columns or rows\nResize"},
        {UnchModel, "Change the numbers of unchecked cells allowed in each light\nUnch Model"},
        {KillList, "Change the list of words that filling must never use\nKill List"},
        {Reversed, "Reverse the direction of the selected lights\nReversed"},
        {DeleteLight, "Delete the selected lights, leaving their cells\nDelete Light"},
        {ClearLight, "Clear the answers of the selected lights\nClear Light"},
        {ClearAllLights, "Clear the answers of every light in the grid\nClear All Lights"},
        {KillWord, "Add the answers of the selected lights to the kill list\nKill Word"},
        {KillAllWords, "Add the answer of every complete light to the kill list\nKill All Words"},
        {NextLightFill, "Show the next word that fits the selected light\nNext Light Fill"},
        {RemoveLightFill, "Remove the fill shown in the selected lights\nRemove Light Fill"},
        {CommitLightFill, "Keep the fill shown in the selected lights as their answers\nCommit Light Fill"},
        {Fill, "Fill the grid with words from the dictionaries\nFill"},
        {FillFromLight, "Fill the grid, starting with the selected light\nFill From Light"},
        {FillSelectedLights, "Fill only the selected lights\nFill Selected Lights"},
        {PauseFill, "Pause the fill and choose its words in the Interactive Filling window\nPause Fill"},
        {AbandonFill, "Stop the fill; the fills already found stay\nAbandon Fill"},
        {RefillUnches, "Fill the unchecked cells of the fill shown with other letters\nRefill Unches"},
        {PreviousFill, "Show the fill found before the one shown\nPrevious Fill"},
        {NextFill, "Show the fill found after the one shown\nNext Fill"},
        {RemoveAllFills, "Remove every fill found from the grid\nRemove All Fills"},
        {CommitFill, "Keep the fill shown as the answers of its lights\nCommit Fill"},
        {FillingProperties, "Change the dictionaries and settings used for filling\nFilling Properties"},
        {WordSearch, "Search the dictionaries for words that match a pattern\nWord Search"},
        {ClueWorkshop, "Find clues and wordplay for the selected light\nClue Workshop"},
        {NoSymmetry, "Don't enforce any symmetry during editing\nNo symmetry"},
        {NoSymmetry + 1, "Enforce 180 degree rotational symmetry during editing\n180 degree rotational symmetry"},
        {NoSymmetry + 2, "Enforce 90 degree rotational symmetry during editing\n90 degree rotational symmetry"},
        {NoSymmetry + 3,
         "Enforce mirror symmetry about the vertical axis during editing\nMirror symmetry about the vertical axis"},
        {NoSymmetry + 4,
         "Enforce mirror symmetry about both diagonal axes during editing\nMirror symmetry about both diagonal axes"},
        {NoSymmetry + 5,
         "Enforce mirror symmetry about both orthogonal axes during editing\nMirror symmetry about both orthogonal "
         "axes"},
        {NoSymmetry + 6,
         "Enforce mirror symmetry about all four axes during editing\nMirror symmetry about all four axes"},
        {NoSymmetry + 7,
         "Enforce mirror symmetry about the main diagonal during editing\nMirror symmetry about the main diagonal"},
        {NoSymmetry + 8,
         "Enforce mirror symmetry about the horizontal axis during editing\nMirror symmetry about the horizontal axis"},
        {LastSymmetry,
         "Enforce mirror symmetry about the off diagonal during editing\nMirror symmetry about the off diagonal"},
        {BarsAllowed, "Allow bars between cells as well as blocks\nBars allowed?"},
        {InteractiveFilling, "Choose the words of each fill in the Interactive Filling window\nInteractive Filling?"},
        {Lookup, "Look up the selected light's word in the definition dictionaries\nLookup"},
        {LookupInNewWindow, "Look up the selected light's word in a new window\nLookup in New Window"},
    };
    // The table comes first, so an id that is both listed there and inside the external lookup
    // range would get its own text, not the general one. Using find instead of the index operator
    // leaves the const map unchanged when an id is missing.
    if (const auto found = texts.find(id); found != texts.end()) return found->second;
    // The default lookup command is tested by itself, so it need not lie within the menu range.
    // Both ends of that range count: the first and last menu commands get this text as well. One
    // text serves them all, so it does not say which lookup method a given menu item runs, and
    // adding a method inside the range needs no new entry here.
    if (id == LookupConfiguration::kDefaultCommand ||
        (id >= LookupConfiguration::kFirstMenuCommand && id <= LookupConfiguration::kLastMenuCommand))
        return "Look up the word with this external lookup method\nExternal Lookup";
    // An unknown id gives an empty string, not an error, so a command added without a text simply
    // shows no hint and no tooltip.
    return {};
}

// Works from CommandText instead of a table of its own, so the external lookup commands get their
// tooltip here too. For Cut, the text ends in "clipboard\nCut" and the result is "Cut".
std::string CommandToolTip(int id) {
    const std::string text = CommandText(id);
    // Finds the first newline, so if a text ever held a second one, everything after the first
    // would belong to the tooltip.
    const std::size_t newline = text.find('\n');
    // The npos test is needed because npos is the largest size value: adding 1 wraps to 0, and
    // substr(0) would return the whole hint as the tooltip. It also covers an unknown id, whose
    // empty text has no newline. A newline at the very end is valid too, since substr accepts a
    // start equal to the length and gives an empty string.
    return newline == std::string::npos ? std::string() : text.substr(newline + 1);
}

}  // namespace gridcmd
