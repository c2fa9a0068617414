// The grid editor's string table: the captions, tab labels, tooltips and messages of the grid view
// and its tool windows, by resource id.

#include "gridedit/resources.h"

#include <map>

namespace gridedit {

// Looks up texts by number and builds the context menus for lights and cells. The two functions
// share no state, so they can be called in any order. Texts are returned exactly as stored: many
// of them begin or end with a space or a newline, and that white space is part of the text and has
// to survive an edit.
std::string LoadString(int id) {
    // Built on the first call and kept for later ones. The entries need no numerical order,
    // because the map sorts them: 350 stands after 3652 here. An id listed twice would raise no
    // error and just one of its two texts would be kept, so check a new id against the whole
    // table.
    static const std::map<int, std::string> strings = {
        {150, "a"},
        {151, "d"},
        {330, " - Cell Properties"},
        {340, " - Light Properties"},
        {3601, "Text"},
        {3602, "The text that should appear in the cell"},
        {3603, "Appearance"},
        {3604, "The appearance of the cell in the grid"},
        {3605, "Numbering"},
        {3606, "How the cell is numbered"},
        {3607, "Restrictions"},
        {3608, "Restrictions on possible letters"},
        {3611, "Foreground"},
        {3612, "Hole"},
        {3613, "None"},
        {3614, "Circle"},
        {3615, "Normal"},
        {3616, "None"},
        {3617, "Rule"},
        {3618, "Bar"},
        {3619, "1 dash"},
        {3620, "2 dashes"},
        {3621, "3 dashes"},
        {3622, "4 dashes"},
        {3623, "5 dashes"},
        {3624, "6 dashes"},
        {3625, "7 dashes"},
        {3626, "8 dashes"},
        {3641, "Text"},
        {3642, "The answer, clue and explanation"},
        {3643, "Appearance"},
        {3644, "The appearance of the light in the grid"},
        {3645, "Numbering"},
        {3646, "How the light is numbered"},
        {3647, "Dictionaries"},
        {3648, "The dictionaries used to fill the light"},
        {3649, "Restrictions"},
        {3650, "Restrictions on possible answers"},
        {3651, "Gimmicks"},
        {3652, "How the answer is transformed into the grid entry"},
        {350, " - Lorivane"},
        {360, "[Untitled]"},
        {4640, "Adding light: "},
        {4650, "Moving light body: "},
        {4660, "Moving light end: "},
        {4670, "Light: "},
        {4680, "Cell: "},
        {5650, "(Read-Only)"},
        {6090, "Grid Template "},
        {11630, "Layout Template "},
        {6520, "\ncannot be accessed.\n\nKilled words will be associated with this crossword only."},
        {6530, "\nhas too many entries.\n\nThe partially loaded list will be associated with this crossword only."},
        {6540,
         "The kill list is nearly full.\n\nUse the Kill List Maintenance dialog to rebuild the dictionary with the "
         "killed words removed."},
        {7800, "\n\nThis dictionary is configured for use with light "},
        {7810, "\n\nThis dictionary is configured for use with down lights"},
        {10430, "\n\nis not a valid QEL&Lorivane Dictionary File"},
        {12410, "Are you sure you want to clear the grid and restart with a new pattern?"},
        {13070, "\n\ncannot be found"},
        {13830, ": the default dictionaries will be used."},
        {13840, ": functions requiring a dictionary cannot be used\nuntil a new dictionary file is selected."},
        {12960,
         "Do you want to create a single cell light?\n\nTo avoid seeing this message, cancel light editing by "
         "pressing the Esc key."},
    };
    // An unknown id gives an empty string, not an error: 150 gives "a", while 152, which is not in
    // the table, gives "".
    const auto found = strings.find(id);
    return found == strings.end() ? std::string() : found->second;
}

// Makes a new vector on each call, so a caller may change the one it gets. The empty braces are
// entries without caption or command that stand between the groups.
std::vector<ui::MenuTemplate> ContextMenu(int id) {
    if (id == kLightMenu) {
        return {{"&Next Fill", 1790},    {"R&emove Fill", 1792},
                {"Co&mmit Fill", 1793},  {},
                {"&Block Light", 6580},  {"&Delete Light", 1800},
                {"&Kill Word", 870},     {"&Reversed", 1820},
                {"&Clear Light", 1791},  {},
                {"&Properties...", 1810}};
    }
    // Reached by every id other than kLightMenu, since kCellMenu is not tested for by name.
    return {{"&Block Cell", 40}, {}, {"&Properties...", 1610}};
}

}  // namespace gridedit
