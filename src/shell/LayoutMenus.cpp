/*
 * Builds the layouts' menus and keys as plain template lists, made afresh on each call; the frame
 * turns them into real menus when it enters a layout mode or a context menu is asked for. The menu
 * bar and the key table start from grid mode's and are then altered, so a change made there
 * reaches the layouts too. The Insert Field and Special Character lists are shared by the bar and
 * the context menus, with flags for the entries that differ. When a popup opens, the frame asks
 * IsInsertFieldMenu about it and, on a yes, has the layout view fill in the user fields.
 */
#include "shell/LayoutMenus.h"

// The layout modes' menu bar, keys and context menus, with the Insert Field menus whose user fields
// are filled in as they open, so that the menus always list the crossword's fields as they are now.

#include "layout/LayoutCommands.h"
#include "platform/ui/Notification.h"
#include "shell/FrameMenus.h"

namespace {

using namespace layoutcmd;
const ui::MenuTemplate kSeparator{};

// The first entry stands for the user fields until the popup opens and they are filled in.
std::vector<ui::MenuTemplate> InsertFieldItems(bool lists) {
    std::vector<ui::MenuTemplate> items{{"(no fields)", FirstUserField}, kSeparator};
    // The menu bar and the default context menu ask for the clue lists and the grid; the context
    // menu of a field leaves them out.
    if (lists) {
        items.push_back({"&Across Clues", AcrossClues});
        items.push_back({"&Down Clues", DownClues});
        items.push_back({"&Grid", GridField});
    }
    // The braces go into both forms of the list, and IsInsertFieldMenu relies on that: it knows
    // these popups by their Left Brace entry.
    items.push_back({"&Left Brace", LeftBrace});
    items.push_back({"&Right Brace", RightBrace});
    return items;
}

std::vector<ui::MenuTemplate> SpecialCharacterItems(bool breaks) {
    std::vector<ui::MenuTemplate> items;
    // Only the default context menu asks for the breaks here. The bar's Insert menu passes false
    // because it lists the same three breaks itself, beside this submenu.
    if (breaks)
        items = {
            {"Section &Break", SectionBreak}, {"&Column Break", ColumnBreak}, {"&Page Break", PageBreak}, kSeparator};
    const std::vector<ui::MenuTemplate> characters{{"Cop&yright Symbol", CopyrightSymbol},
                                                   {"E&n Dash", EnDash},
                                                   {"E&m Dash", EmDash},
                                                   {"B&ullet", Bullet},
                                                   {"&Open Single Quote", OpenSingleQuote},
                                                   {"C&lose Single Quote", CloseSingleQuote},
                                                   {"Op&en Double Quote", OpenDoubleQuote},
                                                   {"Clo&se Double Quote", CloseDoubleQuote},
                                                   {"St&raight Single Quote", StraightSingleQuote},
                                                   {"Str&aight Double Quote", StraightDoubleQuote},
                                                   kSeparator,
                                                   {"Any C&haracter...", AnyCharacter},
                                                   {"S&mart Quotes", SmartQuotes}};
    // Appending keeps the breaks and their closing separator on top: 4 + 13 = 17 entries with
    // breaks, 13 without.
    items.insert(items.end(), characters.begin(), characters.end());
    return items;
}

}  // namespace

