#include "cluemaint/ClueDatabaseForm.h"

// Pelmarsh's main window: the menus, the answer box and the virtual clue list that asks the model
// for each row it draws, with every command handed to the model, so that the window holds no rule
// of its own.

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>

#include "cluemaint/AboutForm.h"
#include "cluemaint/CompactDatabaseForm.h"
#include "cluemaint/CrosswordInfoForm.h"
#include "cluemaint/FormPlacement.h"
#include "cluemaint/ImportCrosswordFiles.h"
#include "cluemaint/ImportDatabaseFile.h"
#include "cluemaint/ImportTextFile.h"
#include "cluemaint/NewForm.h"
#include "cluemaint/PropertiesForm.h"
#include "persist/FileUtilities.h"
#include "persist/Persist.h"
#include "persist/ProjectLinks.h"
#include "platform/Links.h"
#include "platform/ui/Application.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/DesktopOpener.h"
#include "platform/ui/Help.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/SystemInfo.h"
#include "platform/ui/TemplateRegistration.h"

using namespace cluemaint;

namespace {

const char* const kFormName = "ClueDatabaseForm";
const char* const kAccessFailed = "Clue Database Access Failed";
const char* const kLorivaneProgram = "lorivane";
const char* const kHelpCaption = "Pelmarsh Help";
// The crossword columns' gray: the desktop's standard scroll-bar colour.
constexpr ui::Colour kCrosswordColumnBackground = ui::Rgb(200, 200, 200);
// The client area the window is designed for, in pixels.
constexpr int kDesignWidth = 612;
constexpr int kDesignHeight = 404;
// A first start makes the window so many parts of the screen's width wide.
constexpr int kFirstWidthParts = 63;
constexpr int kScreenWidthParts = 64;
constexpr int kMargin = 8;
constexpr int kRowHeight = 23;
constexpr int kLabelWidth = 50;
constexpr int kButtonWidth = 75;
// A column title starts a little into its header item and stops short of the item's end, or of
// the sort arrow in the sorted column; the arrow's size follows the item's height.
constexpr int kTitleInset = 6;
constexpr int kTitleEndGap = 2;
constexpr int kSortArrowGap = 4;
// A header item is taken as at most two lines of its font high when a column's room is reckoned.
constexpr int kHeaderLines = 2;

// A save and a text import tell the status bar how far they got, and let the windows paint, after
// so many rows or lines.
constexpr std::size_t kSaveProgressRows = 250;
constexpr std::size_t kImportProgressLines = 2500;

std::string SavingStatus(std::size_t handled, std::size_t total) {
    return "Saving changes to the database: " + std::to_string(handled) + " of " + std::to_string(total) + " clues";
}

std::string ImportingStatus(std::size_t line, std::size_t lines) {
    return "Importing clues from the text file: line " + std::to_string(line) + " of " + std::to_string(lines);
}

// Whether a long piece of work that did so much of all it has to do is worth a report: at its
// start and its end, and once it did so much more since the last.
class ProgressSteps {
public:
    explicit ProgressSteps(std::size_t step) : step_(step) {}

    bool Due(std::size_t done, std::size_t total) {
        if (done != 0 && done != total && done < shown_ + step_) return false;
        shown_ = done;
        return true;
    }

private:
    std::size_t step_;
    std::size_t shown_ = 0;
};

// The program's icon: a database drum, its top and two bands drawn as ellipses, on white.
ui::Image ProgramIcon() {
    constexpr int kSide = 32;
    constexpr double kMiddle = (kSide - 1) / 2.0;
    constexpr double kRadiusAcross = 12.5;
    constexpr double kRadiusDown = 4.0;
    constexpr double kTop = 7.0;
    constexpr double kBottom = 24.0;
    constexpr double kBands[] = {kTop, 12.5, 18.0, kBottom};
    constexpr double kLine = 0.75;  // half a line's width
    constexpr ui::Colour kInk = ui::Rgb(29, 43, 58);
    constexpr ui::Colour kFill = ui::Rgb(232, 238, 245);
    ui::Image icon(kSide, kSide);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            const double across = (x - kMiddle) / kRadiusAcross;
            if (std::abs(across) > 1.0) continue;
            // How far the ellipses' lower halves bend below their middles at this column.
            const double bend = kRadiusDown * std::sqrt(1.0 - across * across);
            if (y < kTop - bend - kLine || y > kBottom + bend + kLine) continue;
            bool ink = std::abs(x - kMiddle) > kRadiusAcross - 2 * kLine || std::abs(y - (kTop - bend)) <= kLine;
            for (const double band : kBands) ink = ink || std::abs(y - (band + bend)) <= kLine;
            icon.SetPixel(x, y, ink ? kInk : kFill);
        }
    return icon;
}

