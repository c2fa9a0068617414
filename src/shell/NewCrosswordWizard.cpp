/*
 * Runs the dialog that gathers the settings for a new crossword, page by page. The controls write
 * into working_, and changes to the grid options or the path lists end in ShowPage, which works
 * out through FirstIncompletePage what is still missing and sets OK, Next and the save button to
 * match. LoadIntoControls goes the other way, from working_ to the controls, at set-up and when
 * another type is chosen. Rows of the type list and entries of typeNumbers_ run in parallel, so
 * the two must be changed together. Quarantine days take effect at once in KZDictionaryList and
 * are put back by Destroy unless the wizard ends with OK.
 */
#include "shell/NewCrosswordWizard.h"

// The New Crossword wizard over a working copy of one puzzle type's settings, with its pages, its
// grid preview and the puzzle type list; the stored types change only through "Save as defaults"
// and the list's commands, so that trying options never alters them.

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>

#include "clues/KZDatabaseList.h"
#include "dictionary/KZDictionaryList.h"
#include "gridedit/GridCommandTexts.h"
#include "gridedit/GridCommands.h"
#include "gridedit/GridViewWindows.h"
#include "gridedit/SymmetryGlyphs.h"
#include "gridedit/UnchModelViewWindows.h"
#include "persist/FileUtilities.h"
#include "persist/Persist.h"
#include "platform/Files.h"
#include "platform/Letters1252.h"
#include "platform/Paths.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/Menu.h"
#include "platform/ui/SystemInfo.h"
#include "propview/BrowseForFolder.h"
#include "propview/ListFolderFiles.h"
#include "shell/PuzzleTypes.h"

namespace {

using W = NewCrosswordWizard;
using P = PVWPathList;
using F = PVWFolderList;

// Both path lists use the same control ids, those of the clue database list being one higher; this
// offset tells the two apart.
constexpr int kClueListOffset = 1;
constexpr int kBoldWeight = 700;
constexpr int kNormalWeight = 400;
constexpr int kBarredClass = 2;
constexpr int kBuiltInTypes = 3;  // types 0 to 2 are always listed and never deleted or moved
constexpr int kCountLimit = 5;    // a number of at most 4 characters
constexpr gdi::Colour kGapColour = ui::Rgb(240, 240, 240);
constexpr gdi::Colour kBlack = ui::Rgb(0, 0, 0);
constexpr gdi::Colour kWhite = ui::Rgb(255, 255, 255);
constexpr std::string_view kTemplateExtension = ".lvt";

// Indexed by the button's distance from kFirstSizeButton, so the order must match the buttons: the
// third button, kFirstSizeButton + 2, makes a 12 x 12 grid.
constexpr int kSizes[W::kSizeButtonCount] = {9, 11, 12, 13, 14, 15, 17, 19, 21, 23, 25, 27};

// Indexed by page number, so the texts must stay in the order of the pages.
const char* const kPageDescriptions[W::PageCount] = {
    "Choose the type of puzzle you want to create. This will set up suitable default settings, which you can "
    "override in later steps of the wizard.",
    "You can start with a stock grid based on an existing template, or choose a size and starting pattern for a "
    "custom grid. The grid can be customized further when the wizard is completed.",
    "Select the dictionaries and clue databases you will use for filling the grid. You can change the dictionaries "
    "and databases later using the Properties... command on the Filling menu.",
    "Select the database where you will look up previous clues and save new ones. You can change the clue database "
    "later using Setup... in the Clue Workshop tool.",
    "Select the overall layout of the crossword puzzle and solution. You can change the layout later using the "
    "Switch Layout... command on the File menu.",
};

// The preview's two controls are listed here although the Grid page shows them too;
// ShowPageControls sorts that out by the order of its calls.
const std::vector<int> kTypeIds = {W::kTypesLabel, W::kTypeList, W::kPreviewGroup, W::kPreviewArea, W::kOpenWizard};
const std::vector<int> kGridRadioIds = {W::kStockRadio, W::kCustomRadio};
const std::vector<int> kStockIds = {W::kTemplateLabel,       W::kTemplateList,        W::kTemplateDescriptionGroup,
                                    W::kTemplateDescription, W::kTemplateFolderLabel, W::kTemplateFolder,
                                    W::kTemplateBrowse};

// The size and pattern buttons have consecutive ids and are added by count, so a change to either
// count carries through to showing and hiding them.
std::vector<int> CustomIds() {
    std::vector<int> ids = {W::kSizeLabel};
    for (int i = 0; i < W::kSizeButtonCount; ++i) ids.push_back(W::kFirstSizeButton + i);
    ids.insert(ids.end(), {W::kColumnsLabel, W::kColumns, W::kColumnsSpin, W::kRowsLabel, W::kRows, W::kRowsSpin,
                           W::kPatternLabel});
    for (int i = 0; i < W::kPatternCount; ++i) ids.push_back(W::kFirstPatternButton + i);
    ids.push_back(W::kUnchModel);
    return ids;
}

// The controls that each path list has, shifted to one list's ids. Labels and browse buttons don't
// follow the shift and are added by the callers.
std::vector<int> PathListIds(int offset) {
    std::vector<int> ids;
    for (int base : {P::kSelected, P::kPromote, P::kDemote, P::kAdd, P::kRemove, P::kProperties, P::kOther, P::kFolder})
        ids.push_back(base + offset);
    return ids;
}

std::vector<int> FillingIds() {
    std::vector<int> ids = PathListIds(0);
    ids.insert(ids.end(),
               {W::kDictionariesLabel, W::kOtherDictionariesLabel, W::kDictionaryFolderLabel, W::kDictionaryBrowse,
                P::kQuarantineGroup, P::kClueLabel, P::kClueDays, P::kClueSpin, P::kAnswerLabel, P::kAnswerDays,
                P::kAnswerSpin, W::kInteractiveFilling, W::kUseKillFile, W::kKillFile, W::kKillFileBrowse});
    return ids;
}

std::vector<int> ClueingIds() {
    std::vector<int> ids = PathListIds(kClueListOffset);
    ids.insert(ids.end(), {W::kClueDatabasesLabel, W::kOtherClueDatabasesLabel, W::kClueDatabaseFolderLabel,
                           W::kClueDatabaseBrowse});
    return ids;
}

const std::vector<int> kLayoutIds = {W::kLayoutLabel, F::kTemplates,         W::kLayoutDescriptionGroup,
                                     F::kDescription, W::kLayoutFolderLabel, F::kFolder,
                                     W::kLayoutBrowse};

// Both ends are allowed, so a grid of 1 x 1 passes.
bool InSideRange(int n) { return n >= 1 && n <= TemplatePreview::kMaxSide; }

// A menu asked for from the keyboard comes with a point off the screen.
bool IsOffScreen(ui::Point at) {
    const std::vector<platform::ScreenArea> areas = ui::ScreenWorkAreas();
    // With no work area known the point counts as on the screen, and the menu stays where it was
    // asked for.
    if (areas.empty()) return false;
    const platform::ScreenArea& screen = areas.front();
    return at.x < 0 || at.y < 0 || at.x > screen.left + screen.width || at.y > screen.top + screen.height;
}

// The buttons' ids lie ten apart, on multiples of ten before the shift. With offset 1 only ids
// ending in 1 match and with offset 0 only those ending in 0, so no id can belong to both lists.
bool IsPathListButton(int id, int offset) {
    return id >= P::kPromote + offset && id <= P::kProperties + offset && (id - offset) % 10 == 0;
}

// The folder browse buttons: their titles and the folder each edits.
struct FolderBrowse {
    int id;
    const char* title;
    // An index into the working copy's folders.
    int kind;
};
// Browse uses the row it finds without testing for the end of the table, so each button that
// OnCommand sends there needs a row here.
constexpr FolderBrowse kFolderBrowses[] = {
    {W::kTemplateBrowse, "Select the folder where your grid templates are saved", NewCrosswordContext::TemplateKind},
    {W::kLayoutBrowse, "Select the folder where your layout templates are saved", NewCrosswordContext::LayoutKind},
    {W::kDictionaryBrowse, "Select the folder where your dictionaries are stored", NewCrosswordContext::DictionaryKind},
    {W::kClueDatabaseBrowse, "Select the folder where your clue databases are stored",
     NewCrosswordContext::ClueDatabaseKind},
};

}  // namespace

