/*
 * Takes an answer through two searches and shows what they find. Populate runs the wordplay finder
 * into wordplay_ and the clue database search into clues_; the list itself is given only a row
 * count, and CellText and DrawRow fetch texts by row index when they are asked for. shownPage_
 * says which of the two stores the indices refer to, so a change of page, contents or order has to
 * be followed by a refresh of the list. piece_ is the part of the selected row that lookups,
 * copying and the indicator tables act on, set from the keyboard by SelectPiece and from the mouse
 * by UpdatePieceFromMouse. Menu states and the commands themselves both go through
 * IsCommandEnabled, which also guards the row and column indices used afterwards.
 */
#include "gridedit/WordplayViewWindows.h"

// The Clue Workshop tool window: the earlier clues and the found wordplay for its answer on two
// pages of one owner-drawn list, with the pieces of a row highlighted under the mouse, the columns
// the user arranges, and copying, printing and opening the source of a clue.

#include <algorithm>
#include <ctime>

#include "dictionary/KZDictionaryList.h"
#include "document/Grid.h"
#include "gridedit/ClueWorkshopActions.h"
#include "gridedit/GridCommands.h"
#include "gridedit/GridViewWindows.h"
#include "gridedit/TableViewWindows.h"
#include "gridedit/WordplayPropertiesViewWindows.h"
#include "persist/FileUtilities.h"
#include "persist/Persist.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/print/Printer.h"
#include "platform/ui/Application.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/SystemInfo.h"
#include "platform/ui/TemplateRegistration.h"
#include "richtext/Outputter.h"
#include "richtext/TextConversions.h"
#include "wordplay/ReferenceTable.h"
#include "wordplay/WordplayPrintoutFeeder.h"
#include "wordsearchwindows/PrintPreviewWindowQEL.h"
#include "wordsearchwindows/QELPrintout.h"

namespace {

using W = WordplayViewWindows;

constexpr const char* kCaption = "Clue Workshop";
constexpr const char* kCaptionSuffix = " - Clue Workshop";
constexpr const char* kInvalidTitle = "Invalid Dictionary Configured";
constexpr const char* kInvalidText =
    "\n\nis not a valid QEL&Lorivane Dictionary File: select a new dictionary file using Setup.";
constexpr const char* kSearchFailedTitle = "Clue Database Search Failed";
constexpr const char* kUnsearchableText = "\n\ncannot be searched for earlier clues: ";
constexpr const char* kCannotBeReadText = "it cannot be read";
constexpr const char* kNotClueDatabaseText = "it is not a Lorivane Clue Database, or it is damaged";
constexpr const char* kPrintTitle = "Wordplay Wizard Output";
constexpr const char* kPreviewSettingsName = "WordplayPrintPreview";
constexpr const char* kNoRoomText =
    "No line of results fits between the top and bottom margins of the page, so nothing was printed.\n"
    "Make the margins or the printing font smaller.";
constexpr const char* kNoRoomTitle = "Print Results";
constexpr int kDefaultColumnUnits = 80;
constexpr int kClueColumnFactor = 3;
constexpr int kTypeColumnFactor = 2;
// Pieces of indicator tables below this have a table of their own: the notations and deletions.
constexpr int kNotationTableLimit = kEndsDeletionTable + 1;
// Where a row's first cell and its text start; the class gives the gap before the other cells' texts.
constexpr int kFirstCellInset = 2;
constexpr int kFirstTextInset = 4;
// What a column is made wide enough for on a first start: answers of a fifteen-square grid's
// longest light, and dates whose day and month take two digits each.
constexpr int kTypicalAnswerLetters = 15;
constexpr int kTypicalDateYear = 2026;
constexpr int kTypicalDateMonth = 12;
constexpr int kTypicalDateDay = 28;
// The underline of the selected piece lies this far above the row's bottom edge.
constexpr int kUnderlineRise = 2;
constexpr int kWordplayColumns = 3;
// A screen wider than any list column when no screen is known.
constexpr int kFallbackScreenWidth = 1 << 16;

// Why the clue database at that index could not be searched, after the search's error text.
std::string UnsearchableReason(Grid& grid, int index, const std::string& error) {
    // A link loop returns the platform's reason alone. In the other cases the result is one of the
    // two wordings with the search's own reason after it in parentheses; the caller adds the
    // closing full stop.
    if (platform::IsSymbolicLinkLoop(grid.ClueDatabasePath(index))) return platform::kSymbolicLinkLoopReason;
    const char* what = grid.ClueDatabases().Unreadable(index) ? kNotClueDatabaseText : kCannotBeReadText;
    return what + std::string(" (") + ErrorReason(error) + ")";
}

// BuildColumns takes this as the limit for a stored column width. Only the first screen counts,
// and with no screen known the limit becomes 65536 pixels, so that stored widths are still
// accepted.
int ScreenWidth() {
    const std::vector<platform::ScreenArea> screens = ui::ScreenWorkAreas();
    return screens.empty() ? kFallbackScreenWidth : screens.front().width;
}

// The settings keys of the column widths, by page.
constexpr const char* kWidthKeys[2] = {"ClueingColumnWidth", "WordplayColumnWidth"};

// The order here is the page order, because SelectedTab() is compared directly with the page
// constants. The constructor passes the number of tabs separately, so another entry needs that
// number changed too, as well as another key in kWidthKeys.
const TabInfo kTabs[] = {
    {14140, 14150, 0, nullptr},
    {14160, 14170, 0, nullptr},
};

ui::DialogTemplate WorkshopTemplate() {
    using ui::ControlKind;
    using ui::Rect;
    // Rectangles are given as left, top, right and bottom: Close ends at 473 and Help begins at
    // 476. The list lies inside the tab control's rectangle and is a single control that serves
    // both pages.
    return ui::DialogTemplate{
        W::kDialogId,
        kCaption,
        Rect{0, 0, 540, 280},
        {},
        true,
        {
            {ControlKind::Static, W::kAnswerLabel, "&Answer:", Rect{7, 9, 40, 19}},
            {ControlKind::ComboBox, W::kAnswer, "", Rect{42, 7, 470, 90}},
            {ControlKind::PushButton, W::kStart, "&Start", Rect{476, 6, 533, 20}, ui::StyleDefault},
            {ControlKind::TabControl, TabbyPropertiesViewWindows::kTabControlId, "", Rect{7, 26, 533, 256}},
            {ControlKind::ListView, W::kList, "", Rect{12, 42, 528, 251}, ui::StyleExtendedSel},
            {ControlKind::PushButton, W::kSetup, "Set&up...", Rect{7, 261, 64, 275}},
            {ControlKind::PushButton, ui::IdCancel, "&Close", Rect{416, 261, 473, 275}},
            {ControlKind::PushButton, kHelpButtonId, "&Help", Rect{476, 261, 533, 275}},
        }};
}

const ui::TemplateRegistration kWorkshopTemplateRegistration(WorkshopTemplate);

std::vector<ui::MenuTemplate> WordplayMenu() {
    // ShowListMenu changes these entries before the menu appears. AdaptPieceMenu looks for the
    // word Lookup in the texts of the two lookup commands and leaves an entry alone where the word
    // is missing, so it has to stay in them unbroken by an ampersand. The External Lookup submenu
    // is handed to the grid view, which fills it.
    return {{"&Indicators...", W::kIndicators},
            {"&Lookup...\tCtrl+Enter", W::kLookup},
            {"Lookup in &New Window...\tShift+Ctrl+Enter", W::kLookupInNewWindow},
            {"&External Lookup", 0, {{}, {"&Setup...", kLookupSetupCommand}}},
            {},
            {"&Setup...", kLookupSetupCommand},
            {},
            {"Copy To &Explanation", W::kCopyToExplanation},
            {"Copy To Cl&ue", W::kCopyToClue},
            {"Copy To &Both\tEnter", W::kCopyToBoth},
            {},
            {"&Copy To Clipboard\tCtrl+C", W::kCopyToClipboard},
            {"&Select All\tCtrl+A", W::kSelectAll},
            {},
            {"&Print...\tCtrl+P", W::kPrint},
            {"Print Pre&view...", W::kPrintPreview}};
}

std::vector<ui::MenuTemplate> ColumnMenu() {
    // Used for the header on both pages; HeaderMenu adds removing and adding columns for the
    // earlier clues. Which entries can be chosen depends on hitColumn_, the column under the
    // click.
    return {{"D&emote", W::kDemote},
            {"&Promote", W::kPromote},
            {},
            {"&Ascending Sort", W::kAscendingSort},
            {"&Descending Sort", W::kDescendingSort}};
}

std::vector<ui::MenuTemplate> EarlierCluesMenu() {
    // The menu has no submenu, so the step in ShowListMenu that fills lookup menus finds nothing
    // to do here.
    return {{"Copy To &Light\tEnter", W::kCopyToLight}, {}, {"&Copy To Clipboard\tCtrl+C", W::kCopyToClipboard},
            {"&Select All\tCtrl+A", W::kSelectAll},     {}, {"&Open Crossword...", W::kOpenCrossword},
            {"&Clue Maintainer...", W::kClueMaintainer}};
}

ui::AcceleratorTable WorkshopAccelerators() {
    // Plain Enter is missing on purpose from this table: the list handles it in OnNotify, where it
    // copies the row to the light. The key names after the tab in the menu texts are only text, so
    // a key changed here has to be changed there as well.
    return {
        {ui::KeyReturn, ui::ControlHeld, W::kLookup},
        {ui::KeyReturn, ui::ControlHeld | ui::ShiftHeld, W::kLookupInNewWindow},
        {ui::KeyReturn, ui::ControlHeld | ui::AltHeld, kDefaultExternalLookupCommand},
        {'C', ui::ControlHeld, W::kCopyToClipboard},
        {'A', ui::ControlHeld, W::kSelectAll},
        {'P', ui::ControlHeld, W::kPrint},
    };
}

// Text that is not RTF comes back exactly as stored. Only converted text loses its line ends, so a
// conversion that gives "Cat\r\n" yields "Cat" and a cell does not end in stray characters.
std::string PlainText(const std::string& text) {
    if (!IsRtf(text)) return text;
    std::string plain = ConvertRtf(text, OutputPlainText);
    while (!plain.empty() && (plain.back() == '\n' || plain.back() == '\r')) plain.pop_back();
    return plain;
}

// The stored UTC time as a date, not converted to local time.
std::string DateText(platform::FileTime modified) {
    // A clue without a time, or with one before 1970, gets an empty cell. The test also keeps the
    // subtraction below from falling under zero.
    if (modified == 0 || modified < platform::kUnixEpochFileTime) return {};
    const std::time_t seconds =
        static_cast<std::time_t>((modified - platform::kUnixEpochFileTime) / platform::kFileTimeTicksPerSecond);
    std::tm parts{};
    if (!gmtime_r(&seconds, &parts)) return {};
    // The C library counts tm_year from 1900 and tm_mon from 0, so a tm_year of 126 with a tm_mon
    // of 0 is passed on as 2026 and 1, January 2026.
    constexpr int kTmYearBase = 1900;
    return ui::FormatLocaleDate(parts.tm_year + kTmYearBase, parts.tm_mon + 1, parts.tm_mday, false);
}

}  // namespace