// The room of the widest date the Date column shows: one of each month, on a two-digit day.
int DateRoom(const ui::Control& list) {
    constexpr int kMonths = 12;
    constexpr int kDay = 28;
    constexpr int kYear = 2000;
    int widest = 0;
    for (int month = 1; month <= kMonths; ++month)
        widest = std::max(widest, list.CellWidthFor(ui::FormatLocaleDate(kYear, month, kDay, false)));
    return widest;
}

int SortArrowRoom(int itemHeight) {
    const int c = (itemHeight + 3) / 4;
    return (5 * c) / 2 + kSortArrowGap;
}

const ui::MenuTemplate kSeparator{};

std::vector<ui::MenuTemplate> MainMenu() {
    return {
        {"&File",
         0,
         {{"&New...\tCtrl+N", FileNew},
          {"&Open...\tCtrl+O", FileOpen},
          {"&Save Changes\tCtrl+S", FileSave},
          kSeparator,
          {"Compact", FileCompact},
          kSeparator,
          {"&Database Info...", FileInfo},
          kSeparator,
          kSeparator,
          {"E&xit", FileExit}}},
        {"&Clue",
         0,
         {{"&Open", ClueOpen},
          {"&Add\tIns", ClueAdd},
          {"&Delete\tDel", ClueDelete},
          kSeparator,
          {"&Select All\tCtrl+A", ClueSelectAll},
          kSeparator,
          {"&Crossword Info...\tCtrl+Enter", ClueCrosswordInfo},
          {"&Open Crossword...", ClueOpenCrossword}}},
        {"&Import",
         0,
         {{"&Crossword Files...", ImportCrosswordFiles},
          {"&Text File...", ImportTextFile},
          {"Clue &Database...", ImportClueDatabase}}},
        {"&Export", 0, {{"&Text File...", ExportTextFile}}},
        {"&Help",
         0,
         {{"&Contents", HelpContents},
          kSeparator,
          {"&Email Support", HelpEmailSupport},
          {"&Online Help", HelpOnlineHelp},
          kSeparator,
          {"&About...", HelpAbout}}},
    };
}

// The list's menu: Open, what a double click does, is its default; F1 in it has its own topic.
ui::Menu PopupMenu() {
    ui::Menu menu({{"Open", ClueOpen},
                   {"Add", ClueAdd},
                   {"Delete", ClueDelete},
                   kSeparator,
                   {"Select All", ClueSelectAll},
                   kSeparator,
                   {"Crossword  Info...", ClueCrosswordInfo},
                   {"Open Crossword...", ClueOpenCrossword}});
    menu.SetDefaultItem(ClueOpen);
    menu.SetHelpContext(cluemaint::ListMenuHelpContext);
    return menu;
}

// The hints of the menu bar's titles, in their order.
constexpr std::array<const char*, 5> kTitleHints = {"Perform database actions", "Perform clue actions", "Import clues",
                                                    "Export clues", "Get help"};

// The status-bar hints of the menu commands.
std::string CommandHint(int id) {
    switch (id) {
        case FileNew:
            return "Create a new Lorivane Clue Database";
        case FileOpen:
            return "Open an existing Lorivane Clue Database";
        case FileSave:
            return "Save all clue changes to the Lorivane Clue Database";
        case FileInfo:
            return "View or update the description for the Lorivane Clue Database";
        case FileExit:
            return "Close the Pelmarsh application";
        case ClueOpen:
            return "View or update the selected clues";
        case ClueAdd:
            return "Start adding new clues";
        case ClueDelete:
            return "Mark the selected clues for deletion";
        case ClueSelectAll:
            return "Select all the clues";
        case ClueCrosswordInfo:
            return "View or update the information about the crossword containing the selected clues";
        case ClueOpenCrossword:
            return "Open the crossword containing the selected clues in Lorivane";
        case ImportCrosswordFiles:
            return "Import all the clues in the Lorivane Crossword files within a folder";
        case ImportTextFile:
            return "Import clues from a text file";
        case ImportClueDatabase:
            return "Import all the clues in another Lorivane Clue Database";
        case ExportTextFile:
            return "Save the selected clues to a text file";
        case HelpContents:
            return "Display the Pelmarsh help contents";
        case HelpEmailSupport:
            return "Send an e-mail to request technical support";
        case HelpOnlineHelp:
            return "View the Lorivane support page using your web browser";
        case HelpAbout:
            return "Display Pelmarsh version information";
        default:
            return id >= FirstRecentDatabase ? "Open the previously accessed Lorivane Clue Database" : "";
    }
}

