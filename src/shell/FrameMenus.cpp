/*
 * Supplies the grid mode's menu bar, its shortcut keys and the hint texts of commands as plain
 * data. The three are linked by nothing but the command id, so a new command usually needs an
 * entry in each. Commands with a name in shellcmd and commands written as bare numbers share one
 * number space, and both kinds can stand for the same command, as 9220 and ViewPuzzleLayout do.
 */
#include "shell/FrameMenus.h"

#include <map>

#include "platform/ui/Notification.h"

// An entry with id 0 and a list of its own opens a popup; the others send their id. The help
// context of a popup is found through the ids it holds, submenus included, so moving an item can
// change the page a popup leads to: the Help popup is recognised by HelpContents and Tools by
// ClueMaintainer.
std::vector<ui::MenuTemplate> GridModeMenu() {
    using namespace shellcmd;
    // An entry with neither text, id nor items stands for the dividing line.
    const ui::MenuTemplate separator{};
    // The key named after the tab in a label is only shown; GridModeAccelerators makes it work, so
    // a shortcut has to be changed in both places. The ampersand marks the letter that picks the
    // item from the keyboard and should be unique within its popup. The layout commands 9220 to
    // 9222 and ViewGrid, 9223, are 9220 plus the view mode, which is why these ids must stay
    // consecutive.
    return {
        {"&File", 0,
         {{"&New...\tCtrl+N", FileNew}, {"&Open...\tCtrl+O", FileOpen}, {"&Save\tCtrl+S", FileSave},
          {"Save &As...", FileSaveAs}, separator, {"&Print...\tCtrl+P", FilePrint},
          {"Print Pre&view...", PrintPreview}, {"Page Set&up...", PageSetup}, separator,
          {"&Export...\tCtrl+E", FileExport}, {"F&ield Properties...", FieldProperties},
          {"Switch &Layout...", SwitchLayout}, separator, separator, {"E&xit", Exit}}},
        {"&Edit", 0,
         {{"&Undo \tCtrl+Z", Undo}, {"&Redo \tCtrl+Y", Redo}, separator, {"Cu&t", 24322}, {"&Copy", 24323},
          {"&Paste", 24324}, separator, {"&Insert Any Character...", 12460}, separator,
          {"&Select", 0,
           {{"All &Lights", 9180}, {"&Across Lights", 9190}, {"&Down Lights", 9200}, {"All &Cells", 9210},
            separator, {"L&ights Within Area", 14040}, {"C&ells Within Area", 14050}}}}},
        {"&View", 0,
         {{"&Grid\tCtrl+Alt+G", ViewGrid}, {"P&uzzle Layout\tCtrl+Alt+P", 9220},
          {"Solution &Layout\tCtrl+Alt+S", 9221}, {"Full Solution La&yout\tCtrl+Alt+Y", 9222}, separator,
          {"&Standard Toolbar", 8250}, {"&Filling Toolbar", 8251}, {"&Editing Toolbar", 8252},
          {"Gri&d Toolbar", 8253}, {"&Formatting Toolbar", 8254}, separator, {"Show G&raticule", 60},
          {"Show &Numbers", 12390}, {"&Properties...", 950}}},
        {"&Grid", 0,
         {{"&Properties...", 1750}, {"&Statistics...", 1710}, separator,
          {"&Restart", 0,
           {{"All &Black", 10140}, {"All &White", 10141}, {"&Odd Rows And Odd Columns White", 10142},
            {"&Even Rows And Even Columns White", 10143}, {"E&ven Rows And Odd Columns White", 10144},
            {"O&dd Rows And Even Columns White", 10145}}},
          {"R&eflect", 3750}, {"R&otate", 3740}, {"Resi&ze...", 660}, separator, {"&Unch Model...", 840},
          {"&Kill List...", 1740}, {"&HTML Properties...", 6350}}},
        {"&Light", 0,
         {{"&Properties...", 1810}, separator, {"&Block", 6580}, {"&Reversed", 1820}, {"&Delete", 1800},
          {"&Clear", 1791}, {"Clear &All", 1780}, separator, {"&Kill Word", 870}, {"Ki&ll All Words", 6170},
          separator, {"&Next Fill", 1790}, {"R&emove Fill", 1792}, {"Co&mmit Fill", 1793}}},
        {"&Cell", 0, {{"&Properties...", 1610}, {"&Block", 40}}},
        {"F&illing", 0,
         {{"&Fill", 1700}, {"Fill From &Light", 6360}, {"Fill &Selected Lights", 14060}, separator,
          {"P&ause Fill", 9150}, {"A&bandon Fill", 9140}, separator, {"&Refill Unches", 1720},
          {"Pre&vious Fill", 8260}, {"&Next Fill", 8270}, {"R&emove All Fills", 1730},
          {"Commi&t Fill", 1690}, separator, {"&Properties...", 6560}}},
        {"&Tools", 0,
         {{"&Word Search...", 4240}, {"&Clue Workshop...", 11270}, separator,
          {"&External Lookup", 0, {{"&Setup...", LookupSetup}}}, separator,
          {"Cl&ue Maintainer", ClueMaintainer}}},
        {"&Help", 0,
         {{"&Contents", HelpContents}, {"&Quick Start", QuickStart}, separator, {"&Email Support", EmailSupport},
          {"Online &Help", OnlineHelp}, {"Online &Tutorial", OnlineTutorial}, separator,
          {"&About Lorivane...", HelpAbout}}},
    };
}