// The working copy starts from the caller's context, and the quarantine days in force are kept for
// Destroy to restore. The dictionary list takes clue databases as well as dictionaries, while the
// clue database list takes that one kind; OnPathListChanged tells the lists apart by these kinds.
NewCrosswordWizard::NewCrosswordWizard(ui::Window* parent, GridViewWindows* view, const NewCrosswordContext& start)
    : PropertiesViewWindows("NewCrossword", parent, view, Template(), false, true),
      working_(start),
      savedQuarantineDays_(KZDictionaryList::QuarantineDays),
      view_(view),
      columns_(this, kColumns, kCountLimit),
      rows_(this, kRows, kCountLimit),
      killFile_(this, kKillFile),
      dictionaries_(this, kDictionaryFiles | kClueDatabaseFiles, 0),
      clueDatabases_(this, kClueDatabaseFiles, kClueListOffset),
      layouts_(this) {
    gridedit::RegisterPatternGlyphs();
    gridedit::RegisterPuzzleClassGlyphs();
}

NewCrosswordWizard::~NewCrosswordWizard() = default;

// ---- Setting up ----

void NewCrosswordWizard::SetupWindow() {
    PropertiesViewWindows::SetupWindow();
    previewArea_.Attach(Item(kPreviewArea));
    // The title is read before LoadIntoControls replaces it: UpdateCaption puts the type's name in
    // front of this text each time, and reading it later would pick up a name already added.
    captionSuffix_ = Text();
    // Kept without a size for the same reason: UpdatePreviewCaption appends the grid's size to
    // this text afresh on each call.
    previewCaption_ = Item(kPreviewGroup).Text();
    // A pattern's button says what the grid's restart button of the same pattern says.
    for (int pattern = 0; pattern < kPatternCount; ++pattern)
        Item(kFirstPatternButton + pattern).SetToolTip(gridcmd::CommandToolTip(gridcmd::RestartAllBlack + pattern));
    // ShowPage sets the description and the banner only when the page changes, so the first page's
    // are set here and by UpdateBanner below.
    Item(kDescription).SetText(kPageDescriptions[TypePage]);
    FillTypeList();
    Item(kOpenWizard).SetCheck(puzzletypes::ReadOpenWizardSetting() != 0 ? ui::Checked : ui::Unchecked);
    // FirstIncompletePage tests the sides against the same limits, through InSideRange.
    Item(kColumnsSpin).SetRange(1, TemplatePreview::kMaxSide);
    Item(kRowsSpin).SetRange(1, TemplatePreview::kMaxSide);
    UpdateBanner();
    LoadIntoControls();
}