ui::DialogTemplate ClientTemplate() {
    using ui::ControlKind;
    using ui::Rect;
    return ui::DialogTemplate{
        103,
        "",
        Rect{0, 0, 408, 262},
        {},
        true,
        {
            {ControlKind::Static, AnswerLabel, "&Answer:", Rect{4, 6, 34, 14}, ui::StyleHidden},
            {ControlKind::Edit, AnswerBox, "", Rect{36, 4, 350, 16}, ui::StyleHidden},
            {ControlKind::PushButton, SearchButton, "&Search", Rect{354, 4, 404, 16},
             ui::StyleHidden | ui::StyleDisabled | ui::StyleDefault},
            {ControlKind::ListView, ClueGrid, "", Rect{4, 20, 404, 258},
             ui::StyleHidden | ui::StyleExtendedSel | ui::StyleMovableColumns | ui::StyleEnterDoubleClicks},
        }};
}

const ui::TemplateRegistration kClientTemplateRegistration(ClientTemplate);

}  // namespace

// The client of the frame: hands every event to the form.
class TClueDatabaseForm::ClientPane : public ui::Dialog {
public:
    // Made without a parent, so that it becomes a plain part of the frame when the frame takes it.
    explicit ClientPane(TClueDatabaseForm& form) : ui::Dialog(nullptr, ClientTemplate()), form_(form) {}

    bool OnCommand(int id) override {
        if (id == SearchButton) {
            form_.Search();
            return true;
        }
        // Enter and Escape close nothing here: the pane lives as long as the window.
        return id == ui::IdOk || id == ui::IdCancel || form_.OnCommand(id);
    }
    void OnCommandState(ui::CommandState& state) override { form_.OnCommandState(state); }
    bool OnNotify(int id, ui::Notification what, ui::NotifyData& data) override {
        return form_.OnClientNotify(id, what, data) || ui::Dialog::OnNotify(id, what, data);
    }
    void OnSize(ui::Size client) override { form_.LayOutClient(client); }
    bool OnKeyDown(int key, unsigned keyState) override {
        return FormHelpKey(*this, key) || ui::Dialog::OnKeyDown(key, keyState);
    }

private:
    TClueDatabaseForm& form_;
};

TClueDatabaseForm::TClueDatabaseForm() : ui::DecoratedFrame("Pelmarsh"), client_(std::make_unique<ClientPane>(*this)) {
    ui::Application::SetProgramIcon(ProgramIcon());
    SetMenuBar(ui::Menu(MainMenu()));
    SetCommandStrings(CommandHint);
    // Add and Crossword Info work wherever the focus is, the answer box too; Del and Ctrl+A stay
    // with the list, as the answer box has its own.
    InstallAccelerators({{'N', ui::ControlHeld, FileNew},
                         {'O', ui::ControlHeld, FileOpen},
                         {'S', ui::ControlHeld, FileSave},
                         {ui::KeyInsert, ui::NoKeys, ClueAdd},
                         {ui::KeyReturn, ui::ControlHeld, ClueCrosswordInfo}});
    SetStatusPanes(1);
    StatusBar().ShowModeGadgets(false);
    client_->Create();
    SetClient(client_.get());
    Resize(kDesignWidth, kDesignHeight);
    model_.SetDateText(
        [](const CalendarDate& date) { return ui::FormatLocaleDate(date.year, date.month, date.day, false); });
    List().SetHeaderDrawer(
        [this](int column, const ui::Rect& item, bool, int) { return DrawHeaderItem(column, item); });
    client_->Item(AnswerBox).SetToolTip(
        "The answer to search for (. and * are wildcards meaning any character and any string of characters)");
    client_->Item(SearchButton).SetToolTip("Find clues for the answer");
    List().SetToolTip(
        "The clues found by the search (gray columns show information about the crossword containing the clues)");

    Persist settings(Persist::kRead);
    placement_ = RestorePlacement(*this, settings, kFormName, true);
    if (!placement_) PlaceFirstTime();
    std::string answer;
    if (settings.ReadString("ClueDBAnswer", answer)) client_->Item(AnswerBox).SetText(answer);
    const ui::Control list = List();
    const auto leastWidth = [list](int kind) {
        const ui::Size title = list.HeaderTextSize(ClueColumnCaption(kind));
        const int titleRoom = kTitleInset + title.width + SortArrowRoom(kHeaderLines * title.height);
        return kind == ColumnDate ? std::max(titleRoom, DateRoom(list)) : titleRoom;
    };
    // The window's own width, which the client pane takes only once shown.
    BuildColumns(ColumnLayout::Read(settings, ClientRect().Width(), leastWidth));
    model_.Recent().Read(settings);
    Refresh();
    // A database another program holds is waited for; the window goes on being painted meanwhile.
    SetClueDatabaseWaitHook(ui::PumpWaitingPaints);
}

