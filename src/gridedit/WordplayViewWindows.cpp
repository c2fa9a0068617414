#include "gridedit/WordplayViewWindows.h"

#include <algorithm>
#include <ctime>

#include "clues/ReferenceTable.h"
#include "gridedit/ClueWorkshopActions.h"
#include "gridedit/GridViewWindows.h"
#include "gridedit/TableViewWindows.h"
#include "gridedit/WordplayPropertiesViewWindows.h"
#include "persist/FileUtilities.h"
#include "persist/Persist.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MessageBox.h"
#include "richtext/Outputter.h"
#include "richtext/TextConversions.h"

namespace {

using W = WordplayViewWindows;

constexpr const char* kCaption = "Clue Workshop";
constexpr const char* kCaptionSuffix = " - Clue Workshop";
constexpr const char* kInvalidTitle = "Invalid Dictionary Configured";
constexpr const char* kInvalidText =
    "\n\nis not a valid QEL&Lorivane Dictionary File: select a new dictionary file using Setup.";
constexpr const char* kDatabaseFailedTitle = "Clue Database Update Failed";
constexpr int kDefaultColumnUnits = 80;
constexpr int kClueColumnFactor = 3;
constexpr int kTypeColumnFactor = 2;
// Pieces of indicator tables below this have a table of their own: the notations and deletions.
constexpr int kNotationTableLimit = kEndsDeletionTable + 1;

const TabInfo kTabs[] = {
    {14140, 14150, 0, nullptr},
    {14160, 14170, 0, nullptr},
};

ui::DialogTemplate WorkshopTemplate() {
    using ui::ControlKind;
    using ui::Rect;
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
            {ControlKind::ListView, W::kList, "", Rect{12, 42, 528, 251}},
            {ControlKind::PushButton, W::kSetup, "Set&up...", Rect{7, 261, 64, 275}},
            {ControlKind::PushButton, ui::IdCancel, "&Close", Rect{416, 261, 473, 275}},
            {ControlKind::PushButton, kHelpButtonId, "&Help", Rect{476, 261, 533, 275}},
        }};
}