std::vector<ui::MenuTemplate> LayoutModeMenu() {
    std::vector<ui::MenuTemplate> menu = GridModeMenu();
    // File, Edit, View, Tools and Help as in grid mode, with the layouts' Edit and View.
    std::vector<ui::MenuTemplate> result;
    // Popups are recognised by their exact caption, ampersand included. One whose caption matches
    // none of the tests is passed on unchanged, so a caption altered in GridModeMenu must be
    // altered here as well.
    for (ui::MenuTemplate& popup : menu) {
        if (popup.text == "&Edit") {
            // The whole Edit list is replaced, not extended. Undo and Redo keep the frame's own
            // command ids, through which the frame puts the description of the step into their
            // text.
            popup.items = {{"&Undo \tCtrl+Z", shellcmd::Undo},
                           {"&Redo \tCtrl+Y", shellcmd::Redo},
                           kSeparator,
                           {"Cu&t\tCtrl+X", Cut},
                           {"&Copy\tCtrl+C", Copy},
                           {"&Paste\tCtrl+V", Paste},
                           kSeparator,
                           {"&Select All\tCtrl+A", SelectAll},
                           kSeparator,
                           {"&Lookup...", Lookup},
                           {"Lookup in &New Window...", LookupNewWindow},
                           {"&Light Properties...", LightProperties}};
        } else if (popup.text == "&View") {
            // Inserting before end() - 1 keeps grid mode's last View entry last; it needs a View
            // popup with at least one entry.
            popup.items.insert(popup.items.end() - 1,
                               {{"&Expand Fields", ExpandFields}, {"Show &Answers", ShowAnswers}});
        } else if (popup.text == "&Grid" || popup.text == "&Light" || popup.text == "&Cell" ||
                   popup.text == "F&illing") {
            // Skips the push_back below, which is what drops the grid-only popups from the bar.
            continue;
        }
        result.push_back(popup);
        // Insert and Format are added right after View has been copied, which fixes their place in
        // the bar; without a View popup neither would appear.
        if (popup.text == "&View") {
            result.push_back({"&Insert",
                              0,
                              {{"&Field", 0, InsertFieldItems(true)},
                               {"&Special Character", 0, SpecialCharacterItems(false)},
                               kSeparator,
                               {"&Page Break", PageBreak},
                               {"&Column Break", ColumnBreak},
                               {"Section &Break", SectionBreak}}});
            result.push_back({"F&ormat",
                              0,
                              {{"&Font...", Font},
                               {"&Paragraph...", Paragraph},
                               kSeparator,
                               {"&Bold\tCtrl+B", Bold},
                               {"&Italics\tCtrl+I", Italics},
                               {"U&nderline\tCtrl+U", Underline},
                               kSeparator,
                               {"&Grid Scaling...", GridScaling},
                               {"Fo&rmatted Field", FormattedField},
                               {"Fi&eld Properties...", layoutcmd::FieldProperties},
                               kSeparator,
                               {"&Unlink Field", UnlinkField},
                               {"Unlink &All Fields", UnlinkAllFields}}});
        }
    }
    return result;
}

ui::AcceleratorTable LayoutModeAccelerators() {
    ui::AcceleratorTable table = GridModeAccelerators();
    const ui::AcceleratorTable more{
        {'X', ui::ControlHeld, Cut},       {'C', ui::ControlHeld, Copy}, {'V', ui::ControlHeld, Paste},
        {'A', ui::ControlHeld, SelectAll}, {'B', ui::ControlHeld, Bold}, {'I', ui::ControlHeld, Italics},
        {'U', ui::ControlHeld, Underline},
    };
    // Grid mode's keys all stay, and the seven here are added behind them without a check for
    // duplicates, so a key combination should stand in only one of the two tables.
    table.insert(table.end(), more.begin(), more.end());
    return table;
}

std::vector<ui::MenuTemplate> LayoutContextMenu(int menuId) {
    switch (menuId) {
        case GridPictureMenu:
            return {{"&Paragraph...", Paragraph}, {"&Grid Scaling...", GridScaling}};
        case LightItemMenu:
            return {{"Insert &Special Character", 0, SpecialCharacterItems(false)},
                    {"&Paragraph...", Paragraph},
                    {"Li&ght Properties...", LightProperties}};
        case FieldMenu:
            // Insert Field has to be a direct submenu of the context menu: the frame looks for it
            // just one level down when it fills in the user fields before showing the menu.
            return {{"&Insert Field", 0, InsertFieldItems(false)},
                    {"Insert &Special Character", 0, SpecialCharacterItems(false)},
                    {"&Paragraph...", Paragraph},
                    {"&Unlink Field", UnlinkField},
                    {"Fo&rmatted Field", FormattedField},
                    {"Fi&eld Properties...", layoutcmd::FieldProperties}};
        // Any number not named above gets the fullest insert lists, so the result is never an
        // empty menu.
        default:
            return {{"&Insert Field", 0, InsertFieldItems(true)},
                    {"Insert &Special Character", 0, SpecialCharacterItems(true)},
                    {"&Paragraph...", Paragraph}};
    }
}

bool IsInsertFieldMenu(const ui::Menu& popup) {
    return popup.PositionOf(LeftBrace) >= 0 && popup.PositionOf(CopyrightSymbol) < 0;
}