TClueDatabaseForm::~TClueDatabaseForm() {
    SetClueDatabaseWaitHook(nullptr);
    compact_.reset();
    textFile_.reset();
    Persist settings(Persist::kWrite);
    CurrentLayout().Write(settings);
    settings.WriteString("ClueDBAnswer", client_->Item(AnswerBox).Text());
    SavePlacement(*this, settings, kFormName, true);
    model_.Recent().Write(settings);
    SetClient(nullptr);
}

ui::Dialog& TClueDatabaseForm::Client() { return *client_; }

// With no stored placement the window takes nearly the whole width of the screen, at its designed
// height, in the middle of the screen.
void TClueDatabaseForm::PlaceFirstTime() {
    const auto screens = ui::ScreenWorkAreas();
    if (screens.empty()) return;
    const platform::ScreenArea& screen = screens.front();
    const ui::Rect bounds = WindowRect();
    const int width = std::max(bounds.Width(), screen.width * kFirstWidthParts / kScreenWidthParts);
    Move(ui::Rect::FromSize(screen.left + (screen.width - width) / 2,
                            screen.top + (screen.height - bounds.Height()) / 2, width, bounds.Height()));
}

void TClueDatabaseForm::ShowPlaced() {
    Show();
    if (placement_ && placement_->zoomed) SetPlacement(*placement_);
}

ui::Control TClueDatabaseForm::List() const { return client_->Item(ClueGrid); }

void TClueDatabaseForm::BuildColumns(const ColumnLayout& layout) {
    ui::Control list = List();
    while (list.ColumnCount() > 0) list.DeleteColumn(0);
    columnKinds_.clear();
    for (int position = 0; position < ClueColumnKinds; ++position) {
        // Read has made the stored kinds one of each.
        const auto kind = static_cast<ClueColumnKind>(layout.kinds[static_cast<std::size_t>(position)]);
        const int width = layout.widths[static_cast<std::size_t>(position)];
        list.AddColumn(ClueColumnCaption(kind), width > 0 ? width : kDesignWidth / ClueColumnKinds);
        if (IsCrosswordColumn(kind)) list.SetColumnBackground(position, kCrosswordColumnBackground);
        columnKinds_.push_back(kind);
    }
}

ColumnLayout TClueDatabaseForm::CurrentLayout() const {
    ColumnLayout layout;
    const std::vector<int> order = List().ColumnOrder();
    for (std::size_t position = 0; position < order.size() && position < layout.kinds.size(); ++position) {
        layout.kinds[position] = columnKinds_[static_cast<std::size_t>(order[position])];
        layout.widths[position] = List().ColumnWidth(order[position]);
    }
    return layout;
}

void TClueDatabaseForm::LayOutClient(ui::Size client) {
    const int right = client.width - kMargin;
    const int boxLeft = kMargin + kLabelWidth;
    client_->Item(AnswerLabel).SetBounds(ui::Rect{kMargin, kMargin + 4, boxLeft, kMargin + kRowHeight});
    client_->Item(AnswerBox).SetBounds(
        ui::Rect{boxLeft, kMargin, right - kButtonWidth - kMargin, kMargin + kRowHeight});
    client_->Item(SearchButton).SetBounds(ui::Rect{right - kButtonWidth, kMargin, right, kMargin + kRowHeight});
    const int listTop = 2 * kMargin + kRowHeight;
    List().SetBounds(ui::Rect{kMargin, listTop, right, std::max(client.height - kMargin, listTop)});
}

