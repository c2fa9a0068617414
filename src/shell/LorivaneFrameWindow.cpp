#include "shell/LorivaneFrameWindow.h"

// The editor's main window: opening, saving and closing documents, the view modes and their menus,
// the tool windows, the status bar and the undo steps, and the commands it keeps for itself before
// passing the rest to the view, so that the view never deals with files.

#include "gridedit/RunningPropertiesViewWindows.h"

#include "layout/LayoutCommands.h"
#include "layout/LayoutModel.h"
#include "layout/LayoutViewWindows.h"
#include "layout/Ruler.h"
#include "layout/SchemaChangeWarningViewWindows.h"
#include "layoutwindows/GridMacroViewWindows.h"
#include "layoutwindows/LayoutScalingViewWindows.h"
#include "layoutwindows/LayoutSelectionViewWindows.h"
#include "layoutwindows/LayoutViewPropertiesViewWindows.h"

#include <algorithm>
#include <filesystem>
#include <new>
#include <optional>
#include <sstream>

#include "document/Grid.h"
#include "export/ExportTexts.h"
#include "export/GridExportViewWindows.h"
#include "export/GridOutputWindows.h"
#include "export/HTMLPropertiesViewWindows.h"
#include "gridedit/CellPropertiesViewWindows.h"
#include "gridedit/FillingPropertiesViewWindows.h"
#include "gridedit/GridPropertiesViewWindows.h"
#include "gridedit/GridStatisticsViewWindows.h"
#include "gridedit/GridViewWindows.h"
#include "gridedit/LightPropertiesViewWindows.h"
#include "gridedit/ViewPropertiesViewWindows.h"
#include "gridedit/WordplayViewWindows.h"
#include "persist/FileHistory.h"
#include "persist/FileUtilities.h"
#include "persist/Persist.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/ReplacementFile.h"
#include "platform/ui/Application.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/MessageBox.h"
#include "propview/PropertiesViewWindows.h"
#include "shell/FrameMenus.h"
#include "shell/FrameToolbars.h"
#include "shell/LayoutMenus.h"
#include "shell/NewCrosswordWizard.h"
#include "shell/PuzzleTypes.h"
#include "wordsearchwindows/LookupMenu.h"
#include "wordsearchwindows/QELViewWindows.h"

namespace {

using namespace shellcmd;

const char* const kToolSlotNames[LorivaneFrameWindow::ToolSlotCount] = {
    "Appearance", "Statistics", "Cell", "View", "Filling", "LayoutView", "QEL", "Wordplay", "Light", "Fields"};

// The messages of the load result bits 0x01 to 0x80, strings 11770 to 11777.
const char* const kLoadMessages[8] = {
    "File couldn't be opened",
    "File isn't a Lorivane file",
    "Lorivane file version not recognized",
    "Grid header unreadable",
    "Error parsing file",
    "Error interpreting ipuz",
    "Indecipherable parts of the crossword have been ignored",
    "The following unrecognized parts have been ignored:",
};
const char* const kReplacedHeading =
    "The text of the following parts has been kept with \"?\" or a plain letter in place of the characters "
    "Lorivane cannot hold:";
const char* const kCutShortText =
    "The file is damaged: it ends in the middle of a line, so what followed is lost. Check the crossword before "
    "saving it over the file.";
const char* const kAcrossTextLosesBars =
    "The Across text format cannot hold bars: a program that reads the file will run this grid's lights on "
    "across them and match the clues to the wrong lights.\n\nExport it anyway?";
const char* const kNewLayoutHint =
    "To select a new default layout template, use the New command on the File menu,\nselect a template in the "
    "Layout pane and click on Save as defaults";

const char* const kOpenFilter =
    "Lorivane Crossword (*.lvm)|*.lvm|Lorivane Grid Template (*.lvt)|*.lvt|Lorivane Layout Template "
    "(*.lvl)|*.lvl|ipuz Crossword (*.ipuz)|*.ipuz|All Files (*.*)|*.*";
const char* const kSaveFilter =
    "Lorivane Crossword (*.lvm)|*.lvm|Lorivane Grid Template (*.lvt)|*.lvt|All Files (*.*)|*.*";
// Worded as the save dialog's question about a file that already exists.
const char* const kChangedOnDisk =
    " has been changed on disk since it was opened or last saved.\nDo you want to replace it?";

bool IsRecentFile(int id) { return id >= RecentFirst && id <= RecentLast; }

// The Help menu's commands, which work whatever the document is doing.
bool IsHelpCommand(int id) {
    switch (id) {
        case HelpContents:
        case QuickStart:
        case EmailSupport:
        case OnlineHelp:
        case OnlineTutorial:
        case HelpAbout:
            return true;
        default:
            return false;
    }
}

// The frame's own commands, which the frame's enabler decides.
bool IsFrameCommand(int id) {
    switch (id) {
        case FileNew:
        case FileOpen:
        case FileSave:
        case FileSaveAs:
        case FilePrint:
        case PrintPreview:
        case PageSetup:
        case FileExport:
        case FieldProperties:
        case SwitchLayout:
        case Undo:
        case Redo:
        case LookupSetup:
        case ClueMaintainer:
        case Exit:
        case FocusToolWindowKey:
        case CycleToolWindowKey:
            return true;
        default:
            return IsHelpCommand(id) || IsRecentFile(id) || (id >= ToolbarFirst && id <= ToolbarLast) ||
                   (id >= ViewPuzzleLayout && id <= ViewGrid);
    }
}

// The commands the enabler turns off while a fill runs: the frame's table less help, lookups and
// the clue maintainer.
bool StopsWhileFilling(int id) {
    switch (id) {
        case LookupSetup:
        case ClueMaintainer:
        case Exit:
        case FocusToolWindowKey:
        case CycleToolWindowKey:
            return false;
        default:
            return !IsHelpCommand(id);
    }
}

// The full path of a command-line argument: a relative one from the current folder, its "." and
// ".." steps taken out by name, so that one file has one name however it was given. Symbolic
// links stay as they are named.
std::string FullPath(const std::string& argument) {
    std::string absolute = argument;
    if (!platform::IsAbsolutePath(argument)) {
        std::error_code error;
        const std::filesystem::path current = std::filesystem::current_path(error);
        if (error) return {};
        absolute = platform::PathFromSystem(current.string()) + "/" + argument;
    }
    return std::filesystem::path(platform::WithForwardSlashes(absolute)).lexically_normal().string();
}

}  // namespace

