// The status-bar hint and, after a newline, the toolbar tooltip of each of the layout view's
// commands; the commands it shares with the grid view take the grid view's texts.
#include "layout/LayoutCommandTexts.h"

#include <map>

#include "layout/LayoutCommands.h"

namespace layoutcmd {

// Turns a command id into one string that holds the hint and the tooltip. It tries the table of
// named commands, then the range of user fields, and ends with an empty string. Because the table
// comes first, a text entered there for an id inside the user field range would win over the
// general one. Calls may come in any order.
std::string CommandText(int id) {
    // Built on the first call and kept. Each text needs its one newline, since that alone divides
    // the two parts: the entry for Bold splits into "Make the selected text bold, or plain again"
    // and "Bold". A command listed twice would keep just one of its texts, without an error.
    static const std::map<int, std::string> texts = {
        {Properties, "Change the way the crossword is displayed\nLayout View Properties"},
        {Lookup, "Look up the word at the caret in the definition dictionaries\nLookup"},
        {LookupNewWindow, "Look up the word at the caret in a new window\nLookup in New Window"},
        {Bold, "Make the selected text bold, or plain again\nBold"},
        {Italics, "Make the selected text italic, or upright again\nItalics"},
        {Underline, "Underline the selected text, or remove its underline\nUnderline"},
        {Font, "Change the font of the selected text\nFont"},
        {Paragraph, "Format the current or selected paragraphs\nParagraph"},
        {ExpandFields, "Show the fields' values in place of their names\nExpand Fields"},
        {AlignLeft, "Align the selected paragraphs at the left margin\nAlign Left"},
        {AlignCentre, "Centre the selected paragraphs between the margins\nCentre"},
        {AlignRight, "Align the selected paragraphs at the right margin\nAlign Right"},
        {PageBreak, "Insert a page break at the caret\nPage Break"},
        {ColumnBreak, "Insert a column break at the caret\nColumn Break"},
        {SectionBreak, "Insert a section break at the caret\nSection Break"},
        {SelectAll, "Select the whole layout\nSelect All"},
        {EmDash, "Insert an em dash at the caret\nEm Dash"},
        {EnDash, "Insert an en dash at the caret\nEn Dash"},
        {Bullet, "Insert a bullet at the caret\nBullet"},
        {OpenSingleQuote, "Insert an open single quote at the caret\nOpen Single Quote"},
        {CloseSingleQuote, "Insert a close single quote at the caret\nClose Single Quote"},
        {OpenDoubleQuote, "Insert an open double quote at the caret\nOpen Double Quote"},
        {CloseDoubleQuote, "Insert a close double quote at the caret\nClose Double Quote"},
        {StraightSingleQuote, "Insert a straight single quote at the caret\nStraight Single Quote"},
        {StraightDoubleQuote, "Insert a straight double quote at the caret\nStraight Double Quote"},
        {CopyrightSymbol, "Insert a copyright symbol at the caret\nCopyright Symbol"},
        {AnyCharacter, "Insert a character that the keyboard does not offer\nAny Character"},
        {SmartQuotes, "Turn quotes typed into open and close quotes\nSmart Quotes"},
        {AcrossClues, "Insert the list of across clues at the caret\nAcross Clues"},
        {DownClues, "Insert the list of down clues at the caret\nDown Clues"},
        {GridField, "Insert the grid at the caret\nGrid"},
        {LeftBrace, "Insert a left brace at the caret\nLeft Brace"},
        {RightBrace, "Insert a right brace at the caret\nRight Brace"},
        {UnlinkField, "Replace the field at the caret with its text\nUnlink Field"},
        {UnlinkAllFields, "Replace every field of the layout with its text\nUnlink All Fields"},
        {GridScaling, "Change the size of the grid\nGrid Scaling"},
        {FieldProperties, "Change fields used in the crossword\nField Properties"},
        {FormattedField, "Switch the field at the caret between formatted and plain text\nFormatted Field"},
        {LightProperties, "Show the properties of the light at the caret\nLight Properties"},
        {ShowAnswers, "Show or hide the answers in the layout's grid\nShow Answers"},
        {Cut, "Cut the selection to the clipboard\nCut"},
        {Copy, "Copy the selection to the clipboard\nCopy"},
        {Paste, "Insert the text on the clipboard at the caret\nPaste"},
    };
    if (const auto found = texts.find(id); found != texts.end()) return found->second;
    // The names of user fields come from the grid and are not known here, so all ids of the range,
    // both ends included, share one text. It is given even when the grid has fewer fields than the
    // range has ids, so it does not show that a field exists.
    if (id >= FirstUserField && id <= LastUserField) return "Insert this field at the caret\nInsert Field";
    // Ids such as ClueWorkshop and WordSearch, which the layout view enables but which have no
    // entry above, end here. A caller has to be ready for an empty string without a newline in it.
    return {};
}

}  // namespace layoutcmd
