#pragma once
#include <string>
#include <vector>

#include "platform/ui/Menu.h"

// The commands of the main frame and the menus of the grid mode.
namespace shellcmd {

enum : int {
    FileExport = 1630,
    FileNew = 1640,
    FileOpen = 1650,
    FilePrint = 1660,
    FileSave = 1670,
    FileSaveAs = 1680,
    HelpAbout = 1770,
    HelpContents = 3770,
    PageSetup = 3780,
    RecentFirst = 4840,
    RecentLast = 4849,
    LookupSetup = 5140,
    OnlineTutorial = 5670,
    PrintPreview = 5680,
    OnlineHelp = 6740,
    ToolbarFirst = 8250,
    ToolbarLast = 8254,
    ViewPuzzleLayout = 9220,
    ViewSolutionLayout = 9221,
    ViewFullSolutionLayout = 9222,
    ViewGrid = 9223,
    Undo = 9600,
    Redo = 9610,
    FieldProperties = 10100,
    QuickStart = 11210,
    SwitchLayout = 11730,
    EmailSupport = 12110,
    ClueMaintainer = 14340,
    Exit = 24310,
    // The frame's F5 and F6 keys, in no menu.
    FocusToolWindowKey = 24420,
    CycleToolWindowKey = 24421,
};

// The view mode whose view command is 9220 plus the mode.
constexpr int GridMode = 3;

}  // namespace shellcmd

// The menu bar of the grid mode: File, Edit, View, Grid, Light, Cell, Filling, Tools and Help.
std::vector<ui::MenuTemplate> GridModeMenu();
ui::AcceleratorTable GridModeAccelerators();
// The string-table text of a command: its status-bar hint, then after a newline its tooltip.
std::string CommandString(int id);