std::vector<ui::MenuTemplate> WordplayMenu() {
    return {{"&Indicators...", W::kIndicators},
            {"&Lookup...\tCtrl+Enter", W::kLookup},
            {"Lookup in &New Window...\tShift+Ctrl+Enter", W::kLookupInNewWindow},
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

std::vector<ui::MenuTemplate> EarlierCluesMenu() {
    return {{"Copy To &Light\tEnter", W::kCopyToLight}, {}, {"&Copy To Clipboard\tCtrl+C", W::kCopyToClipboard},
            {"&Select All\tCtrl+A", W::kSelectAll},     {}, {"&Open Crossword...", W::kOpenCrossword},
            {"&Clue Maintainer...", W::kClueMaintainer}};
}

ui::AcceleratorTable WorkshopAccelerators() {
    return {
        {ui::KeyReturn, ui::ControlHeld, W::kLookup},
        {ui::KeyReturn, ui::ControlHeld | ui::ShiftHeld, W::kLookupInNewWindow},
        {'C', ui::ControlHeld, W::kCopyToClipboard},
        {'A', ui::ControlHeld, W::kSelectAll},
        {'P', ui::ControlHeld, W::kPrint},
    };
}

std::string PlainText(const std::string& text) {
    if (!IsRtf(text)) return text;
    std::string plain = ConvertRtf(text, OutputPlainText);
    while (!plain.empty() && (plain.back() == '\n' || plain.back() == '\r')) plain.pop_back();
    return plain;
}

// The stored UTC time as a date, not converted to local time.
std::string DateText(platform::FileTime modified) {
    if (modified == 0 || modified < platform::kUnixEpochFileTime) return {};
    const std::time_t seconds =
        static_cast<std::time_t>((modified - platform::kUnixEpochFileTime) / platform::kFileTimeTicksPerSecond);
    std::tm parts{};
    if (!gmtime_r(&seconds, &parts)) return {};
    char text[32];
    return std::strftime(text, sizeof text, "%x", &parts) ? text : "";
}

}  // namespace

WordplayViewWindows::WordplayViewWindows(ui::Window* parent, GridViewWindows* view, Grid* grid,
                                         std::string clueMaintainer)
    : TabbyPropertiesViewWindows(kTabs, 2, 2, "Wordplay", parent, view, WorkshopTemplate(), true),
      view_(view),
      grid_(grid),
      clueMaintainer_(std::move(clueMaintainer)),
      startButton_(this, kStart),
      setupButton_(this, kSetup) {
    columns_[0] = WorkshopColumns::Defaults(kEarlierCluesPage);
    columns_[1] = WorkshopColumns::Defaults(kWordplayPage);
    SetAccelerators(WorkshopAccelerators());
}

WordplayViewWindows::~WordplayViewWindows() = default;

void WordplayViewWindows::SetupWindow() {
    TabbyPropertiesViewWindows::SetupWindow();
    {
        const Persist settings(GridView()->RegistryRoot(), Persist::kRead);
        for (const int page : {int(kEarlierCluesPage), int(kWordplayPage)})
            Columns(page) = ReadWorkshopColumns(settings, SettingsName(), page);
    }
    finder_.maxPieces = ClampMaxPieces(ReadSettingInt("MaxPieces", WordplayFinderInput::kDefaultMaxPieces));
    brackets_ = ReadSettingInt("DisplayBrackets", 0) != 0;
    dictionaries_ =
        KZDictionaryList::Create(ResolveProgramPath(ReadSettingString("WordplayDictionary", kDefaultDictionary)));
    finder_.dictionaries = dictionaries_.get();
    Item(kAnswer).SetLimit(kAnswerLimit - 1);
    LoadAbbreviations();
}

void WordplayViewWindows::Destroy(int id) {
    if (returnWindow_ && returnWindow_->IsVisible()) returnWindow_->BringToTop();
    Persist settings(GridView()->RegistryRoot(), Persist::kWrite);
    for (const int page : {int(kEarlierCluesPage), int(kWordplayPage)})
        WriteWorkshopColumns(settings, SettingsName(), page, Columns(page));
    for (auto& table : tables_)
        if (table && table->IsViewShown()) table->HideView();
    TabbyPropertiesViewWindows::Destroy(id);
}

void WordplayViewWindows::LayoutControls() {
    const ui::Rect client = ClientRect();
    const std::pair<int, std::pair<AnchorMode, AnchorMode>> anchors[] = {
        {kAnswer, {Stretch, Fixed}},         {kStart, {FarEdge, Fixed}}, {kTabControlId, {Stretch, Stretch}},
        {kList, {Stretch, Stretch}},         {kSetup, {Fixed, FarEdge}}, {ui::IdCancel, {FarEdge, FarEdge}},
        {kHelpButtonId, {FarEdge, FarEdge}},
    };
    for (const auto& [id, modes] : anchors)
        AddMoveableControl(std::make_unique<MoveableControl>(client, Item(id), modes.first, modes.second));
}

void WordplayViewWindows::LoadAbbreviations() {
    finder_.abbreviations.clear();
    if (dictionaries_)
        finder_.abbreviations = ::LoadAbbreviations(*dictionaries_, ReferenceTablePath(kAbbreviationTable));
}

void WordplayViewWindows::SetLight(ui::Window* returnWindow, Light* light, bool start) {
    if (start) returnWindow_ = returnWindow;
    light_ = light;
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
    if (start && RowCount(SelectedTab()) == 0) Item(kAnswer).SetFocus();
}

void WordplayViewWindows::Populate(const std::string& answer) {
    if (const std::string* invalid = dictionaries_ ? dictionaries_->FirstInvalid() : nullptr) {
        ui::MessageBox(this, *invalid + kInvalidText, kInvalidTitle, ui::IconExclamation);
        return;
    }
    history_.Use(answer);
    ui::Control box = Item(kAnswer);
    box.ClearItems();
    for (const std::string& entry : history_.Entries()) box.AddItem(entry);
    box.SetText(answer);
    if (dictionaries_ && dictionaries_->Count() > 0) {
        WordplayFinderInput input = finder_;
        input.columns = Columns(kWordplayPage).Wordplay();
        WordplayFinder(input, dictionaries_->Normalise(0, answer), wordplay_);
    } else {
        wordplay_.ClearWordplayRows();
    }
    const int found = FindEarlierClues(answer);
    if (firstPopulation_) {
        const int page = found > 0 ? kEarlierCluesPage : kWordplayPage;
        if (page != SelectedTab()) Item(kTabControlId).SetSelection(page);
        OnTabChanged();
    }
    RefreshRows(0);
    firstPopulation_ = false;
}

int WordplayViewWindows::FindEarlierClues(const std::string& answer) {
    clues_.clear();
    std::string error;
    if (!grid_->SearchClueDatabases(answer, clues_, error))
        ui::MessageBox(this, error, kDatabaseFailedTitle, ui::IconExclamation);
    SortRows();
    return static_cast<int>(clues_.size());
}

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

int WordplayViewWindows::RowCount(int page) const {
    if (page == kEarlierCluesPage) return static_cast<int>(clues_.size());
    return page == kWordplayPage ? static_cast<int>(wordplay_.Count()) : 0;
}

std::string WordplayViewWindows::CellText(int page, int row, int position) const {
    const WorkshopColumns& columns = Columns(page);
    if (row < 0 || row >= RowCount(page) || position < 0 || position >= columns.shown) return {};
    const int kind = columns.usage[std::size_t(position)].kind;
    if (page == kWordplayPage) {
        const WordplayRow& wordplay = wordplay_[std::size_t(row)];
        if (kind == kWordplayColumn) return WordplayRowText(wordplay, brackets_);
        if (kind == kPiecesColumn) return wordplay.pieces > 0 ? std::to_string(wordplay.pieces) : std::string();
        return WordplayTreatmentName(wordplay.treatment);
    }
    const KZDatabaseList::ClueRow& clue = clues_[std::size_t(row)];
    const Grid& grid = *grid_;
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
    if (row < 0 || row >= RowCount(shownPage_)) return {};
    if (shownPage_ == kWordplayPage) return WordplayRowText(wordplay_[std::size_t(row)], true);
    return PlainText(clues_[std::size_t(row)].entryClue);
}

void WordplayViewWindows::ShowView() {
    TabbyPropertiesViewWindows::ShowView();
    OnTabChanged();
}

void WordplayViewWindows::OnTabChanged() {
    TabbyPropertiesViewWindows::OnTabChanged();
    const int page = SelectedTab() == kWordplayPage ? kWordplayPage : kEarlierCluesPage;
    if (page == shownPage_) return;
    shownPage_ = page;
    BuildColumns();
    RefreshRows(0);
}

void WordplayViewWindows::BuildColumns() {
    ui::Control list = Item(kList);
    while (list.ColumnCount() > 0) list.DeleteColumn(list.ColumnCount() - 1);
    const WorkshopColumns& columns = Columns(shownPage_);
    const int unit = DialogUnitsToPixelsX(kDefaultColumnUnits);
    for (int p = 0; p < columns.shown; ++p) {
        int width = unit;
        if (p == 0) width = kClueColumnFactor * unit;
        if (p == 2 && shownPage_ == kWordplayPage) width = kTypeColumnFactor * unit;
        list.AddColumn(WorkshopColumnTitle(shownPage_, columns.usage[std::size_t(p)].kind), width);
    }
}

void WordplayViewWindows::RefreshRows(int select) {
    ui::Control list = Item(kList);
    list.SetRedraw(false);
    const int rows = RowCount(shownPage_);
    list.SetRowCount(rows);
    if (rows > 0) {
        const int row = select < 0 || select >= rows ? 0 : select;
        list.SetSelectedItems({row});
        list.SetFocusedItem(row);
        list.EnsureVisible(row);
    }
    list.SetRedraw(true);
    list.RefreshRows();
    SelectPiece(0);
}

int WordplayViewWindows::SelectedRow() const {
    const std::vector<int> selected = Item(kList).SelectedItems();
    return selected.size() == 1 ? selected.front() : -1;
}

bool WordplayViewWindows::IsCommandEnabled(int id) const {
    const int selected = SelectedRow();
    const bool one = selected >= 0 && selected < RowCount(shownPage_);
    switch (id) {
        case kCopyToClipboard:
            return !Item(kList).SelectedItems().empty();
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
        default:
            return false;  // lookups and printing are not in this program yet
    }
}

void WordplayViewWindows::OnCommandState(ui::CommandState& state) {
    switch (state.id) {
        case kCopyToClipboard:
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
            state.enabled = IsCommandEnabled(state.id);
            return;
        default:
            TabbyPropertiesViewWindows::OnCommandState(state);
    }
}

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
        case kSelectAll:
            if (IsCommandEnabled(id)) {
                std::vector<int> all(static_cast<std::size_t>(RowCount(shownPage_)));
                for (std::size_t i = 0; i < all.size(); ++i) all[i] = static_cast<int>(i);
                Item(kList).SetSelectedItems(all);
            }
            return true;
        case kOpenCrossword:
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
        case kLookup:
        case kLookupInNewWindow:
        case kPrint:
        case kPrintPreview:
            return true;
        default:
            return TabbyPropertiesViewWindows::OnCommand(id);
    }
}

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
    for (const int row : Item(kList).SelectedItems()) {
        if (!text.empty()) text += "\r\n";
        text += RowText(row);
    }
    if (!text.empty()) ui::SetClipboardText(text, std::nullopt);
}