// The sort arrow beside the title of the sorted column: an outline triangle in the button
// highlight and shadow colours, pointing up while ascending.
std::optional<ui::HeaderItemDrawing> TClueDatabaseForm::DrawHeaderItem(int column, const ui::Rect& item) {
    if (column < 0 || column >= static_cast<int>(columnKinds_.size())) return std::nullopt;
    const ClueColumnKind kind = columnKinds_[static_cast<std::size_t>(column)];
    ui::HeaderItemDrawing drawing;
    drawing.title = ClueColumnCaption(kind);
    const int R = item.right;
    const int B = item.bottom;
    const int c = (B - item.top + 3) / 4;
    const int e = (3 * c) / 2;
    const int f = (5 * c) / 2;
    const int titleEnd = kind == model_.SortKind() ? R - SortArrowRoom(B - item.top) : R - kTitleEndGap;
    drawing.titleArea = ui::Rect{item.left + kTitleInset, item.top, titleEnd, B};
    if (kind != model_.SortKind()) return drawing;
    using P = ui::Point;
    if (model_.Ascending()) {
        drawing.lines = {{P{R - 2 * c, c - 1}, P{R - e, B - c}, true},
                         {P{R - e, B - c}, P{R - f - 2, B - c}, true},
                         {P{R - f - 1, B - c - 1}, P{R - 2 * c, c - 2}, false}};
    } else {
        drawing.lines = {{P{R - e, c + 1}, P{R - 2 * c - 1, B - c + 1}, true},
                         {P{R - 2 * c - 1, B - c}, P{R - f - 1, c - 1}, false},
                         {P{R - f - 1, c - 1}, P{R - e, c - 1}, false}};
    }
    return drawing;
}

// The window shows what the model holds: caption, status, controls, row count and selection.
void TClueDatabaseForm::Refresh() {
    SetText(model_.Caption());
    SetStatusText(0, model_.Status());
    const bool open = model_.IsOpen();
    for (const int id : {AnswerLabel, AnswerBox, SearchButton, ClueGrid}) client_->Item(id).Show(open);
    client_->Item(SearchButton).Enable(model_.CanSearch(client_->Item(AnswerBox).Text()));
    ui::Control list = List();
    const int focused = list.FocusedItem();
    list.SetRowCount(model_.RowCount());
    list.SetSelectedItems(model_.SelectedRows());
    const std::vector<int> selected = model_.SelectedRows();
    if (!selected.empty())
        list.SetFocusedItem(selected.front());
    else if (focused >= 0 && focused < model_.RowCount())
        list.SetFocusedItem(focused);
    list.RefreshRows();
}

void TClueDatabaseForm::TakeListSelection() {
    model_.ClearSelection();
    for (const int row : List().SelectedItems()) model_.Select(row, true);
}

void TClueDatabaseForm::FormCreate(const std::vector<std::string>& parameters) {
    if (parameters.empty() || parameters.front().empty()) return;
    std::error_code failed;
    const std::filesystem::path absolute = std::filesystem::absolute(parameters.front(), failed);
    OpenDatabase(LongPathName(failed ? parameters.front() : absolute.string()), ClueDatabaseModel::OpenReadWrite);
    if (!model_.IsOpen()) return;
    const std::string answer = parameters.size() > 1 ? parameters[1] : std::string();
    client_->Item(AnswerBox).SetText(answer);
    Refresh();
    if (!answer.empty()) Search();
}

void TClueDatabaseForm::OpenDatabase(const std::string& path, ClueDatabaseModel::OpenMode mode) {
    std::string error;
    const bool opened = model_.OpenDatabase(path, mode, nullptr, "", error);
    Refresh();
    if (!opened) ShowAccessError(error);
    if (model_.IsOpen()) client_->Item(AnswerBox).SetFocus();
}

void TClueDatabaseForm::Search() {
    if (!QuerySave()) return;
    std::string error;
    bool found = false;
    {
        ui::WaitCursor wait;
        // The rows found before are gone from the screen while the search waits on a database
        // another program holds, and before any box that says it failed.
        found = model_.Search(client_->Item(AnswerBox).Text(), error, [this] { Refresh(); });
        Refresh();
    }
    if (!found) {
        ShowAccessError(error);
        return;
    }
    if (model_.RowCount() > 0) List().SetFocus();
}

bool TClueDatabaseForm::SaveChanges() {
    std::string error;
    bool saved = false;
    {
        ui::WaitCursor wait;
        working_ = true;
        ProgressSteps steps(kSaveProgressRows);
        saved = model_.SaveChanges(error, [this, &steps](std::size_t handled, std::size_t total) {
            if (steps.Due(handled, total)) ShowProgress(SavingStatus(handled, total));
        });
        working_ = false;
        Refresh();
    }
    if (!saved) ShowAccessError(error);
    return saved;
}

bool TClueDatabaseForm::QuerySave() {
    std::string error;
    const bool go = model_.QuerySave(
        [this](const std::string& text, const std::string& caption) {
            const int answer = ui::MessageBox(this, text, caption, ui::ButtonsYesNoCancel | ui::IconQuestion);
            return answer == ui::IdYes  ? ClueDatabaseModel::AnswerYes
                   : answer == ui::IdNo ? ClueDatabaseModel::AnswerNo
                                        : ClueDatabaseModel::AnswerCancel;
        },
        error);
    Refresh();
    if (!error.empty()) ShowAccessError(error);
    return go;
}