// The frame as the layout view's host: undo steps with the layout selection, the status bar,
// the context menus, the schema warning and the grid's selection.
class LorivaneFrameWindow::LayoutHost : public LayoutViewHost {
public:
    explicit LayoutHost(LorivaneFrameWindow& frame) : frame_(frame) {}

    void CheckpointUndo(const char* label, std::int32_t start, std::int32_t end) override {
        Grid::SelectionState state = frame_.gridView_->SelectionFromView();
        state.viewMode = frame_.viewMode_;
        state.layoutSelectionStart = start;
        state.layoutSelectionEnd = end;
        frame_.grid_->Checkpoint(state, label);
    }
    bool ConfirmSchemaChange() override {
        layout::LayoutModel& model = frame_.layoutView_->Model();
        SchemaChangeWarningViewWindows warning(
            frame_.layoutView_.get(), frame_.gridView_.get(),
            [&] {
                model.SaveSelection();
                model.BeginEdit(layout::labels::ViewPropertyChange);
                frame_.gridView_->SetIntSetting(SchemaChangeWarnings, 0);
            },
            [&] {
                if (frame_.layoutViewProperties_ && frame_.layoutViewProperties_->IsViewShown())
                    frame_.layoutViewProperties_->Refresh();
            });
        return warning.Execute() == ui::IdOk;
    }
    void SetViewSetting(int index, int value) override { frame_.gridView_->SetIntSetting(index, value); }
    void ShowLayoutStatus(const layout::LayoutStatus& status, bool overwrite) override {
        frame_.SetStatusText(MessagePane, status.message);
        frame_.SetStatusText(FillCountPane, status.mode);
        frame_.SetStatusText(SizePane, status.page);
        frame_.StatusBar().SetModeIndicator(ui::MultiStatusBar::Overtype, overwrite);
        frame_.ShowCaretFont();
    }
    void ShowLayoutContextMenu(int menuId, ui::Point screen) override { frame_.ShowLayoutContextMenu(menuId, screen); }
    void SelectLightsFromLayout(const std::vector<Light*>& lights) override {
        if (lights != frame_.gridView_->SelectedLights()) frame_.gridView_->SelectLights(lights, 0);
    }
    void SetLayoutGridSize(int kind, int width, int height) override {
        frame_.gridView_->SetLayoutGridSize(kind, width, height);
    }
    void ShowLayoutViewProperties() override { frame_.GetToolWindow(LayoutViewSlot, true); }
    void ShowFieldWindow(int macroIndex, bool create) override { frame_.UpdateFieldWindow(create, macroIndex); }
    bool RunGridScaling(int kind, ui::Size maxGrid) override {
        LayoutScalingViewWindows dialog(frame_.layoutView_.get(), frame_.gridView_.get(), kind, maxGrid);
        frame_.EnableToolWindows(false);
        const int answer = dialog.Execute();
        frame_.EnableToolWindows(true);
        return answer == ui::IdOk;
    }
    PropertyViewHost* DialogHost() override { return frame_.gridView_.get(); }
    void LookupWord(int command, const std::string& word) override {
        frame_.gridView_->LookupWord(&frame_, command, word);
    }
    void ShowWordSearch() override {
        if (frame_.GetToolWindow(WordSearchSlot, true) != nullptr)
            frame_.gridView_->WordSearchWindow().SetLights(nullptr, false);
    }
    void ShowClueWorkshop() override { frame_.GetToolWindow(ClueWorkshopSlot, true); }
    std::string CopiedGrid(int kind, bool textArt) override {
        return GridToTextOrRtfPicture(*frame_.grid_, *frame_.gridView_, true, kind,
                                      textArt ? GridTextForm::TextArt : GridTextForm::RtfPicture);
    }

private:
    LorivaneFrameWindow& frame_;
};

LorivaneFrameWindow::LorivaneFrameWindow(Grid* grid, std::unique_ptr<GridViewWindows> gridView,
                                         const std::vector<std::string>& arguments)
    : ui::DecoratedFrame("Lorivane"),
      grid_(grid),
      gridView_(std::move(gridView)),
      definitionFrames_(std::make_unique<DefinitionFrames>(gridView_.get())),
      layoutHost_(std::make_unique<LayoutHost>(*this)),
      layoutView_(std::make_unique<LayoutViewWindows>(this, *grid, *gridView_, *layoutHost_)) {
    layoutView_->Enable(false);
    definitionFrames_->SetActivationListener([this](DefinitionViewFrame& frame) { NoteRaised(&frame); });
    SetMenuBar(ui::Menu(GridModeMenu()));
    InstallAccelerators(GridModeAccelerators());
    SetCommandStrings([this](int id) { return CommandText(id); });
    SetStatusPanes(PaneCount);
    SetClient(gridView_.get());
    gridView_->AttachFrame(this);
    // The grid view owns its property windows; the slots open them, also when they reopen at start,
    // each showing the selection as it is: the commands select what their window shows first.
    SetToolWindowMaker(LightSlot, [this] {
        gridView_->OpenLightWindow();
        return &gridView_->LightWindow();
    });
    SetToolWindowMaker(CellSlot, [this] {
        gridView_->OpenCellWindow();
        return &gridView_->CellWindow();
    });
    SetToolWindowMaker(WordSearchSlot, [this] {
        gridView_->ShowWordSearchWindow(runWordSearch_);
        return &gridView_->WordSearchWindow();
    });
    gridView_->SetClueMaintainerProgram(ClueMaintainerPath());
    SetToolWindowMaker(ClueWorkshopSlot, [this] {
        gridView_->ShowClueWorkshopWindow(clueWorkshopReturn_);
        return &gridView_->ClueWorkshopWindow();
    });
    SetToolWindowMaker(AppearanceSlot, [this] {
        gridView_->ShowAppearanceWindow();
        return &gridView_->AppearanceWindow();
    });
    SetToolWindowMaker(StatisticsSlot, [this] {
        gridView_->ShowStatisticsWindow();
        return &gridView_->StatisticsWindow();
    });
    SetToolWindowMaker(ViewSlot, [this] {
        gridView_->ShowViewWindow();
        return &gridView_->ViewWindow();
    });
    SetToolWindowMaker(FillingSlot, [this] {
        gridView_->ShowFillingWindow();
        return &gridView_->FillingWindow();
    });
    SetUpLayoutToolWindows();
    AcceptFiles(true);
    LoadStartupState(arguments);
}

LorivaneFrameWindow::~LorivaneFrameWindow() {
    gridView_->AttachFrame(nullptr);
    SetClient(nullptr);
}