// Only the objects are made here; the list control is attached in SetupWindow. The default columns
// stand in until SetupWindow has read the stored ones. Both header_ and list_ concern the same
// control, kList: the one for its titles, the other for its rows.
WordplayViewWindows::WordplayViewWindows(ui::Window* parent, GridViewWindows* view, Grid* grid,
                                         std::string clueMaintainer)
    : TabbyPropertiesViewWindows(kTabs, 2, 2, "Wordplay", parent, view, WorkshopTemplate(), true),
      view_(view),
      grid_(grid),
      clueMaintainer_(std::move(clueMaintainer)),
      startButton_(this, kStart),
      setupButton_(this, kSetup),
      header_(this, kList),
      list_(*this) {
    columns_[0] = WorkshopColumns::Defaults(kEarlierCluesPage);
    columns_[1] = WorkshopColumns::Defaults(kWordplayPage);
    SetAccelerators(WorkshopAccelerators());
}

// Defined here because the tables held in tables_ are deleted with the window, and that needs
// TableViewWindows to be a complete type.
WordplayViewWindows::~WordplayViewWindows() = default;

// The order matters. The appearance is read before it is applied, and the list is attached in
// between because ApplyAppearance measures the font with it. The dictionaries come before the
// abbreviations, which are loaded from them.
void WordplayViewWindows::SetupWindow() {
    TabbyPropertiesViewWindows::SetupWindow();
    {
        // The braces end the life of this settings object before the single settings are read
        // below.
        const Persist settings(GridView()->RegistryRoot(), Persist::kRead);
        for (const int page : {int(kEarlierCluesPage), int(kWordplayPage)})
            EditColumns(page) = ReadWorkshopColumns(settings, SettingsName(), page);
    }
    // A stored number outside the permitted range is brought into it here. Setup and SaveMaxPieces
    // clamp in the same way, so the finder is not given an unclamped number by any of them.
    finder_.maxPieces = ClampMaxPieces(ReadSettingInt("MaxPieces", WordplayFinderInput::kDefaultMaxPieces));
    ReadAppearance();
    list_.Attach(Item(kList));
    ApplyAppearance();
    // Earlier versions stored the default with a backslash: it is shown and stored again with '/'.
    dictionaries_ = KZDictionaryList::Create(
        platform::WithForwardSlashes(ResolveProgramPath(ReadSettingString("WordplayDictionary", kDefaultDictionary))));
    // A bare pointer into the list that dictionaries_ holds. Whoever replaces dictionaries_ has to
    // set it again straight away, as Setup does, or the finder keeps pointing at the list before.
    finder_.dictionaries = dictionaries_.get();
    // kAnswerLimit is one more than the number of characters that can be typed.
    Item(kAnswer).SetLimit(kAnswerLimit - 1);
    LoadAbbreviations();
}

void WordplayViewWindows::ReadAppearance() {
    // Starting from a fresh object means that a colour whose key is missing or empty keeps its
    // default. Fonts need the default text as well, because an empty stored text would otherwise
    // go to the parser. The two key tables pair a settings key with a member of
    // WorkshopAppearance, and SaveAppearance walks the same tables, so an entry added to one of
    // them is both read and written.
    appearance_ = WorkshopAppearance{};
    appearance_.brackets = ReadSettingInt("DisplayBrackets", 0) != 0;
    for (const WorkshopFontKey& font : kWorkshopFontKeys) {
        const std::string text = ReadSettingString(font.key, WorkshopAppearance::kDefaultFont);
        ParseFontRecord(text.empty() ? WorkshopAppearance::kDefaultFont : text, appearance_.*font.font);
    }
    for (const WorkshopColourKey& colour : kWorkshopColourKeys) {
        const std::string text = ReadSettingString(colour.key, "");
        if (!text.empty()) ParseColour(text, appearance_.*colour.colour);
    }
}

void WordplayViewWindows::ApplyAppearance() {
    Item(kAnswer).SetFont(appearance_.answerFont.font);
    Item(kAnswer).SetTextColour(appearance_.answerFont.textColour);
    list_.SetBackground(appearance_.background);
    // One height serves all rows, taken from the results font plus one pixel: a font 16 pixels
    // high gives rows of 17. A new results font therefore has to come through here, not only into
    // appearance_.
    list_.SetRowHeight(list_.Measure().Metrics(appearance_.resultFont.font).height + 1);
    list_.Repaint();
}

// Whatever is read from the controls is saved first, because the base class then takes the window
// down. Widths are saved only if shownPage_ is one of the two pages: it serves as an index into
// kWidthKeys, and a window closed before a page was shown has no widths worth keeping.
void WordplayViewWindows::Destroy(int id) {
    if (returnWindow_ && returnWindow_->IsVisible()) returnWindow_->BringToTop();
    if (shownPage_ == kEarlierCluesPage || shownPage_ == kWordplayPage) SaveColumnWidths(shownPage_);
    Persist settings(GridView()->RegistryRoot(), Persist::kWrite);
    for (const int page : {int(kEarlierCluesPage), int(kWordplayPage)})
        WriteWorkshopColumns(settings, SettingsName(), page, Columns(page));
    // Each table closes as its own close box closes it, so that it keeps its place and column widths.
    for (auto& table : tables_)
        if (table && table->IsViewShown()) table->CloseView();
    TabbyPropertiesViewWindows::Destroy(id);
}

void WordplayViewWindows::LayoutControls() {
    const ui::Rect client = ClientRect();
    // The first mode of a pair is for the horizontal direction and the second for the vertical.
    // Start, for example, keeps its distance from the right edge and stays at the top, while Setup
    // stays at the left and moves with the bottom edge.
    const std::pair<int, std::pair<AnchorMode, AnchorMode>> anchors[] = {
        {kAnswer, {Stretch, Fixed}},         {kStart, {FarEdge, Fixed}}, {kTabControlId, {Stretch, Stretch}},
        {kList, {Stretch, Stretch}},         {kSetup, {Fixed, FarEdge}}, {ui::IdCancel, {FarEdge, FarEdge}},
        {kHelpButtonId, {FarEdge, FarEdge}},
    };
    for (const auto& [id, modes] : anchors)
        AddMoveableControl(std::make_unique<MoveableControl>(client, Item(id), modes.first, modes.second));
}

void WordplayViewWindows::LoadAbbreviations() {
    // Cleared before the test, so that without dictionaries the finder has no abbreviations at all
    // and not those of the dictionaries before. The call below needs its leading colons because
    // this method hides the free function of the same name.
    finder_.abbreviations.clear();
    if (dictionaries_)
        finder_.abbreviations = ::LoadAbbreviations(*dictionaries_, ReferenceTablePath(kAbbreviationTable));
}

// With start set, the answer of the light is put into the box and searched for. Without it the
// window only follows the light: the caption and the target of the copy commands change, while the
// answer and the rows stay as they are.
void WordplayViewWindows::SetLight(ui::Window* returnWindow, Light* light, bool start) {
    if (start) returnWindow_ = returnWindow;
    light_ = light;
    // Without a light only the caption is reset. The copy commands are off from then on, since
    // IsCommandEnabled asks for a light.
    if (!light) {
        SetText(kCaption);
        return;
    }
    if (start) {
        std::string answer;
        if (light->AnswerText(answer, 1001, 2) != 0 && !answer.empty()) {
            Item(kAnswer).SetText(answer);
            Populate(answer);
        } else {
            Item(kAnswer).SetText("");
        }
    }
    SetText(light->Label(false) + kCaptionSuffix);
    // RefreshRows has given the list the focus if there were rows. With none on the page, the
    // user's next step is to type an answer, so the box takes the focus.
    if (start && RowCount(SelectedTab()) == 0) Item(kAnswer).SetFocus();
}