void WordplayViewWindows::ShowListMenu(ui::Point screen) {
    ui::Menu menu(shownPage_ == kWordplayPage ? WordplayMenu() : EarlierCluesMenu());
    menu.Track(*this, screen);
}

void WordplayViewWindows::OnColumnClick(int position) {
    WorkshopColumns& columns = Columns(shownPage_);
    if (position < 0 || position >= columns.shown) return;
    if (position == 0) {
        for (ColumnUsage& usage : columns.usage) usage.descending = !usage.descending;
    } else {
        columns.usage[std::size_t(position)].descending = !columns.usage[std::size_t(position)].descending;
    }
    SortRows();
    RefreshRows(0);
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

void WordplayViewWindows::Setup() {
    const WordplayOptions options{dictionaries_ ? dictionaries_->Spec() : std::string(), finder_.maxPieces, brackets_};
    WordplayPropertiesViewWindows dialog(this, view_, grid_, options);
    EnableOtherWindows(false);
    const int result = dialog.Execute();
    EnableOtherWindows(true);
    if (result != ui::IdOk) return;
    const WordplayOptions& chosen = dialog.Values();
    dictionaries_ = KZDictionaryList::Create(chosen.dictionarySpec);
    finder_.dictionaries = dictionaries_.get();
    finder_.maxPieces = ClampMaxPieces(chosen.maxPieces);
    brackets_ = chosen.brackets;
    LoadAbbreviations();
    Item(kList).RefreshRows();
}

void WordplayViewWindows::SaveMaxPieces(int maxPieces) { WriteSettingInt("MaxPieces", ClampMaxPieces(maxPieces)); }

void WordplayViewWindows::SaveDictionary(const std::string& spec) { WriteSettingString("WordplayDictionary", spec); }

void WordplayViewWindows::SaveAppearance(bool brackets) { WriteSettingInt("DisplayBrackets", brackets ? 1 : 0); }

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
                ShowListMenu(data.point);
                return true;
            case ui::Notification::DoubleClicked:
                if (shownPage_ == kWordplayPage && SelectedRow() >= 0 && !piece_.piece.empty()) OpenIndicators();
                return true;
            case ui::Notification::SelectionChanged:
                SelectPiece(0);
                return false;
            case ui::Notification::KeyDown:
                // Ctrl+Left and Ctrl+Right walk through the pieces of the row; the list never sees them.
                if ((data.key == ui::KeyLeft || data.key == ui::KeyRight) && (data.keyState & ui::ControlHeld)) {
                    SelectPiece(data.key == ui::KeyRight ? 1 : -1);
                    return true;
                }
                // Enter copies the row into the light as Copy To Both does, and goes no further.
                if (data.key == ui::KeyReturn && !(data.keyState & ui::ControlHeld)) {
                    if (IsCommandEnabled(kCopyToBoth)) CopyToLight(kCopyToBoth);
                    return true;
                }
                return false;
            default:
                break;
        }
    }
    if (controlId == kAnswer && what == ui::Notification::SelectionChanged) {
        const int chosen = Item(kAnswer).Selection();
        if (chosen >= 0) Populate(Item(kAnswer).ItemText(chosen));
        return true;
    }
    return TabbyPropertiesViewWindows::OnNotify(controlId, what, data);
}