// Appends to typeNumbers_ without clearing it, so it must run once, on an empty list.
void NewCrosswordWizard::FillTypeList() {
    ui::Control list = Item(kTypeList);
    int current = -1;
    for (int n = 0; n < kMaxTypes; ++n) {
        NewCrosswordContext type;
        // A missing number is skipped, but the built-in ones are listed even when nothing could be
        // loaded for them. Stored types 0, 1, 2 and 4 thus fill rows 0 to 3, and row 3 holds
        // number 4.
        if (!puzzletypes::LoadPuzzleType(type, n) && n >= kBuiltInTypes) continue;
        const int index = list.AddItem(type.name);
        list.SetItemImage(index, kFirstClassIcon + type.PuzzleClass);
        typeNumbers_.push_back(n);
        // The key identifies the type, not the name, since names may repeat. When no listed type
        // has the working copy's key, no row is selected.
        if (type.keyPath == working_.keyPath) current = index;
    }
    if (current >= 0) list.SetSelection(current);
}

// Brings the controls in line with a working copy that was replaced as a whole. The clue database
// list is left out here; Turn fills it on the way forward to its page.
void NewCrosswordWizard::LoadIntoControls() {
    Item(kStockRadio).SetCheck(working_.StockGrid != 0 ? ui::Checked : ui::Unchecked);
    Item(kCustomRadio).SetCheck(working_.StockGrid == 0 ? ui::Checked : ui::Unchecked);
    columns_.SetInt(working_.Columns);
    rows_.SetInt(working_.Rows);
    dictionaries_.SetSelectedPaths(working_.names[NewCrosswordContext::DictionaryKind]);
    dictionaries_.ListChanged();
    // One existing database that cannot be opened clears the whole choice, which makes the Clueing
    // page incomplete and keeps OK disabled. Databases that do not exist yet pass this check.
    if (!ClueDatabaseCheck(false)) working_.names[NewCrosswordContext::ClueDatabaseKind].clear();
    // Passed from a copy, so that a write to the working copy through OnPathListChanged during the
    // call cannot change the name being looked for.
    const std::string layout = working_.names[NewCrosswordContext::LayoutKind];
    layouts_.SetFolder(working_.folders[NewCrosswordContext::LayoutKind], &layout);
    ShowPage(page_);
    ShowSizeButtons();
    for (int pattern = 0; pattern < kPatternCount; ++pattern)
        Item(kFirstPatternButton + pattern).SetCheck(pattern == working_.Pattern ? ui::Checked : ui::Unchecked);
    // Ends in SelectTemplate and so in another ShowPage, which judges the pages again once the
    // template is settled.
    RefreshTemplateList();
    UpdateCaption();
}

void NewCrosswordWizard::OnTypeSelected(int index) {
    if (index < 0 || index >= static_cast<int>(typeNumbers_.size())) return;
    const int number = typeNumbers_[static_cast<std::size_t>(index)];
    // Choosing the type already being worked on must not load it again, or the options changed in
    // the wizard so far would be lost. RenameType relies on this too.
    if (number == puzzletypes::PuzzleTypeIndexFromKey(working_)) return;
    // The stored settings replace the working copy, including options changed but not saved.
    puzzletypes::LoadPuzzleType(working_, number);
    LoadIntoControls();
}

// ---- Grid templates and the preview ----

void NewCrosswordWizard::RefreshTemplateList() {
    const std::string& folder = working_.folders[NewCrosswordContext::TemplateKind];
    // A reference into the working copy: clearing it below clears the chosen template itself.
    std::string& title = working_.names[NewCrosswordContext::TemplateKind];
    Item(kTemplateFolder).SetCompactPath(folder);
    ui::Control list = Item(kTemplateList);
    list.ClearItems();
    std::vector<std::string> titles;
    // The title is the name up to its last dot, so "Plain.15.lvt" is listed as "Plain.15".
    for (const std::string& name : ListFolderFiles(folder + "/*" + std::string(kTemplateExtension)))
        if (EndsWithIgnoreCase(name, kTemplateExtension)) titles.push_back(name.substr(0, name.rfind('.')));
    // A sorted list, as the system's sorted list boxes order their items: letter case ignored.
    std::stable_sort(titles.begin(), titles.end(), [](const std::string& a, const std::string& b) {
        return platform::CompareIgnoreCase1252(a, b) < 0;
    });
    int chosen = -1;
    for (const std::string& each : titles) {
        // Compared before the item is added, when the item count is still the row that the title
        // is about to get.
        if (each == title) chosen = list.ItemCount();
        list.AddItem(each);
    }
    // A remembered title that is not in this folder gives way to the first one listed. With no
    // templates at all the title is cleared, which leaves the Grid page incomplete while a stock
    // grid is chosen.
    if (chosen < 0 && list.ItemCount() > 0) chosen = 0;
    if (chosen >= 0)
        SelectAndCentreListItem(kTemplateList, chosen);
    else
        title.clear();
    SelectTemplate();
}

// Makes the preview anew after a change of template or of the stock and custom radios. For a
// custom grid the preview is only cleared here; ShowPage at the end has FirstIncompletePage build
// it from the size and pattern.
void NewCrosswordWizard::SelectTemplate() {
    preview_.Clear();
    Item(kTemplateDescription).SetText("");
    const int row = Item(kTemplateList).Selection();
    if (working_.StockGrid != 0 && row >= 0) {
        working_.names[NewCrosswordContext::TemplateKind] = Item(kTemplateList).ItemText(row);
        ReadTemplatePreview(working_.TemplatePath(NewCrosswordContext::TemplateKind));
    }
    // These filling options are shown here because LoadIntoControls reaches this method through
    // RefreshTemplateList and does not set them itself.
    Item(kInteractiveFilling).SetCheck(working_.StartManual != 0 ? ui::Checked : ui::Unchecked);
    ShowKillFile();
    ShowPage(page_);
}