void WordplayViewWindows::Populate(const std::string& answer) {
    // The focus moving on as the rows are shown leaves the answer box, which then finds the answer
    // just remembered among its entries and asks for it again: one search, and one failure told.
    if (populating_) return;
    populating_ = true;
    // Resets the flag on every way out, the early return for an invalid dictionary included. If it
    // stayed set, each later search would return at once without a word.
    const struct Done {
        bool& populating;
        ~Done() { populating = false; }
    } done{populating_};
    // The check comes before the history and the box are touched, so an invalid dictionary leaves
    // the remembered answers and the rows as they were. With no dictionary list at all the pointer
    // is null and the search goes on to the earlier clues.
    if (const std::string* invalid = dictionaries_ ? dictionaries_->FirstInvalid() : nullptr) {
        ui::MessageBox(this, *invalid + kInvalidText, kInvalidTitle, ui::IconExclamation);
        return;
    }
    history_.Use(answer);
    ui::Control box = Item(kAnswer);
    box.ClearItems();
    for (const std::string& entry : history_.Entries()) box.AddItem(entry);
    // Set after the box has been emptied and filled again, so that it shows the answer being
    // searched for whatever the refilling did to its text.
    box.SetText(answer);
    const ui::WaitCursor waiting;
    // Normalise uses dictionary 0, hence the test that there is one. The finder's settings are
    // copied so that the present sort columns go into this search alone. Without a dictionary the
    // rows are cleared, or those of the previous answer would stand beside the new clues.
    if (dictionaries_ && dictionaries_->Count() > 0) {
        WordplayFinderInput input = finder_;
        input.columns = Columns(kWordplayPage).Wordplay();
        WordplayFinder(input, dictionaries_->Normalise(0, answer), wordplay_);
    } else {
        wordplay_.ClearWordplayRows();
    }
    const int found = FindEarlierClues(answer);
    // The first search chooses the page: the earlier clues if at least one was found, otherwise
    // the wordplay. Later searches leave the user's page alone. OnTabChanged is called directly so
    // that shownPage_ agrees with the tab at once; if the page is already shown, it merely saves
    // the widths again.
    if (firstPopulation_) {
        const int page = found > 0 ? kEarlierCluesPage : kWordplayPage;
        if (page != SelectedTab()) Item(kTabControlId).SetSelection(page);
        OnTabChanged();
    }
    // Needed even after a change of page, since OnTabChanged returns before refreshing when the
    // page is the one already shown, and the rows behind it are new in either case.
    RefreshRows(0);
    firstPopulation_ = false;
    // The row remembered for the other page belonged to the answer before.
    savedRow_ = -1;
}

// Returns the number of clues, by which Populate chooses the first page. A failed search is
// reported with the path of the database at the index it gives back, and then the method carries
// on with whatever clues_ holds. The sort at the end covers the wordplay rows found just before as
// well.
int WordplayViewWindows::FindEarlierClues(const std::string& answer) {
    clues_.clear();
    searchedAnswer_ = answer;
    std::string error;
    int failed = 0;
    if (!grid_->SearchClueDatabases(answer, clues_, error, &failed)) {
        // The file once, and what is wrong with it in the program's words; SQLite's own reason
        // closes it. A link that leads back to itself is named as the dictionaries name one.
        const std::string path = grid_->ClueDatabasePath(failed);
        ui::MessageBox(this, path + kUnsearchableText + UnsearchableReason(*grid_, failed, error) + ".",
                       kSearchFailedTitle, ui::IconExclamation);
    }
    SortRows();
    return static_cast<int>(clues_.size());
}

// Both stores are sorted whichever page is shown, so a change of page needs no sorting. The stable
// sort keeps clues that compare equal in the order they had. The crossword of a clue is passed as
// a function, to be looked up only when a comparison calls for it.
void WordplayViewWindows::SortRows() {
    const Grid& grid = *grid_;
    const auto crossword = [&](const KZDatabaseList::ClueRow& row) {
        return grid.ClueDatabaseCrosswordRow(row.databaseIndex, row.crosswordId);
    };
    std::stable_sort(clues_.begin(), clues_.end(), [&](const auto& a, const auto& b) {
        return ClueRowLess(Columns(kEarlierCluesPage), crossword, a, b);
    });
    wordplay_.SortRows(Columns(kWordplayPage).Wordplay());
}

// Names a row by its text, because its index changes when the rows are sorted. The wordplay text
// is taken without brackets, so the display setting plays no part. An index out of range, such as
// -1 when no row has the focus, gives an empty key.
std::string WordplayViewWindows::SortKey(int row) const {
    if (row < 0 || row >= RowCount(shownPage_)) return {};
    if (shownPage_ == kWordplayPage) return WordplayRowText(wordplay_[std::size_t(row)], false);
    return clues_[std::size_t(row)].entryClue;
}

// A page that is neither of the two has no rows. The range checks elsewhere rely on that while no
// page has been shown yet.
int WordplayViewWindows::RowCount(int page) const {
    if (page == kEarlierCluesPage) return static_cast<int>(clues_.size());
    return page == kWordplayPage ? static_cast<int>(wordplay_.Count()) : 0;
}

// A position is where a column stands on the screen, and usage translates it into the kind of
// content; only the first columns.shown entries are visible. The header titles go through the same
// translation, so titles and contents move together when columns change places.
std::string WordplayViewWindows::CellText(int page, int row, int position) const {
    const WorkshopColumns& columns = Columns(page);
    if (row < 0 || row >= RowCount(page) || position < 0 || position >= columns.shown) return {};
    const int kind = columns.usage[std::size_t(position)].kind;
    if (page == kWordplayPage) {
        const WordplayRow& wordplay = wordplay_[std::size_t(row)];
        if (kind == kWordplayColumn) return WordplayRowText(wordplay, appearance_.brackets);
        // A row with no count of pieces gets an empty cell, not a 0.
        if (kind == kPiecesColumn) return wordplay.pieces > 0 ? std::to_string(wordplay.pieces) : std::string();
        return WordplayTreatmentName(wordplay.treatment);
    }
    const KZDatabaseList::ClueRow& clue = clues_[std::size_t(row)];
    const Grid& grid = *grid_;
    // A crossword id of 0 means that the clue belongs to no crossword, and the empty row returned
    // then leaves the file, title, author and description cells blank. As a function it costs a
    // lookup only for those four kinds.
    const auto crossword = [&] {
        return clue.crosswordId != 0 ? grid.ClueDatabaseCrosswordRow(clue.databaseIndex, clue.crosswordId)
                                     : KZDatabaseList::CrosswordRow{};
    };
    switch (kind) {
        case kClueColumn:
            return PlainText(clue.entryClue);
        case kNotesColumn:
            return PlainText(clue.entryNotes);
        case kCommentColumn:
            return PlainText(clue.entryComment);
        case kAnswerColumn:
            return PlainText(clue.entryFull);
        case kDatabaseColumn:
            return grid.ClueDatabaseName(clue.databaseIndex);
        case kDateColumn:
            return DateText(clue.modified);
        case kFileColumn:
            return PlainText(crossword().displayName);
        case kDescriptionColumn:
            return PlainText(crossword().crosswordDescription);
        case kTitleColumn:
            return PlainText(crossword().crosswordTitle);
        case kAuthorColumn:
            return PlainText(crossword().crosswordAuthor);
        default:
            return {};
    }
}

std::string WordplayViewWindows::RowText(int row) const {
    // The text for copying, printing and the light. The brackets are put in whatever the display
    // setting says, so this text can differ from the first cell of the same row.
    if (row < 0 || row >= RowCount(shownPage_)) return {};
    if (shownPage_ == kWordplayPage) return WordplayRowText(wordplay_[std::size_t(row)], true);
    return PlainText(clues_[std::size_t(row)].entryClue);
}

void WordplayViewWindows::ShowView() {
    // The explicit call builds the columns and fills the rows for the tab selected at the start,
    // without waiting for the user to change tabs.
    TabbyPropertiesViewWindows::ShowView();
    OnTabChanged();
}

// The answer box, Start and the list lie on no page of their own: they lock with the pages.
void WordplayViewWindows::EnableControls(bool enable) {
    TabbyPropertiesViewWindows::EnableControls(enable);
    for (int id : {kAnswer, kStart, kList}) Item(id).Enable(enable);
}

void WordplayViewWindows::OnTabChanged() {
    TabbyPropertiesViewWindows::OnTabChanged();
    const int page = SelectedTab() == kWordplayPage ? kWordplayPage : kEarlierCluesPage;
    // shownPage_ still names the page being left, so the widths go under that page's key. Saved
    // after the assignment below, they would land under the key of the new page.
    if (shownPage_ == kEarlierCluesPage || shownPage_ == kWordplayPage) SaveColumnWidths(shownPage_);
    if (page == shownPage_) return;
    // One variable remembers the row of the page not shown, so it is read before it is
    // overwritten. If row 4 is selected on the earlier clues, going to the wordplay stores 4, and
    // coming back hands 4 to RefreshRows while the wordplay's row takes its place.
    const int select = savedRow_;
    const std::vector<int> selected = Item(kList).SelectedItems();
    savedRow_ = selected.empty() ? -1 : selected.front();
    shownPage_ = page;
    // The columns come first: RefreshRows fits them to the rows and has to find the new page's
    // columns in the list.
    BuildColumns();
    RefreshRows(select);
}

void WordplayViewWindows::SaveColumnWidths(int page) {
    const ui::Control list = Item(kList);
    // The smaller of the two counts is used because the list may have fewer columns than the page
    // wants before BuildColumns has run. Widths are stored by position and not by kind, so a width
    // stays in its place when two columns are swapped.
    const int shown = std::min(Columns(page).shown, list.ColumnCount());
    for (int p = 0; p < shown; ++p) WriteSettingIntIndexed(kWidthKeys[page], p, list.ColumnWidth(p));
}