void TClueDatabaseForm::ShowProgress(const std::string& text) {
    SetStatusText(0, text);
    ui::PumpWaitingPaints();
}

void TClueDatabaseForm::ShowAccessError(const std::string& error) {
    ui::MessageBox(this, error, kAccessFailed, ui::ButtonsOk | ui::IconExclamation);
}

std::string TClueDatabaseForm::AnswerLetters(const std::string& answer) { return model_.AnswerLetters(answer); }

void TClueDatabaseForm::ApplyRows(const KZDatabaseList::ClueRow& row, bool newClue, unsigned fields) {
    model_.ApplyRows(row, newClue, fields);
    Refresh();
}

void TClueDatabaseForm::EditorClosed() { Enable(true); }

void TClueDatabaseForm::OpenSelected() {
    if (!editor_ || !model_.CanOpenRows()) return;
    Enable(false);
    editor_->Edit(model_.OpenRow(), false);
}

void TClueDatabaseForm::AddClue() {
    if (!editor_ || !model_.CanAdd()) return;
    Enable(false);
    editor_->Edit(KZDatabaseList::ClueRow{}, true);
}

void TClueDatabaseForm::DeleteSelected() {
    model_.DeleteSelected();
    Refresh();
}

void TClueDatabaseForm::SelectAll() {
    model_.SelectAll();
    Refresh();
}

void TClueDatabaseForm::OpenCrossword() {
    const std::string file = model_.SelectedCrosswordFile();
    if (!file.empty()) LaunchProgram(ProgramFolder() + kLorivaneProgram, {file});
}

void TClueDatabaseForm::OpenFromDialog() {
    ui::FileRequest request;
    request.title = "Open Clue Database";
    request.filter = "Lorivane Clue Databases (*.lvc)|*.lvc|All Files (*.*)|*.*";
    request.defaultExtension = "lvc";
    request.showReadOnly = true;
    if (model_.Recent().Paths().empty())
        request.folder = DocumentsFolder();
    else
        request.path = model_.Recent().Paths().front();
    if (!QuerySave() || !ui::ChooseFile(this, ui::FileDialogKind::Open, request)) return;
    OpenDatabase(request.path, request.readOnly ? ClueDatabaseModel::OpenReadOnly : ClueDatabaseModel::OpenReadWrite);
}

void TClueDatabaseForm::NewDatabase() {
    if (!QuerySave()) return;
    TNewForm dialog(this);
    if (dialog.Execute() != ui::IdOk) return;
    std::string error;
    std::string caption;
    bool made = false;
    {
        ui::WaitCursor wait;
        made = model_.NewDatabase(dialog.DatabasePath(), dialog.MappingPath(), dialog.Description(), error, caption);
        Refresh();
    }
    if (!made) ui::MessageBox(this, error, caption, ui::ButtonsOk | ui::IconExclamation);
    if (model_.IsOpen()) client_->Item(AnswerBox).SetFocus();
}

void TClueDatabaseForm::Compact() {
    if (!compact_) compact_ = std::make_unique<TCompactDatabaseForm>(*this);
    compact_->Compact(model_.Databases(), 0);
}

void TClueDatabaseForm::ShowDatabaseInfo() {
    TPropertiesForm dialog(this);
    dialog.ShowDatabase(model_.Databases(), 0);
}

void TClueDatabaseForm::EditCrossword() {
    const std::optional<int> id = model_.SelectedCrossword();
    if (!id || !model_.CanEditCrossword()) return;
    KZDatabaseList::CrosswordRow copy = *model_.Databases().GetCrossword(0, *id);
    TCrosswordInfoForm dialog(this);
    if (dialog.Edit(copy) == ui::IdOk && model_.UpdateCrossword(copy)) Refresh();
}

// Each import gathers its rows in a list of its own; the rows shown change when it succeeded. A
// text import that stopped at a line it refused hands over the rows read before it at once.
void TClueDatabaseForm::Import(int command) {
    if (!model_.IsWritable() || !QuerySave()) return;
    std::vector<KZDatabaseList::ClueRow> rows;
    int result = ui::IdCancel;
    // An import works inside its dialog and lets the windows paint: the window stays till it is done.
    working_ = true;
    if (command == ImportTextFile) {
        result = TextFileDialog().SetMode(rows, TImportTextFile::ImportMode);
    } else if (command == ImportCrosswordFiles) {
        TImportCrosswordFiles dialog(this, model_);
        result = dialog.Execute(rows);
    } else {
        TImportDatabaseFile dialog(this, model_);
        result = dialog.Execute(rows);
    }
    working_ = false;
    if (result != ui::IdOk && rows.empty()) return;
    model_.TakeImportedRows(std::move(rows));
    Refresh();
}

