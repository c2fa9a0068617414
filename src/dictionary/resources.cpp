// The dictionary folder's string table: the messages its kill lists, readers and pattern compiler
// show, kept by resource id so that the texts stand in one place.

#include "dictionary/Resources.h"
#include "dictionary/MatchEngine.h"
#include "platform/StringTable.h"

#include <iterator>

namespace {

using platform::StringEntry;

// The ids are written as plain numbers and must agree with the constants in Resources.h. From
// 13080 on, an id is kPatternStatusStrings plus a status code, so renumbering an entry changes
// which message a status shows.
const StringEntry kStrings[] = {
    {6520, "\ncannot be accessed.\n\nKilled words will be associated with this crossword only."},
    {6530,
     "\nhas too many entries.\n\nNone of its words have been taken: killed words will be associated with this "
     "crossword only."},
    {6540,
     "The kill list is nearly full.\n\nUse the Kill List Maintenance dialog to rebuild the dictionary with the "
     "killed words removed."},
    {13080, "Pattern is valid - click on Word Search to begin search"},
    {13081, "Press F1 for help about entering patterns"},
    {13082, "Choice lists can only include letters, optionally preceded by ^"},
    {13083, "Too many patterns or choice lists"},
    {13084, "Pattern is too long to match anything"},
    {13085, "Choice list started - use ] to complete it"},
    {13086, "Only one ; is allowed in a pattern"},
    {13087, "Subpattern started - use ) to complete it"},
    {13088, "A ) can only appear at the end of a subpattern"},
    {13089, "A ] can only appear at the end of a choice list"},
    {13090, "Too many non-alphabetic characters in templates"},
    {13091, "Only letters and match-alls allowed in anagrams"},
    {13092, "A ^ can only appear within a choice list"},
    {13093, "Follow \\ by the character you want to match exactly"},
    {13094, "Choice lists must contain at least one letter"},
};

}  // namespace

// An id without an entry gives an empty text instead of null, so callers can use the result as a
// string without testing it.
const char* DictionaryString(int id) {
    const char* text = platform::FindString(kStrings, id);
    return text != nullptr ? text : "";
}

// The code is an offset into the entries from 13080: 0 gives the text for a valid pattern, 5 gives
// 13085, the unfinished choice list, and 14 the last entry, 13094. Code 15 has no entry and so
// gives an empty text.
const char* PatternStatusText(int code) { return DictionaryString(kPatternStatusStrings + code); }