// Gives sample texts for the columns whose contents can be foreseen: all treatment names, an
// answer of fifteen letters M, a date, and the names of this crossword's clue databases. The other
// kinds give none and keep the plain default width.
std::vector<std::string> WordplayViewWindows::TypicalTexts(int position) const {
    const WorkshopColumns& columns = Columns(shownPage_);
    if (position < 0 || position >= static_cast<int>(columns.usage.size())) return {};
    const int kind = columns.usage[std::size_t(position)].kind;
    std::vector<std::string> texts;
    if (shownPage_ == kWordplayPage) {
        if (kind == kTypeColumn)
            for (int treatment = 0; treatment < kWordplayTreatmentCount; ++treatment)
                texts.push_back(WordplayTreatmentName(treatment));
        return texts;
    }
    if (kind == kAnswerColumn) texts.emplace_back(kTypicalAnswerLetters, 'M');
    if (kind == kDateColumn)
        texts.push_back(ui::FormatLocaleDate(kTypicalDateYear, kTypicalDateMonth, kTypicalDateDay, false));
    if (kind == kDatabaseColumn)
        for (int index = 0; index < grid_->ClueDatabases().Count(); ++index)
            texts.push_back(grid_->ClueDatabaseName(index));
    return texts;
}

// Starts from 80 dialog units: the first column gets 240, the third column of the wordplay page
// 160 and the others 80. All but the first then widen if a typical text needs more. The third
// column is recognised by its position, whatever kind stands there.
int WordplayViewWindows::DefaultColumnWidth(int position) const {
    const int unit = DialogUnitsToPixelsX(kDefaultColumnUnits);
    if (position == 0) return kClueColumnFactor * unit;
    int width = position == 2 && shownPage_ == kWordplayPage ? kTypeColumnFactor * unit : unit;
    // The text is drawn from an inset at the left: the same gap is left at the right.
    for (const std::string& text : TypicalTexts(position))
        width = std::max(width, list_.Measure().Width(appearance_.resultFont.font, text) + 2 * kCellTextInset);
    return width;
}

// Clues and database names would end in an ellipsis where their column stops: each of the two
// columns widens to its longest text as far as the list has room beside its columns, the short
// database names first. A width the user chose wider is kept.
void WordplayViewWindows::FitColumnsToRows() {
    if (shownPage_ != kEarlierCluesPage) return;
    ui::Control list = Item(kList);
    const WorkshopColumns& columns = Columns(shownPage_);
    const int shown = std::min(columns.shown, list.ColumnCount());
    // With rows 800 pixels wide and columns of 300, 100 and 100, 300 are left. A database column
    // of 100 that needs 140 takes 40 of them; a clue column of 300 that needs 700 would like 400
    // more but gets the remaining 260. If the columns already fill the list, room is zero or less
    // and the loops do nothing.
    int room = list_.RowsWidth();
    for (int p = 0; p < shown; ++p) room -= list.ColumnWidth(p);
    const platform::LogFont& font = appearance_.resultFont.font;
    for (const int kind : {kDatabaseColumn, kClueColumn}) {
        for (int p = 0; p < shown && room > 0; ++p) {
            if (columns.usage[std::size_t(p)].kind != kind) continue;
            // The first column's text starts further in by its own inset, while the gap on the
            // right is the same for all columns.
            const int insets = (p == 0 ? kFirstTextInset : kCellTextInset) + kCellTextInset;
            int widest = 0;
            for (int row = 0; row < RowCount(shownPage_); ++row)
                widest = std::max(widest, list_.Measure().Width(font, CellText(shownPage_, row, p)) + insets);
            const int widening = std::min(widest - list.ColumnWidth(p), room);
            if (widening <= 0) continue;
            list.SetColumnWidth(p, list.ColumnWidth(p) + widening);
            room -= widening;
        }
    }
}

// Brings the list from the columns of the page before to those of this one: surplus columns go
// from the end, existing ones get new widths and missing ones are added. Titles are left empty
// because the header is drawn by this window, which supplies them through GetColumnTitle.
void WordplayViewWindows::BuildColumns() {
    ui::Control list = Item(kList);
    const WorkshopColumns& columns = Columns(shownPage_);
    while (list.ColumnCount() > columns.shown) list.DeleteColumn(list.ColumnCount() - 1);
    const int screen = ScreenWidth();
    for (int p = 0; p < columns.shown; ++p) {
        const int fallback = DefaultColumnWidth(p);
        int width = ReadSettingIntIndexed(kWidthKeys[shownPage_], p, fallback);
        // A stored width of 0 would hide the column, and one as wide as the screen would push the
        // others out of sight; both give way to the default.
        if (width <= 0 || width >= screen) width = fallback;
        if (p < list.ColumnCount())
            list.SetColumnWidth(p, width);
        else
            list.AddColumn("", width);
    }
    header_.SetHeaderOwnerDraw(columns.shown);
}

std::string WordplayViewWindows::GetColumnTitle(int column) {
    const WorkshopColumns& columns = Columns(shownPage_);
    if (column < 0 || column >= columns.shown) return {};
    return WorkshopColumnTitle(shownPage_, columns.usage[std::size_t(column)].kind);
}

// Gives -1 for descending, 1 for ascending, and 0 for the first column and for a position that is
// not shown.
int WordplayViewWindows::GetSortState(int column) {
    const WorkshopColumns& columns = Columns(shownPage_);
    if (column <= 0 || column >= columns.shown) return 0;
    return columns.usage[std::size_t(column)].descending ? -1 : 1;
}

void WordplayViewWindows::RefreshRows(int select) {
    ui::Control list = Item(kList);
    // Drawing is held back until the row count, the widths and the selection agree again, so no
    // half-finished state is painted.
    list.SetRedraw(false);
    const int rows = RowCount(shownPage_);
    list.SetRowCount(rows);
    FitColumnsToRows();
    // Both refer to a row of the old contents. Resetting the mouse row matters because the
    // selection made below can send a notification, and that would otherwise take up the piece
    // last clicked.
    piece_.Clear();
    mousePieceRow_ = -1;
    if (rows > 0) {
        // A remembered row that no longer exists falls back to the first: row 7 of a list that now
        // has 5 rows becomes row 0, and so does -1 for no row at all.
        const int row = select < 0 || select >= rows ? 0 : select;
        list.SetFocus();
        list.SetSelectedItems({row});
        list.SetFocusedItem(row);
        list.EnsureVisible(row);
        SelectPiece(0);
    }
    list.SetRedraw(true);
    list.RefreshRows();
    list_.SetEmptyText(EmptyListText());
    list_.Repaint();
}

// An empty list of earlier clues says why, where the setter looks for them: a clue database starts
// empty, and only the crosswords stored in it with Pelmarsh bring it clues.
std::string WordplayViewWindows::EmptyListText() const {
    // The wordplay page gives no reason for being empty, and neither does a workshop that has not
    // searched yet, where searchedAnswer_ is still empty.
    if (shownPage_ != kEarlierCluesPage || searchedAnswer_.empty()) return {};
    if (grid_->ClueDatabasePaths().empty())
        return "No earlier clues: this crossword has no clue database. Setup... chooses the clue databases "
               "searched.";
    return "No earlier clue of " + searchedAnswer_ +
           " in this crossword's clue databases. A new clue database holds none: store your finished "
           "crosswords in it with Pelmarsh (Import > Crossword Files), and their clues are offered here.";
}

// Several selected rows count as none. That is how the piece, the lookups from the list and the
// copy commands for the light are switched off during a multiple selection, since they need
// exactly one row.
int WordplayViewWindows::SelectedRow() const {
    const std::vector<int> selected = Item(kList).SelectedItems();
    return selected.size() == 1 ? selected.front() : -1;
}

// Answers for the menus and is asked again by OnCommand before a command runs. The code that then
// uses clues_, light_ or hitColumn_ without a test of its own relies on the conditions here, so
// loosening one means checking that code too.
bool WordplayViewWindows::IsCommandEnabled(int id) const {
    const int selected = SelectedRow();
    const bool one = selected >= 0 && selected < RowCount(shownPage_);
    const int shown = Columns(shownPage_).shown;
    const bool inAnswer = Item(kAnswer).HasFocus();
    switch (id) {
        case kCopyToClipboard:
            // The focus decides what is meant: in the answer box the selected characters,
            // elsewhere the selected rows.
            if (inAnswer) {
                const auto [start, end] = Item(kAnswer).EditSelection();
                return start < end;
            }
            return !Item(kList).SelectedItems().empty();
        case kCutAnswer: {
            const auto [start, end] = Item(kAnswer).EditSelection();
            return inAnswer && start < end;
        }
        case kPasteAnswer:
            return inAnswer;
        case kSelectAll:
            return RowCount(shownPage_) > 0;
        case kCopyToLight:
        case kCopyToBoth:
        case kCopyToClue:
        case kCopyToExplanation:
            return light_ != nullptr && one;
        case kOpenCrossword:
            return one && shownPage_ == kEarlierCluesPage &&
                   clue_workshop::CanOpenCrossword(clues_[std::size_t(selected)]);
        case kClueMaintainer:
            return one && shownPage_ == kEarlierCluesPage;
        case kIndicators:
            return one && shownPage_ == kWordplayPage &&
                   (piece_.indicator < kNotationTableLimit || piece_.code == wordplay_code::kAbbreviation);
        case kAscendingSort:
        case kDescendingSort:
            return hitColumn_ >= 1 && hitColumn_ < shown;
        // The first column takes no part in moving: Promote starts at the third column, since the
        // second would change places with the first, and Demote leaves out the first and the last.
        // With three columns only column 2 can be promoted and only column 1 demoted.
        case kPromote:
            return hitColumn_ >= 2 && hitColumn_ < shown;
        case kDemote:
            return hitColumn_ > 0 && hitColumn_ < shown - 1;
        case kRemoveColumn:
            return shownPage_ == kEarlierCluesPage && hitColumn_ >= 1 && hitColumn_ < shown;
        case kPrint:
            // Ctrl+P prints the earlier clues too; only the wordplay page's menu offers printing.
            return CanPrint();
        case kPrintPreview:
            return shownPage_ == kWordplayPage && CanPrint();
        default:
            // Each id of the range stands for an index into the kinds not shown at present, so ids
            // beyond their number are off. Column 0 is allowed here, unlike for Remove, because
            // the new column goes in after the one clicked.
            if (id >= kAddColumnFirst && id <= kAddColumnLast)
                return shownPage_ == kEarlierCluesPage && hitColumn_ >= 0 &&
                       id - kAddColumnFirst < static_cast<int>(Columns(shownPage_).HiddenKinds(shownPage_).size());
            // The lookups, and every other command of the menus.
            return shownPage_ == kWordplayPage && !LookupWordNow().empty();
    }
}