bool LorivaneFrameWindow::InLayoutMode() const { return viewMode_ != GridMode; }

void LorivaneFrameWindow::LoadStartupState(const std::vector<std::string>& arguments) {
    puzzletypes::SeedPuzzleTypes();
    currentContext_ = puzzletypes::GetCurrentContext();
    openWizard_ = puzzletypes::ReadOpenWizardSetting() != 0;
    fileName_ = FileHistory::Instance(true).GetEntry(0);
    std::string path;
    if (!arguments.empty()) {
        // A path with blanks given without quotes arrives as several arguments.
        std::string whole = arguments.front();
        for (std::size_t i = 1; i < arguments.size(); ++i) whole += " " + arguments[i];
        path = FullPath(whole);
        if (!path.empty()) {
            path = LongPathName(path);
            openWizard_ = false;
        }
    } else if (currentContext_.StockGrid != 0) {
        // A stock template that was never installed is no fault of the user's: the empty
        // document of the type follows without a word.
        const std::string stock = currentContext_.TemplatePath(NewCrosswordContext::TemplateKind);
        if (platform::FileExists(stock)) path = stock;
    }
    if (!OpenDocument(false, false, path, nullptr)) OpenDocument(false, false, std::string(), nullptr);
}

std::string LorivaneFrameWindow::DefaultDictionarySpec() const {
    return puzzletypes::GetCurrentContext().names[NewCrosswordContext::DictionaryKind];
}

void LorivaneFrameWindow::StartUp() {
    CreateToolbars();
    gridView_->GridChanged();
    RestoreToolWindows(ToolWindowAction::Reopen);
    if (openWizard_) CmFileNew();
    gridView_->SetFocus();
}

void LorivaneFrameWindow::CmFileNew() {
    NewCrosswordWizard wizard(this, gridView_.get(), currentContext_);
    EnableToolWindows(false);
    if (wizard.Execute() == ui::IdOk && SaveModified()) {
        wizard.GetResult(currentContext_);
        int current = 0;
        if (!Persist(Persist::kRead).ReadDword("PuzzleType", current)) puzzletypes::SaveContext(currentContext_, 0);
        const std::string path =
            currentContext_.StockGrid != 0 ? currentContext_.TemplatePath(NewCrosswordContext::TemplateKind) : "";
        OpenDocument(false, false, path, &currentContext_);
    }
    EnableToolWindows(true);
}

// ---- Documents ----

bool LorivaneFrameWindow::OpenDocument(bool readOnly, bool keepName, const std::string& path,
                                       const NewCrosswordContext* context) {
    const NewCrosswordContext used = context != nullptr ? *context : puzzletypes::GetCurrentContext();
    // Only grid templates opened this way become new untitled documents.
    if (!keepName && !path.empty() && TemplateKindOfFile(path) != TemplateKind::Grid) keepName = true;
    int result = 0;
    try {
        result = grid_->Open(path, readOnly, used, context != nullptr);
    } catch (const std::bad_alloc&) {
        ui::MessageBox(this, path + "\n\nThere is not enough memory to open this crossword.", "Crossword File Open",
                       ui::IconExclamation);
        return false;
    }
    const bool opened = (result & Grid::LoadFailures) == 0;
    // An ipuz file is imported as an untitled document: untitled already while its report is up.
    if (opened && (!keepName || IsIpuzFileName(path))) grid_->SetFilePath(std::nullopt, false);
    if (result != 0) ReportOpenErrors(result, path);
    if (!opened) return false;
    if (keepName && !path.empty()) {
        FileHistory::Instance(true).Add(path);
        fileName_ = path;
    }
    gridView_->DocumentChanged();
    gridView_->GridChanged();
    if (InLayoutMode()) layoutView_->SetLayout(viewMode_, 0, 0);
    proposeExportName_ = true;
    return true;
}

void LorivaneFrameWindow::ReportOpenErrors(int bits, const std::string& path) {
    int index = 0;
    while (index < 8 && (bits & (1 << index)) == 0) ++index;
    const bool replaced = (bits & Grid::ReplacedText) != 0;
    const bool cut = (bits & Grid::CutShort) != 0;
    std::string text;
    std::string title;
    unsigned icon = ui::IconInformation;
    const bool layout = index == 8 && !replaced && !cut;
    if (!layout) {
        text = path;
        title = "Crossword File Open";
        // A file cut short opens with what it holds, but lost its end: that is worth a warning.
        if ((bits & Grid::LoadFailures) != 0 || cut) icon = ui::IconExclamation;
        // Told first, before the setter saves over what is left of the file.
        if (cut) text += "\n\n" + std::string(kCutShortText);
    } else {
        index = 0;
        while (index < 8 && (bits & (0x100 << index)) == 0) ++index;
        if (index == 8) return;
        text = currentContext_.TemplatePath(NewCrosswordContext::LayoutKind);
        title = "Layout File Read";
    }
    if (index < 8) text += "\n\n" + std::string(kLoadMessages[index]);
    const std::string unrecognised = grid_->UnrecognisedPartsText();
    if (!unrecognised.empty()) text += "\n\n" + unrecognised;
    // Text that was kept, changed, is no part that was ignored: it has its own heading.
    if (replaced) text += "\n\n" + std::string(kReplacedHeading) + "\n\n" + grid_->ReplacedPartsText();
    if (layout) text += "\n\n" + std::string(kNewLayoutHint);
    ui::MessageBox(this, text, title, icon);
}

bool LorivaneFrameWindow::SaveModified() {
    gridView_->FlushToolWindows();
    if (!grid_->IsModified()) return true;
    std::string name = gridView_->DocumentName(GridViewWindows::NameOnly);
    if (name.empty()) name = "[Untitled]";
    const std::string text = "Do you want to save the changes you made to " + name + "?";
    switch (ui::MessageBox(this, text, "Lorivane", ui::ButtonsYesNoCancel | ui::IconExclamation)) {
        case ui::IdYes:
            return CmFileSave();
        case ui::IdNo:
            return true;
        default:
            return false;
    }
}

bool LorivaneFrameWindow::CmFileSave() {
    gridView_->FlushToolWindows();
    const MaybeText& path = grid_->FilePath();
    if (!path || grid_->IsReadOnly()) return CmFileSaveAs();
    return WriteDocument(*path);
}