// One dialog for both directions, kept while the window lives: a column whose setting is absent
// shows what it showed last time, in either mode.
TImportTextFile& TClueDatabaseForm::TextFileDialog() {
    if (!textFile_) {
        // The import reads the whole file before the dialog closes: the status bar below it says how
        // far it got.
        textFile_ = std::make_unique<TImportTextFile>(
            this, model_,
            [this, steps = ProgressSteps(kImportProgressLines)](std::size_t line, std::size_t lines) mutable {
                if (steps.Due(line, lines)) ShowProgress(ImportingStatus(line, lines));
            },
            [this](std::vector<KZDatabaseList::ClueRow> rows) {
                model_.TakeImportedRows(std::move(rows));
                Refresh();
            });
    }
    return *textFile_;
}

void TClueDatabaseForm::Export() {
    std::vector<KZDatabaseList::ClueRow> rows;
    for (const int i : model_.SelectedRows()) rows.push_back(model_.Rows()[static_cast<std::size_t>(i)]);
    if (rows.empty()) return;
    TextFileDialog().SetMode(rows, TImportTextFile::ExportMode);
}

bool TClueDatabaseForm::OnCommand(int id) {
    if (id >= FirstRecentDatabase && id < FirstRecentDatabase + RecentDatabases::kShown) {
        const auto index = static_cast<std::size_t>(id - FirstRecentDatabase);
        if (index < model_.Recent().Paths().size() && QuerySave())
            OpenDatabase(model_.Recent().Paths()[index], ClueDatabaseModel::OpenReadWrite);
        return true;
    }
    switch (id) {
        case FileOpen:
            OpenFromDialog();
            return true;
        case FileSave:
            SaveChanges();
            return true;
        case FileExit:
            OnCloseRequest();
            return true;
        case ClueOpen:
            OpenSelected();
            return true;
        case ClueAdd:
            AddClue();
            return true;
        case ClueDelete:
            DeleteSelected();
            return true;
        case ClueSelectAll:
            SelectAll();
            return true;
        case ClueOpenCrossword:
            OpenCrossword();
            return true;
        case HelpContents:
            ui::Help::Instance().Show(this, ui::Help::ContentsTopic);
            return true;
        case FileNew:
            NewDatabase();
            return true;
        case FileCompact:
            if (model_.IsOpen()) Compact();
            return true;
        case FileInfo:
            if (model_.IsOpen()) ShowDatabaseInfo();
            return true;
        case ClueCrosswordInfo:
            EditCrossword();
            return true;
        case ImportCrosswordFiles:
        case ImportTextFile:
        case ImportClueDatabase:
            Import(id);
            return true;
        case ExportTextFile:
            Export();
            return true;
        case HelpAbout: {
            TAboutForm about(this);
            about.Execute();
            return true;
        }
        case HelpEmailSupport:
            EmailSupport();
            return true;
        case HelpOnlineHelp:
            OnlineHelp();
            return true;
        default:
            return ui::DecoratedFrame::OnCommand(id);
    }
}

// Both are handed to the desktop without holding the window; when no program takes them, a box says
// so whenever the opener ends and names where to turn instead. Online Help opens the help that ships
// with the program: it is there without a network.
void TClueDatabaseForm::EmailSupport() {
    const std::optional<std::string> mail = platform::MailToUrl(kSupportAddress, kSupportSubject);
    if (!mail) return;
    ui::OpenOrTell([&mail](const ui::OpenerEnded& ended) { return ui::StartDesktopOpener(*mail, ended); }, kHelpCaption,
                   links::NoMailProgramText(kSupportAddress));
}

void TClueDatabaseForm::OnlineHelp() {
    ui::OpenOrTell([](const ui::OpenerEnded& ended) { return ui::Help::Instance().OpenContentsInBrowser(ended); },
                   kHelpCaption, links::NoBrowserText(ui::Help::Instance().Folder(), "Pelmarsh"));
}

// A command without a hint (Compact) leaves the status bar showing what it showed.
void TClueDatabaseForm::OnMenuSelect(int id) {
    if (id == 0 || !HintText(id).empty()) ui::DecoratedFrame::OnMenuSelect(id);
}

// Every menu of the main window shares one topic.
void TClueDatabaseForm::OnMenuHelp(int) { ui::Help::Instance().Show(this, cluemaint::MenuHelpContext); }