// The selected part of the answer, or the whole of it without a selection: with the first three
// letters of CARTHORSE selected, the word is CAR.
std::string WordplayViewWindows::AnswerLookupWord() const {
    const ui::Control answer = Item(kAnswer);
    const std::string text = answer.Text();
    const auto [start, end] = answer.EditSelection();
    return start < end ? text.substr(std::size_t(start), std::size_t(end - start)) : text;
}

std::string WordplayViewWindows::ListLookupWord() const {
    // Only words and abbreviations can be looked up. For other pieces, and without exactly one
    // selected row, the empty result switches the lookup commands off.
    if (SelectedRow() < 0) return {};
    return piece_.code == wordplay_code::kWord || piece_.code == wordplay_code::kAbbreviation ? piece_.piece
                                                                                              : std::string();
}

std::string WordplayViewWindows::LookupWordNow() const {
    return Item(kAnswer).HasFocus() ? AnswerLookupWord() : ListLookupWord();
}

std::string WordplayViewWindows::GetLookupWord() { return LookupWordNow(); }

void WordplayViewWindows::Lookup(int command, const std::string& word) {
    if (!word.empty())
        view_->LookupWord(this, command == kLookupInNewWindow ? gridcmd::LookupInNewWindow : gridcmd::Lookup, word);
}

// The answer box's own Ctrl+Enter looks its word up on either page.
bool WordplayViewWindows::OnCtrlEnter(int id) {
    if (id != kAnswer) return TabbyPropertiesViewWindows::OnCtrlEnter(id);
    Lookup(kLookup, AnswerLookupWord());
    return true;
}

// Commands listed here are answered by IsCommandEnabled and others go to the base class, so a new
// command of this window needs its id in this switch as well as in OnCommand.
void WordplayViewWindows::OnCommandState(ui::CommandState& state) {
    switch (state.id) {
        case kCopyToClipboard:
        case kCutAnswer:
        case kPasteAnswer:
        case kSelectAll:
        case kCopyToLight:
        case kCopyToBoth:
        case kCopyToClue:
        case kCopyToExplanation:
        case kIndicators:
        case kLookup:
        case kLookupInNewWindow:
        case kOpenCrossword:
        case kClueMaintainer:
        case kPrint:
        case kPrintPreview:
        case kPromote:
        case kDemote:
        case kRemoveColumn:
            state.enabled = IsCommandEnabled(state.id);
            return;
        case kAscendingSort:
        case kDescendingSort:
            state.enabled = IsCommandEnabled(state.id);
            // hitColumn_ may be used as an index only after the command has proved to be enabled.
            // The comparison ticks the entry that matches the column: where descending is false,
            // Ascending gets the tick and Descending does not.
            if (state.enabled)
                state.checked =
                    Columns(shownPage_).usage[std::size_t(hitColumn_)].descending == (state.id == kDescendingSort);
            return;
        default:
            if ((state.id >= kAddColumnFirst && state.id <= kAddColumnLast) || state.id == kLookupSetupCommand ||
                IsExternalLookupCommand(state.id)) {
                state.enabled = IsCommandEnabled(state.id);
                return;
            }
            TabbyPropertiesViewWindows::OnCommandState(state);
    }
}

// A shortcut can send a command that its menu would have shown disabled, so each is checked once
// more. A disabled command still returns true: it belongs to this window and must not go on to the
// base class.
bool WordplayViewWindows::OnCommand(int id) {
    switch (id) {
        case kCopyToLight:
        case kCopyToBoth:
        case kCopyToClue:
        case kCopyToExplanation:
            if (IsCommandEnabled(id)) CopyToLight(id);
            return true;
        case kCopyToClipboard:
            if (IsCommandEnabled(id)) CopyToClipboard();
            return true;
        case kCutAnswer:
            if (IsCommandEnabled(id)) Item(kAnswer).CutSelection();
            return true;
        case kPasteAnswer:
            if (IsCommandEnabled(id)) Item(kAnswer).PasteClipboard();
            return true;
        case kSelectAll:
            if (!IsCommandEnabled(id)) return true;
            if (Item(kAnswer).HasFocus())
                Item(kAnswer).SelectAll();
            else
                SelectAllRows();
            return true;
        case kOpenCrossword:
            // The check guarantees one selected row on the page of earlier clues. Without it
            // SelectedRow() could be -1 and the index into clues_ invalid.
            if (IsCommandEnabled(id))
                clue_workshop::OpenCrossword(platform::ExecutablePath(), *grid_, clues_[std::size_t(SelectedRow())]);
            return true;
        case kClueMaintainer:
            if (IsCommandEnabled(id))
                clue_workshop::StartClueMaintainer(clueMaintainer_, *grid_, clues_[std::size_t(SelectedRow())]);
            return true;
        case kIndicators:
            if (IsCommandEnabled(id)) OpenIndicators();
            return true;
        case kAscendingSort:
        case kDescendingSort:
        case kPromote:
        case kDemote:
        case kRemoveColumn:
            if (IsCommandEnabled(id)) OnColumnCommand(id);
            return true;
        case kPrint:
        case kPrintPreview:
            if (IsCommandEnabled(id)) PrintRows(id == kPrintPreview);
            return true;
        case kLookup:
        case kLookupInNewWindow:
            if (IsCommandEnabled(id)) Lookup(id, LookupWordNow());
            return true;
        default:
            if (id >= kAddColumnFirst && id <= kAddColumnLast) {
                if (IsCommandEnabled(id)) OnColumnCommand(id);
                return true;
            }
            return TabbyPropertiesViewWindows::OnCommand(id);
    }
}

void WordplayViewWindows::OnColumnCommand(int id) {
    // Changes of direction or position can alter the order of the rows and go on to the sort at
    // the end. Removing and adding a column return before it.
    WorkshopColumns& columns = EditColumns(shownPage_);
    ui::Control list = Item(kList);
    const int c = hitColumn_;
    switch (id) {
        case kAscendingSort:
        case kDescendingSort:
            columns.usage[std::size_t(c)].descending = id == kDescendingSort;
            break;
        case kPromote:
            // SwapPositions takes the left one of the two positions. Promoting column 2 therefore
            // passes 1 and demoting column 1 passes 1 too: both exchange the same pair.
            columns.SwapPositions(c - 1);
            break;
        case kDemote:
            columns.SwapPositions(c);
            break;
        case kRemoveColumn:
            // The rows keep their order: the removed kind still sorts nothing new.
            list.DeleteColumn(c);
            columns.RemovePosition(c);
            // The column clicked is gone, so the column commands stay off until the next click on
            // the header sets a new one.
            hitColumn_ = -1;
            header_.SetHeaderOwnerDraw(columns.shown);
            list.RefreshRows();
            return;
        default: {
            // Read before InsertKind, which takes the kind out of the hidden ones and would shift
            // the index. The id counts from the first Add Column command, in the order in which
            // HeaderMenu listed the kinds.
            const int kind = columns.HiddenKinds(shownPage_).at(std::size_t(id - kAddColumnFirst));
            columns.InsertKind(c + 1, kind);
            // The list's columns are kept by position: the new one comes last and the titles and
            // contents follow the positions.
            list.AddColumn("", DefaultColumnWidth(c + 1));
            // Moves the widths one place to the right to make room. With widths 240, 80 and 90 and
            // a column added after the first, column 3 takes 90 and column 2 takes 80, and column
            // 1 then gets the default. Going from the right, each width is read before it is
            // overwritten.
            for (int p = list.ColumnCount() - 1; p > c + 1; --p) list.SetColumnWidth(p, list.ColumnWidth(p - 1));
            list.SetColumnWidth(c + 1, DefaultColumnWidth(c + 1));
            header_.SetHeaderOwnerDraw(columns.shown);
            list.RefreshRows();
            return;
        }
    }
    SortRowsKeepingFocus();
}

void WordplayViewWindows::SortRowsKeepingFocus() {
    ui::Control list = Item(kList);
    // The key has to be taken before the sort, while the index still means the row the user sees.
    // Where several rows have the same text, the first of them is selected afterwards. An empty
    // key leaves the list's selection as it is.
    const std::string key = SortKey(list.FocusedItem());
    SortRows();
    if (!key.empty()) {
        int found = -1;
        for (int row = 0; row < RowCount(shownPage_) && found < 0; ++row)
            if (SortKey(row) == key) found = row;
        list.SetSelectedItems(found >= 0 ? std::vector<int>{found} : std::vector<int>{});
        if (found >= 0) {
            list.SetFocusedItem(found);
            list.EnsureVisible(found);
        }
    }
    // The same index may now stand for another row, so the piece is chosen afresh from the row
    // selected now.
    SelectPiece(0);
    list.RefreshRows();
    list_.Repaint();
}