bool LorivaneFrameWindow::CmFileSaveAs() {
    gridView_->FlushToolWindows();
    ui::FileRequest request;
    request.title = "Save Crossword As";
    request.filter = kSaveFilter;
    request.defaultExtension = "lvm";
    // A saved document starts in its own folder; an untitled one in the user's documents (or
    // home) folder, never in whatever folder the program happened to start in.
    const MaybeText& current = grid_->FilePath();
    if (current) {
        request.path = *current;
        request.folder = platform::FolderOfPath(*current);
    } else {
        request.folder = DocumentsFolder();
    }
    EnableToolWindows(false);
    const bool chosen = ui::ChooseFile(this, ui::FileDialogKind::Save, request);
    EnableToolWindows(true);
    if (!chosen || request.path.empty()) return false;
    return WriteDocument(request.path);
}

// The document replaces the file only when it was written whole, so a failed save leaves the
// earlier file as it was, and its undo steps with it. A save that succeeds ends the history: undo
// never takes the document back past what is on disk. The document's own file written by someone
// else since (another run of the program, say) is replaced only when the user agrees.
bool LorivaneFrameWindow::WriteDocument(const std::string& path) {
    if (grid_->FilePath() == path && grid_->FileChangedOnDisk() &&
        ui::MessageBox(this, path + kChangedOnDisk, "Crossword File Save",
                       ui::ButtonsYesNo | ui::IconExclamation | ui::DefaultButton2) != ui::IdYes)
        return false;
    std::ostringstream text;
    grid_->WriteNative(text, Grid::WriteComplete);
    std::string refused;
    if (!ReplacementFile::WriteWhole(path, text.str(), &refused)) {
        ui::MessageBox(this, FileNotWrittenMessage(path, "The crossword could not be saved", refused),
                       "Crossword File Save", ui::IconExclamation);
        return false;
    }
    grid_->SetFilePath(path, false);
    grid_->NoteFileWritten();
    grid_->ClearUndo();
    grid_->NotifyStateChanged();
    FileHistory::Instance(true).Add(path);
    fileName_ = path;
    return true;
}

void LorivaneFrameWindow::CmFileOpen() {
    ui::FileRequest request;
    request.title = "Open Crossword";
    request.filter = kOpenFilter;
    request.defaultExtension = "lvm";
    request.overwritePrompt = false;
    request.showReadOnly = true;
    if (fileName_.empty()) request.folder = DocumentsFolder();
    std::string shown = fileName_;
    if (IsIpuzFileName(fileName_)) {
        request.filterIndex = 4;
    } else {
        const std::size_t slash = platform::LastSeparator(shown);
        const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
        const std::size_t dot = shown.find('.', start);
        if (dot != std::string::npos) {
            const std::string extension = shown.substr(dot);
            if (extension == ".lvt") request.filterIndex = 2;
            if (extension == ".lvl") request.filterIndex = 3;
            shown.erase(dot);
        }
    }
    request.path = shown;
    EnableToolWindows(false);
    const bool chosen = ui::ChooseFile(this, ui::FileDialogKind::Open, request);
    EnableToolWindows(true);
    if (!chosen || request.path.empty() || !SaveModified()) return;
    fileName_ = request.path;
    OpenDocument(request.readOnly, true, request.path, nullptr);
}

void LorivaneFrameWindow::CmOpenRecentFile(int id) {
    const std::string path = FileHistory::Instance(true).GetEntry(id - RecentFirst);
    if (path.empty() || !SaveModified()) return;
    OpenDocument(false, true, path, nullptr);
}

void LorivaneFrameWindow::OnDropFiles(const std::vector<std::string>& paths) {
    if (paths.empty() || !SaveModified()) return;
    OpenDocument(false, false, paths.front(), nullptr);
}

// ---- Closing ----

bool LorivaneFrameWindow::CanClose() {
    if (!gridView_->QueryClose()) return false;
    if (!SaveModified()) return false;
    if (viewMode_ == GridMode) RestoreToolWindows(ToolWindowAction::Store);
    // Each closes as its own Close button closes it: what it keeps at closing, such as its place
    // and the workshop's columns, would otherwise be lost with the program.
    for (ui::Window* window : toolWindows_)
        if (auto* view = dynamic_cast<PropertiesViewWindows*>(window)) view->CloseWithProgram();
    // The Interactive Filling window is idle here, most often hidden since its last run ended; only
    // a close keeps where the user put it.
    if (RunningPropertiesViewWindows* running = gridView_->InteractiveFillingWindow()) running->CloseWithProgram();
    definitionFrames_->CloseAll();
    for (int n = 0; n < frametoolbars::ToolbarCount; ++n) ShowToolbar(ToolbarAction::Store, n);
    FileHistory::Instance(true).Save();
    SavePlacement();
    return true;
}

void LorivaneFrameWindow::OnCloseRequest() {
    if (closed_ || !CanClose()) return;
    closed_ = true;
    Destroy();
    ui::Application::Quit(0);
}

void LorivaneFrameWindow::SavePlacement() {
    const ui::Placement placement = GetPlacement();
    WindowPlacement stored;
    stored.zoomed = placement.zoomed ? 1 : 0;
    stored.left = placement.normal.left;
    stored.top = placement.normal.top;
    stored.width = placement.normal.Width();
    stored.height = placement.normal.Height();
    gridView_->Profile().SaveMainPosition(stored);
}

// ---- Tool windows ----

bool LorivaneFrameWindow::ShowClueWorkshop(ui::Window* returnWindow) {
    clueWorkshopReturn_ = returnWindow;
    const bool shown = GetToolWindow(ClueWorkshopSlot, true) != nullptr;
    clueWorkshopReturn_ = nullptr;
    return shown;
}

DefinitionViewFrame* LorivaneFrameWindow::GetDefinitionFrame(bool newWindow) {
    return &definitionFrames_->Get(newWindow);
}

std::string LorivaneFrameWindow::ToolSlotName(int slot) {
    return slot >= 0 && slot < ToolSlotCount ? kToolSlotNames[slot] : "";
}

void LorivaneFrameWindow::SetToolWindowMaker(int slot, ToolWindowMaker maker) {
    if (slot >= 0 && slot < ToolSlotCount) toolMakers_.at(static_cast<std::size_t>(slot)) = std::move(maker);
}

void LorivaneFrameWindow::SetToolWindow(int slot, ui::Window* window) {
    if (slot >= 0 && slot < ToolSlotCount) toolWindows_.at(static_cast<std::size_t>(slot)) = window;
}