// The list's menu shares the Clue menu's hints, all but Crossword Info's, which leaves the status
// bar as it was.
std::string TClueDatabaseForm::TrackedItemHint(const ui::Menu& popup, int id) const {
    return id == ClueCrosswordInfo ? std::string() : ui::DecoratedFrame::TrackedItemHint(popup, id);
}

std::string TClueDatabaseForm::PopupHint(int title) const {
    return title >= 0 && title < static_cast<int>(kTitleHints.size()) ? kTitleHints[static_cast<std::size_t>(title)]
                                                                      : "";
}

void TClueDatabaseForm::OnCommandState(ui::CommandState& state) {
    switch (state.id) {
        case FileSave:
            state.enabled = model_.CanSave();
            break;
        case ClueOpen:
        case ClueDelete:
            state.enabled = model_.CanOpenRows();
            break;
        case ClueAdd:
            state.enabled = model_.CanAdd();
            break;
        case ClueSelectAll:
            state.enabled = model_.CanSelectAll();
            break;
        case ClueOpenCrossword:
            state.enabled = model_.CanOpenCrossword();
            break;
        case ClueCrosswordInfo:
            state.enabled = model_.CanEditCrossword();
            break;
        // Compacting a database opened read-only is still offered: the refusal the database gives
        // is the answer the setter sees.
        case FileInfo:
        case FileCompact:
            state.enabled = model_.IsOpen();
            break;
        case ImportCrosswordFiles:
        case ImportTextFile:
        case ImportClueDatabase:
            state.enabled = model_.IsWritable();
            break;
        case ExportTextFile:
            state.enabled = model_.CanExport();
            break;
        default:
            break;
    }
}

// The File menu lists the recent databases between the separator below Database Info and the
// one above Exit.
void TClueDatabaseForm::OnMenuOpening(ui::Menu& popup) {
    if (popup.PositionOf(FileExit) < 0) return;
    for (int i = 0; i < RecentDatabases::kShown; ++i) popup.DeleteById(FirstRecentDatabase + i);
    const int shown = std::min(static_cast<int>(model_.Recent().Paths().size()), RecentDatabases::kShown);
    const int before = popup.PositionOf(FileExit) - 1;  // the separator above Exit
    for (int i = 0; i < shown; ++i)
        popup.InsertBefore(before + i, FirstRecentDatabase + i, model_.Recent().MenuText(i));
}

void TClueDatabaseForm::OnCloseRequest() {
    // A save or an import under way finishes first: the window system may ask to close while it
    // paints.
    if (closing_ || working_ || !QuerySave()) return;
    closing_ = true;
    if (editor_) editor_->Show(false);
    Destroy();
    ui::Application::Quit();
}

bool TClueDatabaseForm::OnClientNotify(int controlId, ui::Notification what, ui::NotifyData& data) {
    using ui::Notification;
    if (controlId == AnswerBox && what == Notification::Changed) {
        client_->Item(SearchButton).Enable(model_.CanSearch(client_->Item(AnswerBox).Text()));
        return true;
    }
    if (controlId != ClueGrid) return false;
    switch (what) {
        case Notification::ItemTextNeeded:
            if (data.column >= 0 && data.column < static_cast<int>(columnKinds_.size()))
                data.text = model_.ColumnText(data.index, columnKinds_[static_cast<std::size_t>(data.column)]);
            return true;
        case Notification::SelectionChanged:
            TakeListSelection();
            return true;
        case Notification::ColumnClicked:
            if (data.column >= 0 && data.column < static_cast<int>(columnKinds_.size())) {
                model_.ClickColumn(columnKinds_[static_cast<std::size_t>(data.column)]);
                Refresh();
            }
            return true;
        case Notification::DoubleClicked:
            TakeListSelection();
            if (model_.SelectedCount() > 0) OpenSelected();
            return true;
        case Notification::ContextMenu: {
            TakeListSelection();
            ui::Menu popup = PopupMenu();
            popup.Track(*this, data.point);
            return true;
        }
        case Notification::KeyDown: {
            // The list's own keys: they would take characters from the answer box as accelerators.
            const int command = data.key == ui::KeyDelete && data.keyState == ui::NoKeys ? ClueDelete
                                : data.key == 'A' && data.keyState == ui::ControlHeld    ? ClueSelectAll
                                                                                         : 0;
            if (command == 0) return false;
            ui::CommandState state;
            state.id = command;
            OnCommandState(state);
            if (state.enabled) OnCommand(command);
            return true;
        }
        default:
            return false;
    }
}