// Both callers have asked IsCommandEnabled first, so light_ is set and exactly one row is
// selected. On the page of earlier clues the particular command makes no difference.
void WordplayViewWindows::CopyToLight(int command) {
    const int row = SelectedRow();
    if (shownPage_ == kEarlierCluesPage) {
        clue_workshop::CopyEarlierClueToLight(*view_, *light_, clues_[std::size_t(row)]);
        return;
    }
    using clue_workshop::CopyTarget;
    const CopyTarget target = command == kCopyToClue          ? CopyTarget::ClueOnly
                              : command == kCopyToExplanation ? CopyTarget::ExplanationOnly
                                                              : CopyTarget::Both;
    clue_workshop::CopyWordplayToLight(*view_, *light_, RowText(row), target);
}

void WordplayViewWindows::CopyToClipboard() {
    std::string text;
    // Three sources in order: the selected characters of the answer box, the piece of a single
    // selected wordplay row, and otherwise the full text of the selected rows, one to a line. If
    // nothing results, the clipboard keeps what it has.
    if (Item(kAnswer).HasFocus()) {
        const auto [start, end] = Item(kAnswer).EditSelection();
        text = Item(kAnswer).Text().substr(std::size_t(start), std::size_t(end - start));
    } else if (shownPage_ == kWordplayPage && SelectedRow() >= 0 && !piece_.piece.empty()) {
        text = piece_.piece;
    } else {
        for (const int row : Item(kList).SelectedItems()) {
            if (!text.empty()) text += "\r\n";
            text += RowText(row);
        }
    }
    if (!text.empty()) ui::SetClipboardText(text, std::nullopt);
}

// ---- Printing ----

bool WordplayViewWindows::CanPrint() const { return RowCount(shownPage_) > 0 && view_->Printer() != nullptr; }

// All rows of the page go in, selected or not; the feeder is given the selection separately.
std::vector<std::string> WordplayViewWindows::PrintedRows() const {
    std::vector<std::string> rows;
    for (int row = 0; row < RowCount(shownPage_); ++row) rows.push_back(RowText(row));
    return rows;
}

// A single selected row still prints them all: a click selects one.
void WordplayViewWindows::PrintRows(bool preview) {
    print::Printer* printer = view_->Printer();
    if (!printer) return;
    WordplayPrintoutFeeder feeder(PrintedRows(), Item(kList).SelectedItems());
    // A reference into the printer's own dialog data, which outlasts this call. The selection flag
    // is therefore cleared as well as set, or one left from an earlier printing would remain.
    unsigned& flags = printer->DialogData().flags;
    if (feeder.SelectedCount() >= 2)
        flags |= print::PrintDialogData::kSelection;
    else
        flags &= ~print::PrintDialogData::kSelection;
    std::array<int, 4> margins{};
    view_->GetPageMargins(margins.data());
    QELPrintout printout(kPrintTitle, printer->DialogData(), feeder, appearance_.outputFont,
                         QELPrintout::kThousandthsOfInch, margins);
    // Set before either way is taken, so that a page without room for a line is reported for
    // printing and for the preview alike.
    printout.SetNoRoomReport([this] { ui::MessageBox(this, kNoRoomText, kNoRoomTitle, ui::IconExclamation); });
    if (!preview) {
        printer->Print(this, printout);
        return;
    }
    PrintPreviewWindowQEL window(kPreviewSettingsName, this, GridView(), printer, &printout, feeder.SelectedCount() > 0,
                                 printout.Title(), {PrintPreviewWindowQEL::ResultButtons(printer->DialogData())});
    // Without room for a line the preview would stay blank; the user has been told why.
    if (printout.RowsPerPage() > 0) window.Execute();
}

void WordplayViewWindows::SelectAllRows() {
    piece_.Clear();
    std::vector<int> all(static_cast<std::size_t>(RowCount(shownPage_)));
    for (std::size_t i = 0; i < all.size(); ++i) all[i] = static_cast<int>(i);
    Item(kList).SetSelectedItems(all);
    // With several rows selected this leaves the piece cleared. In a list of just one row that row
    // counts as the single selection and gets its first piece.
    SelectPiece(0);
    list_.Repaint();
}

std::vector<ui::MenuTemplate> WordplayViewWindows::HeaderMenu() const {
    std::vector<ui::MenuTemplate> menu = ColumnMenu();
    // The wordplay page has a fixed set of columns, so nothing can be removed from it or added to
    // it.
    if (shownPage_ != kEarlierCluesPage) return menu;
    menu.push_back({});
    menu.push_back({"Remove Column", kRemoveColumn});
    // The place of a kind in this list becomes its command id, and OnColumnCommand asks for the
    // same list again to turn the id back into the kind.
    const std::vector<int> hidden = Columns(kEarlierCluesPage).HiddenKinds(kEarlierCluesPage);
    if (hidden.empty() || hitColumn_ < 0) return menu;
    ui::MenuTemplate add{"Add Column", 0};
    for (std::size_t k = 0; k < hidden.size(); ++k)
        add.items.push_back({WorkshopColumnTitle(kEarlierCluesPage, hidden[k]), kAddColumnFirst + int(k)});
    menu.push_back(add);
    return menu;
}

void WordplayViewWindows::ShowListMenu(ui::Point screen, bool keyboard) {
    const ui::Control list = Item(kList);
    const ui::Point client = list.ScreenToClient(screen);
    const ui::Rect header = list.HeaderItemRect(0);
    if (!keyboard && client.y >= header.top && client.y < header.bottom) {
        // Set before the menu is built and shown, because HeaderMenu and the state of the column
        // commands both read it.
        hitColumn_ = list.ColumnAt(client.x);
        ui::Menu(HeaderMenu()).Track(*this, screen);
        return;
    }
    if (keyboard) {
        // Asked for from the keyboard: below the first selected row, or at the list's corner.
        const std::vector<int> selected = list.SelectedItems();
        const ui::Rect row = selected.empty() ? ui::Rect{} : list.RowRect(selected.front());
        // Converting the screen's origin gives the list's own position with its sign reversed. For
        // a list at 300, 200 the result is -300, -200, and a row with left 0 and bottom 40 puts
        // the menu at 300, 240.
        const ui::Point origin = list.ScreenToClient(ui::Point{0, 0});
        screen = ui::Point{row.left - origin.x, row.bottom - origin.y};
    }
    ui::Menu menu(shownPage_ == kWordplayPage ? WordplayMenu() : EarlierCluesMenu());
    if (shownPage_ == kWordplayPage && SelectedRow() >= 0) AdaptPieceMenu(menu);
    for (int i = 0; i < menu.ItemCount(); ++i)
        if (ui::Menu* lookups = menu.SubMenuAt(i)) view_->FillLookupMenu(*lookups);
    menu.Track(*this, screen);
}

// Names the piece in the entries that act on it. With the piece cat, the entry "&Lookup..."
// becomes "&Lookup "cat"...", and its shortcut text stays at the end. A piece that has a table of
// its own names that table in the Indicators entry.
void WordplayViewWindows::AdaptPieceMenu(ui::Menu& menu) const {
    if (piece_.indicator < kNotationTableLimit)
        menu.Modify(kIndicators, kIndicators, IndicatorTableTitle(piece_.indicator) + " &Indicators...");
    else if (piece_.code == wordplay_code::kAbbreviation)
        menu.Modify(kIndicators, kIndicators, "\"" + piece_.piece + "\" &Indicators...");
    if (piece_.code != wordplay_code::kWord && piece_.code != wordplay_code::kAbbreviation) return;
    // The quoted piece goes right after the word Lookup.
    for (const int id : {int(kLookup), int(kLookupInNewWindow)}) {
        const int position = menu.PositionOf(id);
        std::string text = menu.TextAt(position);
        const std::size_t lookup = text.find("Lookup");
        if (lookup == std::string::npos) continue;
        text.insert(lookup + std::string("Lookup").size(), " \"" + piece_.piece + "\"");
        menu.Modify(id, id, text);
    }
}

void WordplayViewWindows::OnColumnClick(int position) {
    WorkshopColumns& columns = EditColumns(shownPage_);
    if (position < 0 || position >= columns.shown) return;
    // Sorting starts again from both stores, but the row with the focus is found by its text and
    // stays selected.
    columns.ReverseDirection(position);
    SortRowsKeepingFocus();
}

void WordplayViewWindows::OnClicked(PVWControl& control, int id) {
    if (id == kStart) {
        const std::string answer = Item(kAnswer).Text();
        if (!answer.empty()) Populate(answer);
        return;
    }
    if (id == kSetup) {
        Setup();
        return;
    }
    TabbyPropertiesViewWindows::OnClicked(control, id);
}