ui::Window* LorivaneFrameWindow::GetToolWindow(int slot, bool create) {
    if (slot < 0 || slot >= ToolSlotCount) return nullptr;
    ui::Window*& window = toolWindows_.at(static_cast<std::size_t>(slot));
    if (!create) return window;
    const ToolWindowMaker& maker = toolMakers_.at(static_cast<std::size_t>(slot));
    if (maker) {
        window = maker();
    } else if (window != nullptr) {
        window->Show();
    }
    if (window != nullptr) RaiseToolWindow(window);
    return window;
}

void LorivaneFrameWindow::RestoreToolWindows(ToolWindowAction action) {
    if (action == ToolWindowAction::Store) {
        Persist root(Persist::kWrite);
        for (int slot = 0; slot < ToolSlotCount; ++slot) {
            const ui::Window* window = toolWindows_.at(static_cast<std::size_t>(slot));
            root.WriteDword(ToolSlotName(slot) + "ViewOpen", window != nullptr && window->IsVisible() ? 1 : 0);
        }
        return;
    }
    const Persist root(Persist::kRead);
    for (int slot = 0; slot < ToolSlotCount; ++slot) {
        int open = 0;
        // The layout view's window belongs to a layout, which is not there at start-up.
        if (slot == LayoutViewSlot || !root.ReadDword(ToolSlotName(slot) + "ViewOpen", open)) continue;
        if (open != 0) GetToolWindow(slot, true);
    }
}

std::vector<ui::Window*> LorivaneFrameWindow::LockableWindows(ui::Window* except) {
    std::vector<ui::Window*> windows;
    for (ui::Window* window : toolWindows_)
        if (window != nullptr && window != except) windows.push_back(window);
    // The Interactive Filling dialog leaves the definitions open to look at while it runs.
    if (dynamic_cast<RunningPropertiesViewWindows*>(except) == nullptr)
        for (int i = 0; i < definitionFrames_->Count(); ++i) windows.push_back(&definitionFrames_->Frame(i));
    // A tool window's own modal dialog holds the frame too; the frame's own dialogs do that already.
    if (except != nullptr) windows.push_back(this);
    return windows;
}

void LorivaneFrameWindow::EnableToolWindows(bool enable, ui::Window* except) {
    const std::vector<ui::Window*> windows = LockableWindows(except);
    if (!enable) {
        std::vector<ui::Window*> taken;
        for (ui::Window* window : windows)
            if (window->IsEnabled()) {
                window->Enable(false);
                taken.push_back(window);
            }
        disabledWindows_.push_back(std::move(taken));
        return;
    }
    if (disabledWindows_.empty()) {
        for (ui::Window* window : windows) window->Enable(true);
        return;
    }
    const std::vector<ui::Window*> taken = std::move(disabledWindows_.back());
    disabledWindows_.pop_back();
    // Only windows that are still there: a tool window may have gone meanwhile.
    for (ui::Window* window : taken)
        if (std::find(windows.begin(), windows.end(), window) != windows.end()) window->Enable(true);
}

void LorivaneFrameWindow::RaiseToolWindow(ui::Window* window) {
    window->BringToTop();
    NoteRaised(window);
}

void LorivaneFrameWindow::NoteRaised(ui::Window* window) {
    std::erase(raised_, window);
    raised_.insert(raised_.begin(), window);
}

// The windows of the slots and every definition frame ever made; a window no longer in its slot
// may be gone.
bool LorivaneFrameWindow::IsToolWindow(ui::Window* window) const {
    if (window == nullptr) return false;
    if (std::find(toolWindows_.begin(), toolWindows_.end(), window) != toolWindows_.end()) return true;
    for (int i = 0; i < definitionFrames_->Count(); ++i)
        if (window == &definitionFrames_->Frame(i)) return true;
    return false;
}

// The shown and enabled tool windows from the top down: first those known to have come up,
// latest first, then the others in slot order and the definition frames in the order made.
std::vector<ui::Window*> LorivaneFrameWindow::ShownToolWindows() const {
    std::vector<ui::Window*> ordered;
    auto note = [&](ui::Window* window) {
        if (IsToolWindow(window) && std::find(ordered.begin(), ordered.end(), window) == ordered.end() &&
            window->IsVisible() && window->IsEnabled())
            ordered.push_back(window);
    };
    for (ui::Window* window : raised_) note(window);
    for (ui::Window* window : toolWindows_) note(window);
    for (int i = 0; i < definitionFrames_->Count(); ++i) note(&definitionFrames_->Frame(i));
    return ordered;
}

void LorivaneFrameWindow::CycleToolWindowFocus(int key, ui::Window* window) {
    // From the windows they own the keys stay among them and the Clue Workshop or the word search.
    if (auto* workshop = dynamic_cast<WordplayViewWindows*>(window); workshop != nullptr && key != ui::KeyF4) {
        workshop->CycleFocus(key, window);
        return;
    }
    if (auto* search = dynamic_cast<QELViewWindows*>(window)) {
        search->CycleFocus(key, window);
        return;
    }
    if (key == ui::KeyF5 && window != nullptr) {
        // The frame's focus goes on to the view it shows, the grid or a layout.
        const bool frame = window == this || window == gridView_.get();
        if (frame)
            BringToTop();
        else
            window->BringToTop();
        if (ui::Window* focus = frame ? Client() : window) focus->SetFocus();
        return;
    }
    const std::vector<ui::Window*> shown = ShownToolWindows();
    if (shown.empty()) return;
    if (key == ui::KeyF5) {
        RaiseToolWindow(shown.front());
    } else if (key == ui::KeyF6) {
        // The top-most goes to the bottom and the next comes up, so F6 walks through them all.
        std::vector<ui::Window*> order(shown.begin() + 1, shown.end());
        order.push_back(shown.front());
        raised_ = order;
        RaiseToolWindow(order.front());
    }
}

// ---- Undo and views ----

void LorivaneFrameWindow::CheckpointUndo(const char* label) {
    Grid::SelectionState state = gridView_->SelectionFromView();
    state.viewMode = viewMode_;
    if (InLayoutMode()) {
        const layout::LayoutModel& model = layoutView_->Model();
        state.layoutSelectionStart = label != nullptr ? model.SavedStart() : model.SelectionStart();
        state.layoutSelectionEnd = label != nullptr ? model.SavedEnd() : model.SelectionEnd();
    }
    grid_->Checkpoint(state, label);
}