void NewCrosswordWizard::ReadTemplatePreview(const std::string& path) {
    std::ifstream in(platform::SystemPath(path), std::ios::binary);
    if (!in || !preview_.Read(in)) {
        // A file that cannot be opened or read leaves no preview and no template name, so the Grid
        // page counts as incomplete and neither Next nor OK can go on with it.
        preview_.Clear();
        Item(kTemplateDescription).SetText(TemplatePreview::kInvalidText);
        working_.names[NewCrosswordContext::TemplateKind].clear();
        return;
    }
    Item(kTemplateDescription).SetText(preview_.Description());
    // A template that states its own model or checking type overrides the puzzle type's; one that
    // doesn't leaves the working copy's values alone.
    if (preview_.UnchModel()) working_.UnchModel = *preview_.UnchModel();
    if (preview_.CheckingType()) working_.CheckingType = *preview_.CheckingType();
}

void NewCrosswordWizard::PreviewArea::Paint(gdi::DeviceContext& dc, const gdi::Rect& rect) {
    // The ground stays visible in the margins, in holes and in the gaps between neighbouring light
    // cells.
    dc.FillRect(rect, gdi::Brush::Solid(kGapColour));
    const int columns = preview_.Columns();
    const int rows = preview_.Rows();
    // Must come before the divisions below, which an empty preview's side of zero would break.
    if (preview_.IsEmpty()) return;
    // Cells have whole-pixel sides, and what is left over is split between the two margins. In an
    // area 200 wide, 15 columns get (200 - 2) / 15 = 13 pixels each, 195 in all, and the grid
    // starts (200 - 195) / 2 = 2 pixels in.
    const int width = (rect.Width() - 2) / columns;
    const int height = (rect.Height() - 2) / rows;
    // With more columns or rows than pixels the cell size comes out as 0, and just the ground is
    // shown.
    if (width <= 0 || height <= 0) return;
    const int left = rect.left + (rect.Width() - width * columns) / 2;
    const int top = rect.top + (rect.Height() - height * rows) / 2;
    // A cell 3 pixels wide with boundaries on both sides would have no white left: the gap takes
    // pixel 0, its line pixel 1 and the next cell's line pixel 2.
    const bool lines = width > 3 && height > 3;
    // Both bits are tested, because a hole must not count as a light cell even when its light bit
    // is set.
    const auto isLight = [this](int column, int row) {
        return (preview_.Cell(column, row) & (TemplatePreview::LightCell | TemplatePreview::Hole)) ==
               TemplatePreview::LightCell;
    };
    // Cells are drawn from the top left, since a boundary also paints over the edge of the cell to
    // its left or above, which has to be there already.
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const unsigned char cell = preview_.Cell(column, row);
            if ((cell & TemplatePreview::Hole) != 0) continue;
            const int x = left + column * width;
            const int y = top + row * height;
            if ((cell & TemplatePreview::LightCell) == 0) {
                dc.FillRect(gdi::Rect{x, y, x + width, y + height}, gdi::Brush::Solid(kBlack));
                continue;
            }
            // Only a light neighbour calls for a gap. Next to a black cell or a hole the white
            // starts at the cell's own edge.
            const bool afterLight = column > 0 && isLight(column - 1, row);
            const bool belowLight = row > 0 && isLight(column, row - 1);
            dc.FillRect(gdi::Rect{x + (afterLight ? 1 : 0), y + (belowLight ? 1 : 0), x + width, y + height},
                        gdi::Brush::Solid(kWhite));
            if (!lines) continue;
            // A boundary between two light cells: a black line on each side of the gap.
            if (afterLight && (cell & TemplatePreview::LeftBoundary) != 0)
                for (const int at : {x - 1, x + 1})
                    dc.FillRect(gdi::Rect{at, y, at + 1, y + height}, gdi::Brush::Solid(kBlack));
            if (belowLight && (cell & TemplatePreview::TopBoundary) != 0)
                for (const int at : {y - 1, y + 1})
                    dc.FillRect(gdi::Rect{x, at, x + width, at + 1}, gdi::Brush::Solid(kBlack));
        }
    }
}

// ---- Pages ----

void NewCrosswordWizard::ShowPageControls(int page) {
    // Enabling goes with showing, so a shown page starts with all its controls enabled; ShowPage
    // then has the path lists set their own buttons again.
    const auto show = [this](const std::vector<int>& ids, bool shown) {
        for (const int id : ids) {
            ui::Control control = Item(id);
            control.Show(shown);
            control.Enable(shown);
        }
    };
    const bool stock = working_.StockGrid != 0;
    show(kTypeIds, page == TypePage);
    // Must follow the line above, which hides the preview with the rest of the type controls on
    // every page but the first; this call brings it back for the Grid page.
    show({kPreviewGroup, kPreviewArea}, page == TypePage || page == GridPage);
    show(kGridRadioIds, page == GridPage);
    show(kStockIds, page == GridPage && stock);
    show(CustomIds(), page == GridPage && !stock);
    show(FillingIds(), page == FillingPage);
    show(ClueingIds(), page == ClueingPage);
    show(kLayoutIds, page == LayoutPage);
}

// Answers the lowest page that still lacks something, or PageCount when none does. The tests run
// from the last page to the first so that the earliest gap wins: with no layout and no dictionary
// the answer is FillingPage. It is more than a query, as for a custom grid it also takes the size
// from the edit boxes and rebuilds the preview.
int NewCrosswordWizard::FirstIncompletePage() {
    int first = PageCount;
    if (working_.names[NewCrosswordContext::LayoutKind].empty()) first = LayoutPage;
    if (working_.names[NewCrosswordContext::ClueDatabaseKind].empty()) first = ClueingPage;
    if (working_.names[NewCrosswordContext::DictionaryKind].empty()) first = FillingPage;
    if (working_.StockGrid == 0) {
        working_.Columns = columns_.GetInt();
        working_.Rows = rows_.GetInt();
        preview_.MakeCustom(working_.Columns, working_.Rows, working_.Pattern);
        // Custom grids take their checking type from the puzzle class, 0 for the barred class and
        // 1 otherwise; a stock grid keeps what its template or type gave.
        working_.CheckingType = working_.PuzzleClass != kBarredClass ? 1 : 0;
        if (!InSideRange(working_.Columns) || !InSideRange(working_.Rows)) first = GridPage;
    } else if (working_.names[NewCrosswordContext::TemplateKind].empty()) {
        first = GridPage;
    }
    return first;
}