// Hands copies of the present values to the dialog and takes them back only after OK. Fonts,
// colours and brackets show at once. The rows already found stay, and a new dictionary or limit of
// pieces takes effect with the next search.
void WordplayViewWindows::Setup() {
    WordplayOptions options;
    options.dictionarySpec = dictionaries_ ? dictionaries_->Spec() : std::string();
    options.maxPieces = finder_.maxPieces;
    options.appearance = appearance_;
    WordplayPropertiesViewWindows dialog(this, view_, grid_, options);
    // Other windows are closed to input while the dialog runs and opened again before the result
    // is looked at, so that Cancel leaves them usable too.
    EnableOtherWindows(false);
    const int result = dialog.Execute();
    EnableOtherWindows(true);
    if (result != ui::IdOk) return;
    const WordplayOptions& chosen = dialog.Values();
    dictionaries_ = KZDictionaryList::Create(chosen.dictionarySpec);
    finder_.dictionaries = dictionaries_.get();
    finder_.maxPieces = ClampMaxPieces(chosen.maxPieces);
    appearance_ = chosen.appearance;
    // The abbreviations are read through the dictionary list and have to follow it when it is
    // replaced.
    LoadAbbreviations();
    ApplyAppearance();
    Item(kList).RefreshRows();
}

void WordplayViewWindows::SaveMaxPieces(int maxPieces) { WriteSettingInt("MaxPieces", ClampMaxPieces(maxPieces)); }

void WordplayViewWindows::SaveDictionary(const std::string& spec) { WriteSettingString("WordplayDictionary", spec); }

// Only the settings are written: appearance_ does not change, so the open window looks as before.
// ReadAppearance is the counterpart, and both have to agree on the keys and on 1 and 0 for the
// brackets.
void WordplayViewWindows::SaveAppearance(const WorkshopAppearance& appearance) {
    for (const WorkshopFontKey& font : kWorkshopFontKeys)
        WriteSettingString(font.key, FormatFontRecord(appearance.*font.font));
    for (const WorkshopColourKey& colour : kWorkshopColourKeys)
        WriteSettingString(colour.key, FormatColour(appearance.*colour.colour));
    WriteSettingInt("DisplayBrackets", appearance.brackets ? 1 : 0);
}

// Returning true means that the notification has been dealt with. False lets the list go on with
// its own handling, which the selection change and the movement keys need.
bool WordplayViewWindows::OnNotify(int controlId, ui::Notification what, ui::NotifyData& data) {
    if (controlId == kList) {
        switch (what) {
            case ui::Notification::ItemTextNeeded:
                data.text = CellText(shownPage_, data.index, data.column);
                return true;
            case ui::Notification::ColumnClicked:
                OnColumnClick(data.column);
                return true;
            case ui::Notification::ContextMenu:
                // An index of 1 marks a menu asked for from the keyboard. ShowListMenu then
                // ignores the point and works out a place from the selected row.
                ShowListMenu(data.point, data.index == 1);
                return true;
            case ui::Notification::DoubleClicked:
                if (shownPage_ == kWordplayPage && SelectedRow() >= 0 && !piece_.piece.empty()) OpenIndicators();
                return true;
            case ui::Notification::SelectionChanged:
                // A click on a piece of another row chose that piece before the row was selected.
                if (SelectedRow() >= 0 && SelectedRow() == mousePieceRow_)
                    piece_ = mousePiece_;
                else
                    SelectPiece(0);
                list_.Repaint();
                return false;
            case ui::Notification::KeyDown:
                // From here on the keyboard leads. A selection change caused by a key thus starts
                // at the first piece, even on the row where the mouse last chose one.
                mousePieceRow_ = -1;
                // Ctrl+Left and Ctrl+Right walk through the pieces of the row; the list never sees them.
                if ((data.key == ui::KeyLeft || data.key == ui::KeyRight) && (data.keyState & ui::ControlHeld)) {
                    SelectPiece(data.key == ui::KeyRight ? 1 : -1);
                    list_.Repaint();
                    return true;
                }
                // Enter copies the row into the light as Copy To Both does, and goes no further.
                if (data.key == ui::KeyReturn && !(data.keyState & ui::ControlHeld)) {
                    if (IsCommandEnabled(kCopyToBoth)) CopyToLight(kCopyToBoth);
                    return true;
                }
                // A step to another row, or none at the list's end, starts again at the first piece.
                if (data.key == ui::KeyUp || data.key == ui::KeyDown ||
                    (data.key >= ui::KeyPageUp && data.key <= ui::KeyHome)) {
                    SelectPiece(0);
                    list_.Repaint();
                }
                return false;
            default:
                break;
        }
    }
    if (controlId == kAnswer && what == ui::Notification::KeyDown && data.key == ui::KeyReturn &&
        data.keyState == ui::ControlHeld)
        return OnCtrlEnter(kAnswer);
    if (controlId == kAnswer && what == ui::Notification::SelectionChanged) {
        const int chosen = Item(kAnswer).Selection();
        if (chosen >= 0) Populate(Item(kAnswer).ItemText(chosen));
        return true;
    }
    return TabbyPropertiesViewWindows::OnNotify(controlId, what, data);
}

void WordplayViewWindows::SelectPiece(int step) {
    // Copied before clearing, since a step is counted from the present piece. On the other page,
    // or without exactly one selected row, the piece simply stays cleared.
    const WordplayRowContext before = piece_;
    piece_.Clear();
    const int row = SelectedRow();
    if (shownPage_ != kWordplayPage || row < 0 || row >= RowCount(kWordplayPage)) return;
    const WordplayRow& wordplay = wordplay_[std::size_t(row)];
    const std::vector<WordplayPiece> pieces = WordplayPieces(WordplayRowCodes(wordplay, appearance_.brackets));
    if (pieces.empty()) return;
    // Ctrl+Right after the last piece and Ctrl+Left before the first clear the piece; the next
    // step starts again at the other end.
    int at = 0;
    if (step != 0) {
        int current = -1;
        for (std::size_t i = 0; i < pieces.size(); ++i)
            if (before.length > 0 && pieces[i].start == before.start) current = static_cast<int>(i);
        // With three pieces at 0, 1 and 2, a step of 1 from piece 2 gives 3, which is past the
        // end, and the piece stays cleared. From the cleared state a step of 1 gives 0 and a step
        // of -1 gives 2.
        at = current < 0 ? (step > 0 ? 0 : static_cast<int>(pieces.size()) - 1) : current + step;
        if (at < 0 || at >= static_cast<int>(pieces.size())) return;
    }
    piece_.Set(wordplay, pieces[std::size_t(at)].start, pieces[std::size_t(at)].length, appearance_.brackets);
}

void WordplayViewWindows::OpenIndicators() {
    // The piece's indicator number serves as the table number. An abbreviation has no such number
    // and opens the common abbreviation table, filtered to the piece. IsCommandEnabled and
    // UpdateTooltip test the same two conditions, so the three have to change together.
    if (piece_.indicator < kNotationTableLimit)
        ShowTable(piece_.indicator, "");
    else if (piece_.code == wordplay_code::kAbbreviation)
        ShowTable(kAbbreviationTable, piece_.piece);
}

void WordplayViewWindows::ShowTable(int n, const std::string& filter) {
    // A table is created the first time it is wanted and kept in its slot for reuse. A new table
    // gets its filter through the constructor; an existing one is loaded again only for a filter
    // that is not empty, and otherwise shows what it had.
    auto& table = tables_.at(std::size_t(n));
    if (!table) {
        table = std::make_unique<TableViewWindows>(this, GridView(), n, filter);
    } else if (!filter.empty()) {
        table->Load(filter);
    }
    table->ShowView();
    RaiseTable(*table);
}

void WordplayViewWindows::RaiseTable(TableViewWindows& table) {
    // raisedTables_ runs from the topmost table down and holds bare pointers to tables owned by
    // tables_. Erasing first keeps a table from standing in it twice.
    std::erase(raisedTables_, &table);
    raisedTables_.insert(raisedTables_.begin(), &table);
    table.BringToTop();
    table.SetFocus();
}

std::vector<TableViewWindows*> WordplayViewWindows::ShownTables() {
    // Tables that were never raised are added at the bottom. Hidden ones stay in raisedTables_ and
    // keep their place, but are left out of the result.
    for (const auto& table : tables_)
        if (table && std::find(raisedTables_.begin(), raisedTables_.end(), table.get()) == raisedTables_.end())
            raisedTables_.push_back(table.get());
    std::vector<TableViewWindows*> shown;
    for (TableViewWindows* table : raisedTables_)
        if (table->IsVisible()) shown.push_back(table);
    return shown;
}

void WordplayViewWindows::CycleFocus(int key, ui::Window* target) {
    // A given target simply gets the focus, and the flag is cleared. The next F5 without a target
    // then goes on to the grid view and sets the flag, and the one after that raises the topmost
    // table if one is shown.
    if (key == ui::KeyF5 && target != nullptr) {
        f5GoesToTables_ = false;
        target->BringToTop();
        target->SetFocus();
        return;
    }
    const std::vector<TableViewWindows*> shown = ShownTables();
    if (key == ui::KeyF5) {
        if (f5GoesToTables_ && !shown.empty()) {
            RaiseTable(*shown.front());
            return;
        }
        f5GoesToTables_ = true;
        GridView()->HandleFocusKey(key, Parent());
    } else if (key == ui::KeyF6 && !shown.empty()) {
        // The topmost goes under the last one shown; the next comes up.
        TableViewWindows* next = shown.size() > 1 ? shown[1] : shown.front();
        // With tables A, B and C from the top, A moves to the end and B is raised, giving B, C, A;
        // the next F6 raises C. A single table is only brought up again.
        if (shown.size() > 1) {
            std::erase(raisedTables_, shown.front());
            raisedTables_.push_back(shown.front());
        }
        RaiseTable(*next);
    }
}

bool WordplayViewWindows::PreProcessKey(int key, unsigned keyState) {
    if (key == ui::KeyF5 && keyState == ui::NoKeys) {
        CycleFocus(key, nullptr);
        return true;
    }
    return TabbyPropertiesViewWindows::PreProcessKey(key, keyState);
}

// ---- The rows as drawn ----