ui::AcceleratorTable GridModeAccelerators() {
    using namespace shellcmd;
    using ui::AltHeld;
    using ui::ControlHeld;
    // The modifiers are part of the match: P with Control prints, while P with Control and Alt
    // shows the puzzle layout, and S and Y are shared in the same way. F5 and F6 take no modifier
    // and have no menu item, so this table is the only place here that ties them to a command.
    return {
        {'N', ControlHeld, FileNew},         {'O', ControlHeld, FileOpen},
        {'S', ControlHeld, FileSave},        {'P', ControlHeld, FilePrint},
        {'E', ControlHeld, FileExport},      {'Z', ControlHeld, Undo},
        {'Y', ControlHeld, Redo},            {'G', ControlHeld | AltHeld, ViewGrid},
        {'P', ControlHeld | AltHeld, 9220},  {'S', ControlHeld | AltHeld, 9221},
        {'Y', ControlHeld | AltHeld, 9222},  {ui::KeyF5, ui::NoKeys, FocusToolWindowKey},
        {ui::KeyF6, ui::NoKeys, CycleToolWindowKey},
    };
}

std::string CommandString(int id) {
    using namespace shellcmd;
    // Built at the first call and kept for later ones. Each text needs exactly one newline between
    // hint and tooltip: FileNew has "Creates a new crossword" before it and "New" after it. An id
    // may appear once only, since a map keeps a single entry per key.
    static const std::map<int, std::string> strings = {
        {FileNew, "Creates a new crossword\nNew"},
        {FileOpen, "Opens an existing crossword, grid template or layout template\nOpen"},
        {FileSave, "Saves the crossword\nSave"},
        {FileSaveAs, "Saves the crossword under a new name\nSave As"},
        {FilePrint, "Prints the puzzle or solution layout\nPrint"},
        {PrintPreview, "Shows the layout as it will be printed\nPrint Preview"},
        {PageSetup, "Changes the page size, orientation and margins\nPage Setup"},
        {FileExport, "Exports the crossword in another format\nExport"},
        {FieldProperties, "Changes the fields of the layout\nField Properties"},
        {SwitchLayout, "Chooses another layout template for the crossword\nSwitch Layout"},
        {Exit, "Quits Lorivane, asking to save the crossword\nExit"},
        {Undo, "Undoes the last change\nUndo"},
        {Redo, "Redoes the change last undone\nRedo"},
        {ViewGrid, "Shows the grid for editing\nGrid"},
        {ViewPuzzleLayout, "Shows the puzzle layout\nPuzzle Layout"},
        {9221, "Shows the solution layout\nSolution Layout"},
        {9222, "Shows the full solution layout\nFull Solution Layout"},
        {1610, "Shows the properties of the selected cells\nCell Properties"},
        {1810, "Shows the properties of the selected light\nLight Properties"},
        {40, "Turns the selected cells into blocks or back\nBlock Cell"},
        {6580, "Turns the selected light's cells into blocks\nBlock Light"},
        {LookupSetup, "Sets up the external lookup methods\nLookup Setup"},
        {ClueMaintainer, "Starts the clue database maintainer\nClue Maintainer"},
        {HelpContents, "Shows the contents of the help\nHelp"},
        {HelpAbout, "Shows the program's version and copyright\nAbout"},
    };
    // Many menu commands, such as 1710, have no text here and give an empty string, so callers
    // must be ready for one without a newline. The map is const, so find is used where the index
    // operator would have to insert.
    const auto found = strings.find(id);
    return found == strings.end() ? std::string() : found->second;
}