// Also called with the current page, to refresh the buttons and the preview after a change of
// options.
void NewCrosswordWizard::ShowPage(int page) {
    const bool changed = page != page_;
    // Read before the controls are hidden, because the focus may have moved by the time it is
    // needed below.
    const int focused = FocusedItem();
    page_ = page;
    if (changed) {
        UpdateBanner();
        Item(kDescription).SetText(kPageDescriptions[page]);
    }
    ShowPageControls(page);
    const int first = FirstIncompletePage();
    // OK needs every page complete, whichever one is on show.
    Item(ui::IdOk).Enable(first == PageCount);
    // Saving and Next are held back by a gap on the page on show alone. On the Grid page with no
    // dictionary chosen, first is FillingPage, so Next works and OK does not.
    Item(kSaveDefaults).Enable(page != first);
    Item(kNext).Enable(page != first && page < LayoutPage);
    Item(kBack).Enable(page > TypePage);
    // ShowPageControls has just enabled all of the list's buttons, so their states are worked out
    // again for both list boxes.
    if (page == FillingPage || page == ClueingPage) {
        PVWPathList& list = page == FillingPage ? dictionaries_ : clueDatabases_;
        list.UpdateButtons(list.Selected().Id());
        list.UpdateButtons(list.Other().Id());
    }
    // The Grid page opens on the control after the custom radio: the template list, or with the
    // stock controls hidden the first size button. Elsewhere a control that had the focus and can
    // no longer take it (Next on the last page) hands it to the page's first control.
    if (changed && page == GridPage) {
        Item(working_.StockGrid != 0 ? kTemplateList : kFirstSizeButton).SetFocus();
    } else if (focused != 0 && !(Item(focused).IsEnabled() && Item(focused).IsVisible())) {
        FocusFirstTabStop();
    }
    // Comes after FirstIncompletePage, which may have made the preview anew.
    UpdatePreviewCaption();
}

void NewCrosswordWizard::UpdateCaption() { SetText(working_.name + captionSuffix_); }

void NewCrosswordWizard::UpdatePreviewCaption() {
    std::string caption = previewCaption_;
    if (!preview_.IsEmpty())
        caption += " (" + std::to_string(preview_.Columns()) + " x " + std::to_string(preview_.Rows()) + ")";
    Item(kPreviewGroup).SetText(caption);
    Item(kPreviewArea).SetToolTip(preview_.Statistics());
    if (previewArea_.IsAttached()) previewArea_.Repaint();
}

// The current page's label in the banner stands out in bold.
void NewCrosswordWizard::UpdateBanner() {
    for (int page = 0; page < PageCount; ++page) {
        ui::Control label = Item(kFirstBannerLabel + page);
        // Taken from the banner's font each time and changed in weight alone, so all the labels
        // keep the same face and size.
        platform::LogFont font = Item(kBanner).Font();
        font.weight = page == page_ ? kBoldWeight : kNormalWeight;
        label.SetFont(font);
    }
}

// A button is checked only for a square grid of exactly its size: 13 x 13 checks the 13 button, 13
// x 15 checks none.
void NewCrosswordWizard::ShowSizeButtons() {
    const int columns = columns_.GetInt();
    const int rows = rows_.GetInt();
    for (int i = 0; i < kSizeButtonCount; ++i)
        Item(kFirstSizeButton + i).SetCheck(kSizes[i] == columns && kSizes[i] == rows ? ui::Checked : ui::Unchecked);
}

// The id must be one of the size buttons, which OnButtonClicked has checked. Both boxes are set
// before ShowPage, because that reads the size back from them.
void NewCrosswordWizard::SelectSize(int id) {
    const int size = kSizes[id - kFirstSizeButton];
    columns_.SetInt(size);
    rows_.SetInt(size);
    ShowPage(page_);
    ShowSizeButtons();
}

void NewCrosswordWizard::Turn(int step) {
    const int page = std::clamp(page_ + step, static_cast<int>(TypePage), static_cast<int>(LayoutPage));
    // The lists are filled from the working copy on the way forward only; going back shows them as
    // they were left.
    if (step > 0 && page == FillingPage) {
        dictionaries_.SetSelectedPaths(working_.names[NewCrosswordContext::DictionaryKind]);
        dictionaries_.SetFolder(working_.folders[NewCrosswordContext::DictionaryKind]);
        dictionaries_.ListChanged();
    }
    if (step > 0 && page == ClueingPage) {
        // Missing databases are created before the list is filled, so that they exist by the time
        // the folder is read. A failure is ignored here and does not stop the turn.
        ClueDatabaseCheck(true);
        clueDatabases_.SetSelectedPaths(working_.names[NewCrosswordContext::ClueDatabaseKind]);
        clueDatabases_.SetFolder(working_.folders[NewCrosswordContext::ClueDatabaseKind]);
        clueDatabases_.ListChanged();
    }
    ShowPage(page);
}

// ---- Commands and notifications ----