void LorivaneFrameWindow::CmUndoRedo(int id) {
    gridView_->FlushToolWindows();
    const int possible = grid_->UndoState();
    Grid::SelectionState state;
    if (id == Undo) {
        if ((possible & 1) == 0) return;
        state = gridView_->SelectionFromView();
        state.viewMode = viewMode_;
        if (InLayoutMode()) {
            state.layoutSelectionStart = layoutView_->Model().SelectionStart();
            state.layoutSelectionEnd = layoutView_->Model().SelectionEnd();
        }
        grid_->Undo(state);
    } else {
        if ((possible & 2) == 0) return;
        grid_->Redo(state);
    }
    SwitchView(ViewPuzzleLayout + state.viewMode);
    gridView_->RestoreSelection(state);
    gridView_->UpdateView();
    // The layout comes back with the selection of the step.
    if (InLayoutMode()) layoutView_->SetLayout(viewMode_, state.layoutSelectionStart, state.layoutSelectionEnd);
}

// The grid and the three layouts: the view shown becomes the client. Between the grid and the
// layouts the menu and each mode's tool windows change too; each view keeps its own insert or
// overwrite state.
void LorivaneFrameWindow::SwitchView(int id) {
    const int mode = id - ViewPuzzleLayout;
    if (mode == viewMode_ || mode < 0 || mode > GridMode) return;
    const bool toGrid = mode == GridMode;
    const bool menuChanges = toGrid || viewMode_ == GridMode;
    // The grid and the layouts keep their toolbars' places apart.
    if (menuChanges) DestroyToolbars();
    if (menuChanges) {
        if (toGrid) {
            if (ruler_ != nullptr) RemoveDecoration(*ruler_);
            ruler_.reset();
        } else {
            gridView_->EndTyping();
            ruler_ = std::make_unique<Ruler>(this, *layoutView_);
            InsertTopDecoration(*ruler_, Ruler::kHeight);
            RestoreToolWindows(ToolWindowAction::Store);
        }
        SetMenuBar(ui::Menu(toGrid ? GridModeMenu() : LayoutModeMenu()));
        InstallAccelerators(toGrid ? GridModeAccelerators() : LayoutModeAccelerators());
        // Slots 0 to 4 belong to the grid's group, slot 5 to the layouts'.
        for (int slot = AppearanceSlot; slot <= LayoutViewSlot; ++slot) {
            ui::Window* window = toolWindows_.at(static_cast<std::size_t>(slot));
            const bool ownGroup = IsLayoutToolSlot(slot) != toGrid;
            bool& shown = shownBeforeSwitch_.at(static_cast<std::size_t>(slot));
            if (!ownGroup) {
                shown = window != nullptr && window->IsVisible();
                if (shown) window->Show(false);
            } else if (shown && window != nullptr && !window->IsVisible()) {
                window->Show(true);
            }
        }
        ui::Window* shownView = toGrid ? static_cast<ui::Window*>(gridView_.get()) : layoutView_.get();
        ui::Window* hiddenView = toGrid ? static_cast<ui::Window*>(layoutView_.get()) : gridView_.get();
        SetClient(shownView);
        hiddenView->Enable(false);
        shownView->Show(true);
        shownView->Enable(true);
        shownView->SetFocus();
    }
    viewMode_ = mode;
    if (menuChanges) CreateToolbars();
    if (toGrid)
        gridView_->GridChanged();
    else
        layoutView_->SetLayout(mode, 0, 0);
}

// Once the user has come back to the frame, closing a definition window returns here and not to
// the tool window that was active before.
void LorivaneFrameWindow::OnActivate(bool active) {
    if (active && gridView_) gridView_->SetActiveDialog(nullptr);
    ui::DecoratedFrame::OnActivate(active);
}

// Coming back to the program through a tool window brings the grid up from under other programs'
// windows, the tool windows still above it and the keys left in the window that was clicked.
void LorivaneFrameWindow::OnActivateApp(bool active) {
    if (active) RaiseWithoutActivating();
}

// The layout shows the change at once, on the lights selected in the grid.
void LorivaneFrameWindow::PropertyChanged() {
    if (!InLayoutMode()) return;
    layout::LayoutModel& model = layoutView_->Model();
    layoutView_->SetLayout(viewMode_, model.Anchor(), model.Active());
    SyncLayoutSelection();
    // Redo returns to the layout's selection after the change, not the one before it.
    CheckpointUndo(nullptr);
}

void LorivaneFrameWindow::SyncLayoutSelection() {
    if (!InLayoutMode() || gridView_->SelectedLights().empty()) return;
    layoutView_->Model().SelectGridLights(gridView_->SelectedLights());
    layoutView_->RefreshView();
}

void LorivaneFrameWindow::ShowLayoutContextMenu(int menuId, ui::Point screen) {
    ui::Menu menu(LayoutContextMenu(menuId));
    for (int k = 0; k < menu.ItemCount(); ++k)
        if (ui::Menu* popup = menu.SubMenuAt(k); popup != nullptr && IsInsertFieldMenu(*popup))
            layoutView_->FillInsertFieldMenu(*popup);
    menu.Track(*this, screen);
}

// ---- Programs ----

std::string ClueMaintainerPath() { return ResolveProgramPath("pelmarsh"); }

void LorivaneFrameWindow::CmClueMaintainer() {
    const std::string program = ClueMaintainerPath();
    if (platform::FileExists(program) && LaunchProgram(program)) return;
    SetStatusText(MessagePane, "The clue maintainer could not be started: " + program);
}

// ---- Menus and commands ----

void LorivaneFrameWindow::SetCaption(const std::string& caption) { SetText(caption); }

void LorivaneFrameWindow::ShowStatus(const StatusTexts& texts) {
    // The layouts show their own texts; the grid's progress still shows.
    if (InLayoutMode()) {
        ShowProgress();
        return;
    }
    SetStatusText(MessagePane, texts.message);
    SetStatusText(FillCountPane, texts.fillCount);
    SetStatusText(SizePane, texts.size);
    SetStatusText(ElapsedPane, texts.elapsed);
    StatusBar().SetModeIndicator(ui::MultiStatusBar::Overtype, texts.overtype);
    ShowProgress();
}

// While a fill runs the progress box stands in for the mode indicators.
void LorivaneFrameWindow::ShowProgress() {
    ui::MultiStatusBar& bar = StatusBar();
    const bool shown = bar.FindProgressGadget() != nullptr;
    if (shown == gridView_->IsFilling()) return;
    if (shown) {
        bar.RemoveProgressGadget();
        bar.RemoveTextPane(ElapsedPane);
        bar.ShowModeGadgets(true);
        return;
    }
    bar.ShowModeGadgets(false);
    // In the grid's own colours: its lines, its paper, and the filling colours of the search's
    // main and side branches.
    const GridViewAppearance& colours = gridView_->Appearance();
    bar.InsertProgressGadget(std::make_unique<ui::ProgressGadget>(0, colours.foreground.Get(), colours.background.Get(),
                                                                  gridView_->ViewColour(MainBranchFillingColor),
                                                                  gridView_->ViewColour(SideBranchFillingColor)));
    bar.InsertTextPane(ElapsedPane);
}