void WordplayViewWindows::DrawRow(gdi::DeviceContext& dc, const gdi::OwnerDrawList::RowState& state) {
    const int row = state.row;
    if (row < 0 || row >= RowCount(shownPage_)) return;
    const ui::Control list = Item(kList);
    const ui::Rect& bounds = state.bounds;
    const ui::Colour fontColour = appearance_.resultFont.textColour;
    // A selected row swaps the two colours: its text takes the background colour and its
    // background the font colour.
    const ui::Colour text = state.selected ? appearance_.background : fontColour;
    ui::Colour back = state.selected ? fontColour : appearance_.background;
    dc.SelectFont(appearance_.resultFont.font);
    dc.SetTextAlign(gdi::AlignLeft | gdi::AlignTop);
    int right = bounds.left + (list.ColumnCount() > 0 ? list.ColumnWidth(0) : 0);
    const ui::Rect first{bounds.left + kFirstCellInset, bounds.top, right, bounds.bottom};
    dc.MoveTo(ui::Point{bounds.left + kFirstTextInset, bounds.top});
    int underlineFrom = 0;
    int underlineTo = 0;
    if (shownPage_ == kEarlierCluesPage) {
        const KZDatabaseList::ClueRow& clue = clues_[std::size_t(row)];
        // A clue changed within this number of days gets the quarantine colour as its background,
        // on selected rows too. It is skipped where it equals the text colour, as the text would
        // vanish.
        const int clueDays = KZDictionaryList::QuarantineDays.first;
        if (clue.modified > DaysAgoFileTime(clueDays) && appearance_.quarantined != text)
            back = appearance_.quarantined;
        dc.SetTextColour(text);
        dc.SetBackground(back, gdi::BackgroundMode::Opaque);
        dc.TextOutAtPosition(dc.Elided(PlainText(clue.entryClue), right - (bounds.left + kFirstTextInset)), &first,
                             true);
    } else {
        DrawRuns(dc, row, first, text, back, underlineFrom, underlineTo);
    }
    // DrawRuns leaves the colour of its last run behind, so the other columns need the row's own
    // colour again.
    dc.SetTextColour(text);
    dc.SetBackground(back, gdi::BackgroundMode::Opaque);
    for (int p = 1; p < Columns(shownPage_).shown && p < list.ColumnCount(); ++p) {
        const int left = right;
        // Columns can reach beyond the visible row: a cell is cut off at the row's right edge, and
        // the loop ends at the first column that starts there or later.
        right = std::min(left + list.ColumnWidth(p), bounds.right);
        if (left >= bounds.right) break;
        const ui::Rect cell{left, bounds.top, right, bounds.bottom};
        dc.MoveTo(ui::Point{left + kCellTextInset, bounds.top});
        dc.TextOutAtPosition(dc.Elided(CellText(shownPage_, row, p), right - (left + kCellTextInset)), &cell, true);
    }
    if (state.focused) dc.FocusRect(bounds);
    // Only a single selected row has a piece to underline, and only if DrawRuns came upon it. The
    // line is one pixel high: in a row whose bottom is 40 it covers y 38.
    if (state.selected && SelectedRow() == row && underlineFrom < underlineTo) {
        const int y = bounds.bottom - kUnderlineRise;
        dc.FillRect(ui::Rect{underlineFrom, y, underlineTo, y + 1}, gdi::Brush::Solid(text));
    }
}

void WordplayViewWindows::DrawRuns(gdi::DeviceContext& dc, int row, const ui::Rect& cell, ui::Colour text,
                                   ui::Colour back, int& underlineFrom, int& underlineTo) {
    // The text and its codes run in parallel, one code to a character, so both have to be made
    // with the same brackets setting. Neighbouring characters with equal codes are drawn in one
    // go: codes aaabb give the runs 0 to 3 and 3 to 5, the second starting where the first left
    // the drawing position.
    const WordplayRow& wordplay = wordplay_[std::size_t(row)];
    const std::string shown = WordplayRowText(wordplay, appearance_.brackets);
    const std::string codes = WordplayRowCodes(wordplay, appearance_.brackets);
    const int pieceEnd = piece_.start + piece_.length;
    bool noted = false;
    dc.SetBackground(back, gdi::BackgroundMode::Opaque);
    for (std::size_t at = 0; at < codes.size() && at < shown.size();) {
        std::size_t end = at + 1;
        while (end < codes.size() && codes[end] == codes[at]) ++end;
        ui::Colour colour = text;
        if (codes[at] == wordplay_code::kNotation) colour = appearance_.notation;
        if (codes[at] == wordplay_code::kAbbreviation) colour = appearance_.abbreviation;
        if (codes[at] == wordplay_code::kDeleted) colour = appearance_.elision;
        // A special colour that matches the background would hide its letters, which can happen on
        // a selected row, where the background is the font colour. The text colour is used
        // instead.
        if (colour == back) colour = text;
        dc.SetTextColour(colour);
        // A piece can span several runs, each lying wholly inside it. For a piece from 4 to 9 with
        // runs 4 to 7 and 7 to 9, the first sets where the underline starts and each moves its end
        // further on.
        const bool inPiece = piece_.length > 0 && int(at) >= piece_.start && int(end) <= pieceEnd;
        if (inPiece && !noted) {
            underlineFrom = dc.Position().x;
            noted = true;
        }
        dc.TextOutAtPosition(std::string_view(shown).substr(at, end - at), &cell, at == 0);
        if (inPiece) underlineTo = dc.Position().x;
        at = end;
    }
}

// Expects x counted from the left edge of the row. The context is written only on a hit: over a
// separator or blank, right of the text or in another column it keeps what it had, and the caller
// decides what a miss means.
bool WordplayViewWindows::HitTestPiece(int row, int x, WordplayRowContext& context) const {
    if (shownPage_ != kWordplayPage || row < 0 || row >= RowCount(kWordplayPage)) return false;
    const ui::Control list = Item(kList);
    const int firstWidth = list.ColumnCount() > 0 ? list.ColumnWidth(0) : 0;
    if (x <= 1 || x >= firstWidth) return false;
    const WordplayRow& wordplay = wordplay_[std::size_t(row)];
    const std::string shown = WordplayRowText(wordplay, appearance_.brackets);
    const std::string codes = WordplayRowCodes(wordplay, appearance_.brackets);
    const gdi::TextMeasure& measure = list_.Measure();
    // The widths of the runs are taken off one by one, and the run that makes the rest negative
    // lies under the mouse. For x 30 the rest starts at 28; a run of 20 leaves 8, and the next of
    // 15 gives -7, so it is the second.
    int left = x - kFirstCellInset;
    for (int at = 0; at < static_cast<int>(codes.size());) {
        const WordplayPiece run = WordplayRunAt(codes, at);
        left -= measure.Width(appearance_.resultFont.font,
                              std::string_view(shown).substr(std::size_t(run.start), std::size_t(run.length)));
        if (left < 0) {
            const char code = codes[std::size_t(run.start)];
            if (code == wordplay_code::kSeparator || code == wordplay_code::kBlank) return false;
            context.Set(wordplay, run.start, run.length, appearance_.brackets);
            return true;
        }
        at = run.start + run.length;
    }
    return false;
}

void WordplayViewWindows::UpdatePieceFromMouse(ui::Point point) {
    if (shownPage_ != kWordplayPage) return;
    const WordplayRowContext before = piece_;
    const int row = list_.RowAt(point);
    const ui::Rect bounds = list_.RowBounds(row);
    const bool hit = row >= 0 && row < RowCount(kWordplayPage) && HitTestPiece(row, point.x - bounds.left, piece_);
    // HitTestPiece leaves the piece before in place on a miss, so it is cleared here. The result
    // is also kept with its row, for the selection change that a click on another row brings about
    // afterwards.
    if (!hit) piece_.Clear();
    mousePiece_ = piece_;
    mousePieceRow_ = hit ? row : -1;
    // The underline is drawn only for a single selected row, so a repaint is worth its cost only
    // then, and only if the piece has changed.
    if (piece_.Differs(before) && SelectedRow() >= 0) list_.Repaint();
}

// The tip is the full text of a cell that is too narrow for it, and the link cursor marks a piece
// whose table can be opened. Both are set on every call, so leaving a cell or the rows takes them
// away again.
void WordplayViewWindows::UpdateTooltip(ui::Point point) {
    std::string tip;
    bool link = false;
    const int row = list_.RowAt(point);
    if (shownPage_ == kWordplayPage && row >= 0 && row < RowCount(kWordplayPage)) {
        const ui::Control list = Item(kList);
        const ui::Rect bounds = list_.RowBounds(row);
        int left = bounds.left;
        for (int p = 0; p < kWordplayColumns && p < list.ColumnCount(); ++p) {
            const int width = list.ColumnWidth(p);
            if (point.x >= left && point.x < left + width) {
                tip = CellText(kWordplayPage, row, p);
                // The room is the column less the inset where its text begins: a first column of
                // 100 pixels leaves 98. A text that fits needs no tip.
                const int room = width - (p == 0 ? kFirstCellInset : kCellTextInset);
                if (list_.Measure().Width(appearance_.resultFont.font, tip) <= room) tip.clear();
                // A local context, since merely moving the mouse over a piece must not change the
                // one selected in piece_.
                WordplayRowContext context;
                if (p == 0 && HitTestPiece(row, point.x - bounds.left, context))
                    link = context.indicator < kNotationTableLimit || context.code == wordplay_code::kAbbreviation;
                break;
            }
            left += width;
        }
    }
    list_.SetToolTip(tip);
    list_.SetLinkCursor(link);
}