bool NewCrosswordWizard::OnCommand(int id) {
    switch (id) {
        case kClone:
        case kDelete:
        case kPromote:
        case kDemote:
            EditPuzzleTypes(id);
            return true;
        case kSaveDefaults:
            puzzletypes::SaveContext(working_, page_);
            return true;
        case kNext:
        case kBack:
            Turn(id == kNext ? +1 : -1);
            return true;
        case kTemplateBrowse:
        case kLayoutBrowse:
        case kDictionaryBrowse:
        case kClueDatabaseBrowse:
            Browse(id);
            return true;
        case kKillFileBrowse:
            ChooseKillFile();
            return true;
        // The dialog is given the address of the working copy's value and so edits it directly.
        case kUnchModel:
            UnchModelViewWindows(this, view_, nullptr, &working_.UnchModel).Execute();
            return true;
        default:
            break;
    }
    if (IsPathListButton(id, 0)) {
        dictionaries_.OnButton(id);
        return true;
    }
    if (IsPathListButton(id, kClueListOffset)) {
        clueDatabases_.OnButton(id);
        return true;
    }
    return PropertiesViewWindows::OnCommand(id);
}

void NewCrosswordWizard::OnCommandState(ui::CommandState& state) {
    // The type commands are recognised as one id range, which must hold no other command:
    // IsTypeCommandEnabled answers false for ids it doesn't know.
    if (state.id >= kClone && state.id <= kDemote) {
        state.enabled = IsTypeCommandEnabled(state.id);
        return;
    }
    PropertiesViewWindows::OnCommandState(state);
}

// Lets a double-click stand for a button without getting past its state, so an incomplete page
// cannot be left this way.
void NewCrosswordWizard::PressIfEnabled(int id) {
    if (Item(id).IsEnabled()) OnCommand(id);
}

bool NewCrosswordWizard::OnTypeListNotify(ui::Notification what, ui::NotifyData& data) {
    switch (what) {
        case ui::Notification::SelectionChanged:
            OnTypeSelected(Item(kTypeList).Selection());
            return true;
        case ui::Notification::DoubleClicked:
            PressIfEnabled(kNext);
            return true;
        case ui::Notification::LabelEdited:
            // A refused name answers false, and the type keeps its old one.
            return RenameType(data.index, data.text);
        case ui::Notification::ContextMenu:
            ShowTypeMenu(data);
            return true;
        default:
            return false;
    }
}

bool NewCrosswordWizard::OnPathListNotify(PVWPathList& list, int controlId, ui::Notification what) {
    switch (what) {
        case ui::Notification::SelectionChanged:
            list.UpdateButtons(controlId);
            return true;
        case ui::Notification::DoubleClicked:
            list.OnListDoubleClick(controlId);
            return true;
        case ui::Notification::FocusGained:
            list.SelectCaretItem(controlId);
            return true;
        default:
            // An answer of false lets OnNotify try its later tests and in the end the base class.
            return false;
    }
}

void NewCrosswordWizard::OnButtonClicked(int id) {
    if (id >= kFirstSizeButton && id < kFirstSizeButton + kSizeButtonCount) {
        SelectSize(id);
    } else if (id >= kFirstPatternButton && id < kFirstPatternButton + kPatternCount) {
        working_.Pattern = id - kFirstPatternButton;
        // Remakes the preview of a custom grid with the new pattern, by way of
        // FirstIncompletePage.
        ShowPage(page_);
    } else if (id == kStockRadio || id == kCustomRadio) {
        working_.StockGrid = id == kStockRadio ? 1 : 0;
        // Reads the chosen template again or clears it away for the custom grid, and swaps the two
        // groups of controls through ShowPage.
        SelectTemplate();
    } else if (id == kInteractiveFilling) {
        working_.StartManual = Item(id).Check() == ui::Checked ? 1 : 0;
    } else if (id == kUseKillFile) {
        // Ticking the box asks for a file at once. If that is cancelled with no file set, the path
        // stays empty and ShowKillFile takes the tick away again; unticking forgets the path.
        if (Item(id).Check() == ui::Checked)
            ChooseKillFile();
        else
            working_.KillFile.clear();
        ShowKillFile();
    }
}

bool NewCrosswordWizard::OnNotify(int controlId, ui::Notification what, ui::NotifyData& data) {
    if (controlId == kTypeList) return OnTypeListNotify(what, data);
    if (controlId == P::kSelected || controlId == P::kOther)
        if (OnPathListNotify(dictionaries_, controlId, what)) return true;
    if (controlId == P::kSelected + kClueListOffset || controlId == P::kOther + kClueListOffset)
        if (OnPathListNotify(clueDatabases_, controlId, what)) return true;
    const bool sizeOrPattern = (controlId >= kFirstSizeButton && controlId < kFirstSizeButton + kSizeButtonCount) ||
                               (controlId >= kFirstPatternButton && controlId < kFirstPatternButton + kPatternCount);
    if (what == ui::Notification::DoubleClicked && (sizeOrPattern || controlId == kTemplateList)) {
        PressIfEnabled(kNext);
        return true;
    }
    if (what == ui::Notification::DoubleClicked && controlId == F::kTemplates) {
        PressIfEnabled(ui::IdOk);
        return true;
    }
    if (what == ui::Notification::SelectionChanged && controlId == kTemplateList) {
        SelectTemplate();
        return true;
    }
    if (what == ui::Notification::SelectionChanged && controlId == F::kTemplates) {
        layouts_.OnSelectionChanged();
        return true;
    }
    // HasItem comes first, as the notification may carry an id that is not among the dialog's
    // items.
    if (what == ui::Notification::Clicked && HasItem(controlId) &&
        (Item(controlId).Kind() == ui::ControlKind::CheckBox ||
         Item(controlId).Kind() == ui::ControlKind::RadioButton)) {
        OnButtonClicked(controlId);
        return true;
    }
    return PropertiesViewWindows::OnNotify(controlId, what, data);
}

