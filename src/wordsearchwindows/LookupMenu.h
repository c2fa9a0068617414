#pragma once

namespace ui {
class Menu;
}

// Fills an External Lookup popup with the enabled lookup methods before its last two items (a
// separator and "&Setup..."), which stay: the default checked and showing its shortcut, all
// greyed when enable is false.
void BuildLookupMenu(ui::Menu& popup, bool enable);