void WordplayViewWindows::SelectPiece(int step) {
    const WordplayRowContext before = piece_;
    piece_.Clear();
    const int row = SelectedRow();
    if (shownPage_ != kWordplayPage || row < 0 || row >= RowCount(kWordplayPage)) return;
    const WordplayRow& wordplay = wordplay_[std::size_t(row)];
    const std::vector<WordplayPiece> pieces = WordplayPieces(WordplayRowCodes(wordplay, brackets_));
    if (pieces.empty()) return;
    // Ctrl+Right after the last piece and Ctrl+Left before the first clear the piece; the next
    // step starts again at the other end.
    int at = 0;
    if (step != 0) {
        int current = -1;
        for (std::size_t i = 0; i < pieces.size(); ++i)
            if (before.length > 0 && pieces[i].start == before.start) current = static_cast<int>(i);
        at = current < 0 ? (step > 0 ? 0 : static_cast<int>(pieces.size()) - 1) : current + step;
        if (at < 0 || at >= static_cast<int>(pieces.size())) return;
    }
    piece_.Set(wordplay, pieces[std::size_t(at)].start, pieces[std::size_t(at)].length, brackets_);
}

void WordplayViewWindows::OpenIndicators() {
    if (piece_.indicator < kNotationTableLimit)
        ShowTable(piece_.indicator, "");
    else if (piece_.code == wordplay_code::kAbbreviation)
        ShowTable(kAbbreviationTable, piece_.piece);
}

void WordplayViewWindows::ShowTable(int n, const std::string& filter) {
    auto& table = tables_.at(std::size_t(n));
    if (!table) {
        table = std::make_unique<TableViewWindows>(this, GridView(), n, filter);
    } else if (!filter.empty()) {
        table->Load(filter);
    }
    table->ShowView();
}