void NewCrosswordWizard::OnEditChanged(PVWControl& control, int id) {
    if (id == kColumns || id == kRows) {
        // FirstIncompletePage reads the boxes, so the working copy, the preview and the buttons
        // all follow each change of the number.
        ShowPage(page_);
        ShowSizeButtons();
        return;
    }
    if (id == P::kClueDays || id == P::kAnswerDays) {
        const std::pair<int, int> days = dictionaries_.GetQuarantineDays();
        working_.QuarantineDays0 = days.first;
        working_.QuarantineDays1 = days.second;
        // Shared by the whole program and changed while the wizard is still open, which is why
        // Destroy has to undo it when the wizard is not ended with OK.
        KZDictionaryList::QuarantineDays = days;
        return;
    }
    PropertiesViewWindows::OnEditChanged(control, id);
}

void NewCrosswordWizard::OnPathListChanged(int kinds, const std::string& spec) {
    // The dictionary list reports its combined kinds, which equal neither single kind tested here,
    // and so falls through to DictionaryKind.
    const int kind = kinds == kClueDatabaseFiles     ? NewCrosswordContext::ClueDatabaseKind
                     : kinds == kLayoutTemplateFiles ? NewCrosswordContext::LayoutKind
                                                     : NewCrosswordContext::DictionaryKind;
    working_.names[static_cast<std::size_t>(kind)] = spec;
    ShowPage(page_);
}

// Each page has its own help topic, numbered on from the dialog's id.
void NewCrosswordWizard::ShowHelp() { ShowHelpTopic(kDialogId + page_); }

void NewCrosswordWizard::Browse(int id) {
    const auto* browse = std::find_if(std::begin(kFolderBrowses), std::end(kFolderBrowses),
                                      [id](const FolderBrowse& each) { return each.id == id; });
    std::string& folder = working_.folders[static_cast<std::size_t>(browse->kind)];
    // The folder dialog works on a copy, so cancelling leaves the working copy's folder as it was.
    std::string chosen = folder;
    if (!BrowseForFolder(this, browse->title, chosen)) return;
    folder = chosen;
    switch (browse->kind) {
        case NewCrosswordContext::TemplateKind:
            RefreshTemplateList();
            break;
        case NewCrosswordContext::LayoutKind:
            layouts_.SetFolder(folder, nullptr);
            break;
        case NewCrosswordContext::DictionaryKind:
            dictionaries_.SetFolder(folder);
            break;
        default:
            clueDatabases_.SetFolder(folder);
            break;
    }
}

void NewCrosswordWizard::ChooseKillFile() {
    ui::FileRequest request;
    request.title = "Kill File Selection";
    request.filter = "Text File (*.txt)|*.txt|All Files|*.*";
    request.defaultExtension = "txt";
    if (!working_.KillFile.empty())
        request.path = working_.KillFile;
    else
        request.folder = DocumentsFolder();
    if (ui::ChooseFile(this, ui::FileDialogKind::Open, request)) working_.KillFile = request.path;
    ShowKillFile();
}

// There is no separate flag for using a kill file: an empty path means none, and the box just
// mirrors that.
void NewCrosswordWizard::ShowKillFile() {
    killFile_.SetText(working_.KillFile);
    Item(kUseKillFile).SetCheck(working_.KillFile.empty() ? ui::Unchecked : ui::Checked);
}

// Without creation the existing files are tried read-only; with it the missing ones are made as
// empty clue databases.
bool NewCrosswordWizard::ClueDatabaseCheck(bool create) const {
    const std::string& spec = working_.names[NewCrosswordContext::ClueDatabaseKind];
    if (spec.empty()) return true;
    KZDatabaseList list;
    list.SetDatabases(spec, !create);
    for (int n = 0; n < list.Count(); ++n) {
        // Skips the files that the mode is not about. With create a file that exists compares true
        // with true and is passed over; without it a missing file compares false with false, so
        // absence alone never fails the read-only check.
        if (platform::FileExists(list.GetPath(n)) == create) continue;
        std::string error;
        // The first failure ends the check, and databases after it are not tried. The error text
        // goes no further than here.
        if (!list.Open(n, "Clue database for puzzle type " + working_.name, error)) return false;
    }
    return true;
}

bool NewCrosswordWizard::CanClose() {
    // A database that cannot be made shows its trouble where it is next opened.
    ClueDatabaseCheck(true);
    return true;
}

void NewCrosswordWizard::Destroy(int id) {
    // Without OK the days changed in the wizard must not stay in force for the rest of the run.
    if (id != ui::IdOk) KZDictionaryList::QuarantineDays = savedQuarantineDays_;
    // Stored however the wizard is closed, and read from the box before the base class takes the
    // window down.
    puzzletypes::WriteOpenWizardSetting(Item(kOpenWizard).Check() == ui::Checked ? 1 : 0);
    PropertiesViewWindows::Destroy(id);
}

// ---- The type list's commands ----

int NewCrosswordWizard::CurrentTypeIndex() const {
    const auto found =
        std::find(typeNumbers_.begin(), typeNumbers_.end(), puzzletypes::PuzzleTypeIndexFromKey(working_));
    return found == typeNumbers_.end() ? -1 : static_cast<int>(found - typeNumbers_.begin());
}

// The first gap in the type numbers, else the number after the last.
int NewCrosswordWizard::CloneNumber() const {
    int number = 0;
    // Relies on the numbers being in ascending order. Numbers 0, 1, 2, 4 give 3, because row 3
    // holds 4; numbers 0, 1, 2 also give 3, the end of the list.
    while (number < static_cast<int>(typeNumbers_.size()) && typeNumbers_[static_cast<std::size_t>(number)] == number)
        ++number;
    return number;
}