// A quarter turn while the search goes on; the box is filled whole when a fill was found.
void LorivaneFrameWindow::StepProgress(int fillNumber) {
    ui::ProgressGadget* progress = StatusBar().FindProgressGadget();
    if (progress == nullptr) return;
    progress->SetPhase(fillNumber <= 0 ? progress->Phase() + 1 : ui::ProgressGadget::FullPhase);
}

bool LorivaneFrameWindow::OnCommand(int id) {
    switch (id) {
        case FileNew:
            CmFileNew();
            return true;
        case FileOpen:
            CmFileOpen();
            return true;
        case FileSave:
            CmFileSave();
            return true;
        case FileSaveAs:
            CmFileSaveAs();
            return true;
        case Undo:
        case Redo:
            CmUndoRedo(id);
            return true;
        case ClueMaintainer:
            CmClueMaintainer();
            return true;
        case FilePrint:
        case PrintPreview:
            CmPrint(id);
            return true;
        case PageSetup:
            CmPageSetup();
            return true;
        case FileExport:
            CmExport();
            return true;
        case FieldProperties:
            UpdateFieldWindow(true, GridMacroViewWindows::kFirstUserField);
            return true;
        case SwitchLayout:
            CmSwitchLayout();
            return true;
        case LookupSetup: {
            const ToolWindowsLock lock(*this);
            gridView_->ShowLookupSetup(this);
            return true;
        }
        case Exit:
            OnCloseRequest();
            return true;
        case FocusToolWindowKey:
            CycleToolWindowFocus(ui::KeyF5, nullptr);
            return true;
        case CycleToolWindowKey:
            CycleToolWindowFocus(ui::KeyF6, nullptr);
            return true;
        default:
            break;
    }
    if (id >= ViewPuzzleLayout && id <= ViewGrid) {
        SwitchView(id);
        return true;
    }
    if (id >= ToolbarFirst && id <= ToolbarLast) {
        ShowToolbar(ToolbarAction::Toggle, id - ToolbarFirst);
        return true;
    }
    if (IsHelpCommand(id)) {
        CmHelp(id);
        return true;
    }
    if (IsRecentFile(id)) {
        CmOpenRecentFile(id);
        return true;
    }
    if (IsFrameCommand(id)) return true;
    if (id == gridcmd::HTMLProperties) {
        HTMLPropertiesViewWindows dialog(this, gridView_.get());
        const ToolWindowsLock lock(*this);
        dialog.Execute();
        return true;
    }
    if (InLayoutMode() && id == layoutcmd::LightProperties) {
        // The grid takes the lights under the layout's selection; their window shows them.
        layoutView_->RefreshView();
        gridView_->SelectForLightWindow();
        return GetToolWindow(LightSlot, true) != nullptr;
    }
    if (InLayoutMode()) return layoutView_->OnCommand(id);
    if (id == gridcmd::LightProperties) {
        gridView_->SelectForLightWindow();
        return GetToolWindow(LightSlot, true) != nullptr;
    }
    if (id == gridcmd::CellProperties) {
        gridView_->SelectForCellWindow();
        return GetToolWindow(CellSlot, true) != nullptr;
    }
    if (id == gridcmd::SelectionProperties) {
        if (gridView_->IsFilling()) return true;
        const int slot = !gridView_->SelectedLights().empty()  ? LightSlot
                         : !gridView_->SelectedCells().empty() ? CellSlot
                                                               : AppearanceSlot;
        return GetToolWindow(slot, true) != nullptr;
    }
    if (id == gridcmd::WordSearch) {
        runWordSearch_ = true;
        const bool shown = GetToolWindow(WordSearchSlot, true) != nullptr;
        runWordSearch_ = false;
        return shown;
    }
    if (id == gridcmd::ClueWorkshop) return GetToolWindow(ClueWorkshopSlot, true) != nullptr;
    if (id == gridcmd::ViewProperties) return GetToolWindow(ViewSlot, true) != nullptr;
    if (id == gridcmd::Statistics) return GetToolWindow(StatisticsSlot, true) != nullptr;
    if (id == gridcmd::GridProperties && !gridView_->IsFilling()) return GetToolWindow(AppearanceSlot, true) != nullptr;
    if (id == gridcmd::FillingProperties) return GetToolWindow(FillingSlot, true) != nullptr;
    return gridView_->OnCommand(id);
}

void LorivaneFrameWindow::CmExport() {
    // The first export of a document proposes its own name, an untitled one "Untitled" in the
    // documents folder; later ones show the names chosen then.
    std::string proposed;
    if (proposeExportName_) {
        proposed = gridView_->DocumentName(GridViewWindows::WithFolder);
        if (proposed.empty()) proposed = DocumentsFolder() + "Untitled";
    }
    GridExportViewWindows dialog(this, gridView_.get(), proposed);
    EnableToolWindows(false);
    const int answer = dialog.Execute();
    EnableToolWindows(true);
    if (answer != ui::IdOk) return;
    if (dialog.Format() == ExportAcrossText && exporting::HasBarsBetweenLetters(*grid_) &&
        ui::MessageBox(this, kAcrossTextLosesBars, "Export",
                       ui::ButtonsYesNo | ui::IconExclamation | ui::DefaultButton2) != ui::IdYes)
        return;
    proposeExportName_ = false;
    GridOutputRequest request;
    request.destination = dialog.Destination();
    request.outputPath = dialog.OutputFile();
    request.imagePath = dialog.ImageFile();
    request.format = dialog.Format();
    request.gridFormat = dialog.GridFormat();
    request.contentFlags = dialog.ContentFlags();
    const ui::WaitCursor wait;
    if (!grid_->Output(request)) {
        const std::string failure = exporter_ != nullptr ? exporter_->Failure() : std::string();
        ui::MessageBox(this, failure.empty() ? "Exporting failed" : failure, "Export Error", ui::IconExclamation);
    }
}

bool LorivaneFrameWindow::IsFrameCommandEnabled(int id) const {
    switch (id) {
        case FileNew:
        case FileOpen:
        case FileSave:
        case FileSaveAs:
        case ClueMaintainer:
        case FileExport:
        case LookupSetup:
        case Exit:
        case ViewGrid:
        case FilePrint:  // a printer always exists: at least PDF into a file
        case PrintPreview:
        case PageSetup:
        case FocusToolWindowKey:
        case CycleToolWindowKey:
        case FieldProperties:
        case SwitchLayout:
            return true;
        case Undo:
            return (grid_->UndoState() & 1) != 0;
        case Redo:
            return (grid_->UndoState() & 2) != 0;
        default:
            return IsHelpCommand(id) || IsRecentFile(id) || (id >= ViewPuzzleLayout && id <= ViewGrid) ||
                   (id >= ToolbarFirst && id <= ToolbarLast && IsToolbarOfViewMode(id - ToolbarFirst));
    }
}

void LorivaneFrameWindow::OnCommandState(ui::CommandState& state) {
    const int id = state.id;
    if (!IsFrameCommand(id) && InLayoutMode()) {
        layoutView_->OnCommandState(state);
        return;
    }
    if (!IsFrameCommand(id)) {
        // What the view does not know is not built yet.
        if (!gridView_->CmCommandEnable(state)) state.enabled = false;
        return;
    }
    if (id == Undo) state.text = "&Undo " + grid_->UndoDescription() + "\tCtrl+Z";
    if (id == Redo) state.text = "&Redo " + grid_->RedoDescription() + "\tCtrl+Y";
    if (id >= ViewPuzzleLayout && id <= ViewGrid) state.checked = id == ViewPuzzleLayout + viewMode_;
    if (id >= ToolbarFirst && id <= ToolbarLast) {
        const ui::ToolBar* toolbar = Toolbar(id - ToolbarFirst);
        state.checked = toolbar != nullptr && toolbar->IsShown();
    }
    state.enabled = IsFrameCommandEnabled(id) && !(gridView_->IsFilling() && StopsWhileFilling(id));
}

void LorivaneFrameWindow::OnMenuOpening(ui::Menu& popup) {
    if (popup.ItemCount() > 0 && popup.IdAt(popup.ItemCount() - 1) == Exit) InsertRecentFiles(popup);
    if (InLayoutMode() && IsInsertFieldMenu(popup)) layoutView_->FillInsertFieldMenu(popup);
    for (int i = 0; i < popup.ItemCount(); ++i) {
        ui::Menu* lookups = popup.SubMenuAt(i);
        if (lookups != nullptr && lookups->PositionOf(LookupSetup) == lookups->ItemCount() - 1)
            BuildLookupMenu(*lookups, true);
    }
}

void LorivaneFrameWindow::InsertRecentFiles(ui::Menu& popup) {
    for (int id = RecentFirst; id <= RecentLast; ++id) popup.DeleteById(id);
    // Between the two separators before Exit.
    int position = popup.ItemCount() - 2;
    const FileHistory& history = FileHistory::Instance(true);
    for (int n = 0; n < FileHistory::kEntries; ++n) {
        const std::string entry = history.GetEntry(n);
        if (entry.empty()) break;
        const std::string prefix = n == 9 ? "1&0 " : "&" + std::to_string(n + 1) + " ";
        popup.InsertBefore(position++, RecentFirst + n, prefix + DisplayFilePath(entry));
    }
}

bool LorivaneFrameWindow::ClueTextFormat(CharFormat& format, bool across, bool explanation) const {
    return layout::ClueTextFormat(*grid_, format, across, explanation);
}

// ---- The layout's tool windows and its template ----

void LorivaneFrameWindow::SetUpLayoutToolWindows() {
    SetToolWindowMaker(LayoutViewSlot, [this] {
        if (!layoutViewProperties_)
            layoutViewProperties_ = std::make_unique<LayoutViewPropertiesViewWindows>(
                this, layoutView_.get(), gridView_.get(), kToolSlotNames[LayoutViewSlot]);
        layoutViewProperties_->ShowView();
        layoutViewProperties_->Refresh();
        return layoutViewProperties_.get();
    });
    SetToolWindowMaker(FieldsSlot, [this] {
        if (!fieldWindow_)
            fieldWindow_ = std::make_unique<GridMacroViewWindows>(this, gridView_.get(), kToolSlotNames[FieldsSlot],
                                                                  grid_, [this] { RefreshLayoutView(); });
        fieldWindow_->ShowView();
        return fieldWindow_.get();
    });
}

void LorivaneFrameWindow::UpdateFieldWindow(bool create, int macroIndex) {
    if (create) GetToolWindow(FieldsSlot, true);
    if (fieldWindow_ && fieldWindow_->IsViewShown()) fieldWindow_->FillFieldList(macroIndex);
}

void LorivaneFrameWindow::RefreshLayoutTools() {
    UpdateFieldWindow(false, GridMacroViewWindows::kFirstUserField);
    if (layoutViewProperties_ && layoutViewProperties_->IsViewShown()) layoutViewProperties_->Refresh();
}

void LorivaneFrameWindow::EnableToolsForFill(bool enable) {
    if (fieldWindow_) fieldWindow_->EnableControls(enable);
}

void LorivaneFrameWindow::RefreshLayoutView() {
    if (InLayoutMode()) layoutView_->SetLayout(viewMode_, 0, 0);
}

void LorivaneFrameWindow::CmSwitchLayout() {
    std::string& folder = currentContext_.folders[NewCrosswordContext::LayoutKind];
    std::string& name = currentContext_.names[NewCrosswordContext::LayoutKind];
    LayoutSelectionViewWindows dialog(this, gridView_.get(), folder, name);
    EnableToolWindows(false);
    const int answer = dialog.Execute();
    EnableToolWindows(true);
    if (answer != ui::IdOk) return;
    if (InLayoutMode()) layoutView_->Model().SaveSelection();
    CheckpointUndo("Switch Layout");
    // The paper, the margins, the grid picture sizes and the layout view settings come from the
    // new template or the defaults again.
    for (int setting = PaperSize; setting <= SmartQuotes; ++setting) gridView_->Dimension(setting).SetOverridden(false);
    // Only this document's context changes: the puzzle type's stored layout stays the default.
    dialog.GetChosenTemplate(folder, name);
    const std::string path = currentContext_.TemplatePath(NewCrosswordContext::LayoutKind);
    const int result = grid_->LoadLayout(path, true);
    if (result != 0) ReportOpenErrors(result, path);
    grid_->Refresh();
    RefreshLayoutView();
}