bool NewCrosswordWizard::IsTypeCommandEnabled(int id) const {
    const int p = CurrentTypeIndex();
    const int count = static_cast<int>(typeNumbers_.size());
    switch (id) {
        case kClone:
            // A type numbered beyond the list's range could never be listed again.
            return p >= 0 && CloneNumber() < kMaxTypes;
        case kDelete:
            // Rows can be compared with the count of built-in types because those always fill the
            // first rows.
            return p >= kBuiltInTypes;
        case kPromote:
            // The first type after the built-in ones cannot move up, since it would change places
            // with a built-in one.
            return p > kBuiltInTypes;
        case kDemote:
            return p >= kBuiltInTypes && p < count - 1;
        default:
            return false;
    }
}

void NewCrosswordWizard::EditPuzzleTypes(int id) {
    // Tested again here because OnCommand passes the command on without looking at its state.
    if (!IsTypeCommandEnabled(id)) return;
    const int p = CurrentTypeIndex();
    switch (id) {
        case kClone:
            CloneType(p);
            break;
        case kDelete:
            DeleteType(p);
            break;
        default:
            ExchangeTypes(p, id == kPromote ? p - 1 : p + 1);
            break;
    }
}

void NewCrosswordWizard::ShowTypeItem(int index, const NewCrosswordContext& type) {
    ui::Control list = Item(kTypeList);
    if (index >= list.ItemCount())
        list.AddItem(type.name);
    else
        list.SetItemText(index, type.name);
    // The class icons follow one another from kFirstClassIcon in the order of the puzzle classes.
    list.SetItemImage(index, kFirstClassIcon + type.PuzzleClass);
}

void NewCrosswordWizard::CloneType(int position) {
    const int number = CloneNumber();
    NewCrosswordContext copy;
    // Copies the type as it is stored, so options changed in the wizard but not saved do not go
    // into the clone.
    if (!puzzletypes::LoadPuzzleType(copy, typeNumbers_[static_cast<std::size_t>(position)])) return;
    // The copy must be given its new key before it is saved, or saving would overwrite the type it
    // came from.
    puzzletypes::PuzzleTypeKey(SettingsRootKey, copy, number);
    copy.name = "Copy of " + copy.name;
    puzzletypes::SaveContext(copy, 5);
    // The number serves as the row too: every row before the first gap holds its own number, so
    // inserting there keeps the list and typeNumbers_ in ascending order. The selection stays with
    // the type that was cloned.
    Item(kTypeList).InsertItem(number, copy.name);
    Item(kTypeList).SetItemImage(number, kFirstClassIcon + copy.PuzzleClass);
    typeNumbers_.insert(typeNumbers_.begin() + number, number);
}

void NewCrosswordWizard::DeleteType(int position) {
    // Deletes by the working copy's key, which belongs to this position because EditPuzzleTypes
    // took the position from the working copy. If that fails, the list stays as it is.
    if (!puzzletypes::DeleteContextKey(working_)) return;
    Item(kTypeList).DeleteItem(position);
    typeNumbers_.erase(typeNumbers_.begin() + position);
    // The type that moved up into the row is chosen, or the new last one: deleting row 4 of five
    // leaves four rows, and min(4, 3) picks row 3. The built-in types keep the list from becoming
    // empty.
    const int next = std::min(position, static_cast<int>(typeNumbers_.size()) - 1);
    Item(kTypeList).SetSelection(next);
    // The working copy still holds the deleted type until this loads the next one.
    OnTypeSelected(next);
}

// The two registry keys exchange their contents; the numbers stay with the positions.
void NewCrosswordWizard::ExchangeTypes(int position, int neighbour) {
    const int first = typeNumbers_[static_cast<std::size_t>(position)];
    const int second = typeNumbers_[static_cast<std::size_t>(neighbour)];
    NewCrosswordContext moving;
    NewCrosswordContext other;
    // Both types are loaded before either is written, so a failure here leaves the stored types
    // untouched.
    if (!puzzletypes::LoadPuzzleType(moving, first) || !puzzletypes::LoadPuzzleType(other, second)) return;
    // Each type gets the other's key before the saves. With numbers 3 and 5, the type stored under
    // 3 ends up under 5 and the other way round, while typeNumbers_ keeps its order.
    puzzletypes::PuzzleTypeKey(SettingsRootKey, moving, second);
    puzzletypes::PuzzleTypeKey(SettingsRootKey, other, first);
    puzzletypes::SaveContext(moving, 5);
    puzzletypes::SaveContext(other, 5);
    ShowTypeItem(position, other);
    ShowTypeItem(neighbour, moving);
    Item(kTypeList).SetSelection(neighbour);
    // The working copy still carries the old key, so this loads the moved type from its new one;
    // options not saved before the move are replaced by the stored ones.
    OnTypeSelected(neighbour);
}

bool NewCrosswordWizard::RenameType(int index, const std::string& name) {
    if (name.empty() || index < 0 || index >= static_cast<int>(typeNumbers_.size())) return false;
    // Makes the edited row the working type first, so the name goes to the right key even if
    // another type was being worked on.
    OnTypeSelected(index);
    working_.name = name;
    // The new name is stored at once, without waiting for the defaults to be saved.
    puzzletypes::SaveContextName(working_);
    UpdateCaption();
    return true;
}

void NewCrosswordWizard::ShowTypeMenu(const ui::NotifyData& data) {
    ui::Point at = data.point;
    const int current = CurrentTypeIndex();
    // For an index of 1 or a point off the screen the menu opens at the lower left corner of the
    // current type's row, provided that there is a current type.
    if ((data.index == 1 || IsOffScreen(at)) && current >= 0) {
        const ui::Rect item = Item(kTypeList).ItemRect(current);
        at = Item(kTypeList).ClientToScreen(ui::Point{item.left, item.bottom});
    }
    ui::Menu menu({{"&Clone", kClone}, {"&Demote", kDemote}, {"&Promote", kPromote}, {"D&elete", kDelete}});
    menu.Track(*this, at);
}
