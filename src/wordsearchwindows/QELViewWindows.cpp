/*
 * Connects the user's input, the search model and the result panes. Pattern and length edits go
 * into search_, which checks or runs them and calls back with states, counts and progress; a run
 * pumps messages, so clicks can arrive while it is under way. RebuildGroups makes a label and a
 * list for each dictionary, indexed like the search's own panes, and search_.activePane says which
 * one is current. SetupWindow must run before panes are laid out, since it measures the gaps and
 * heights they use. Menu and key commands pass through IsCommandEnabled before they touch results
 * or lights.
 */
#include "wordsearchwindows/QELViewWindows.h"

// The Word Search tool window: the pattern box and its history, the panes and their splitters, and
// the turning of the search's states into captions and enabling and of the user's commands into
// commits, copies, printouts and saved files. The search itself runs in the model below.

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "persist/FileUtilities.h"
#include "persist/Persist.h"
#include "platform/Files.h"
#include "platform/ReplacementFile.h"
#include "platform/StringTable.h"
#include "platform/SystemQueries.h"
#include "platform/print/Printer.h"
#include "platform/ui/Application.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/TemplateRegistration.h"
#include "propview/QELDictionaryPropertiesWindows.h"
#include "wordsearch/QELPaneLayout.h"
#include "wordsearchwindows/PrintPreviewWindowQEL.h"
#include "wordsearchwindows/QELLightPattern.h"
#include "wordsearchwindows/QELPrintout.h"
#include "wordsearchwindows/QELPropertiesViewWindows.h"
#include "wordsearchwindows/QELResults.h"

namespace {

// The reason given to RebuildGroups decides how much is redone: BuildPanes makes the pane windows
// anew, FitPanes keeps them but works out their starts again, and MoveSplitter only places them at
// the starts a drag has already set.
enum PaneLayout { BuildPanes = 0, FitPanes = 5, MoveSplitter = 6 };

// In pixels, unlike the dialog units below: it is added after the font height has been converted.
constexpr int LabelPadding = 4;
constexpr int TemplateHeight = 245;  // the template's client and its frame's bottom, in dialog units
constexpr int FrameBottom = 223;
constexpr int LabelFontUnits = 8;  // the label font's height in dialog units
// SearchStateChanged indexes this by the state's value, so the captions must stay in the order of
// the states below QELClosing.
constexpr const char* SearchCaptions[] = {"Word &Search", "Word &Search", "&Stop", "Re&sume"};
constexpr const char* InvalidatedTitle = "Dictionary Invalidated";
constexpr const char* InvalidatedText = "\nis no longer a valid QEL&Lorivane Dictionary File";
constexpr const char* SaveTitle = "Save Results";
// The order of the types must match QELSaveFilter, whose values 1 and 2 are used as the dialog's
// filter index.
constexpr const char* SaveFilter = "Text Document (TXT)|*.txt|QEL&Lorivane Dictionary (KZD)|*.kzd";
constexpr const char* ReplaceText = " already exists.\nDo you want to replace it?";
constexpr const char* SaveErrorText = "Results couldn't be saved";
constexpr const char* SaveErrorTitle = "Text File Save Error";
constexpr const char* NoRoomText =
    "No line of results fits between the top and bottom margins of the page, so nothing was printed.\n"
    "Make the margins or the printing font smaller.";
constexpr const char* NoRoomTitle = "Print Results";
constexpr const char* PreviewSettingsName = "QELPrintPreview";
// The print settings' values and the margin names in the order left, top, right, bottom.
constexpr const char* MarginUnitsValue = "PrintingMarginUnits";
// The index here is also the index into printMargins_, for reading and for writing.
constexpr const char* MarginValues[] = {"PrintingLeftMargin", "PrintingTopMargin", "PrintingRightMargin",
                                        "PrintingBottomMargin"};
// One inch in each of the two margin units, used as the default margin: 1000 thousandths of an
// inch, or 2540 hundredths of a millimetre, which is 25.4 mm.
constexpr int OneInchThousandths = 1000;
constexpr int OneInchHundredthsOfMillimetre = 2540;

// The tips of the pattern's and the lengths' controls, by control id.
const platform::StringEntry kTips[] = {
    {QELViewWindows::kPattern, "Type the pattern to search for, or choose one searched before from the list"},
    {QELViewWindows::kSearch, "Click on this button to start, stop and resume searching"},
    {QELViewWindows::kLongestSpin, "Click on the arrows to change the longest length of word that will be shown"},
    {QELViewWindows::kShortestSpin, "Click on the arrows to change the shortest length of word that will be shown"},
    {QELViewWindows::kLongest, "The longest length of word that will be shown"},
    {QELViewWindows::kShortest, "The shortest length of word that will be shown"},
    {QELViewWindows::kProgress, "This progress bar also shows the range of lengths that will be shown"},
};

ui::DialogTemplate WordSearchTemplate() {
    using ui::ControlKind;
    using ui::Rect;
    using W = QELViewWindows;
    // The kProgress static only reserves a place: SetupWindow and OnSize lay the real progress bar
    // over its bounds, and GroupArea starts the panes below it. The spins name their edit as
    // buddy, so the arrows write straight into the boxes that TakeLengths reads.
    return ui::DialogTemplate{
        W::kDialogId,
        "Word Search",
        Rect{0, 0, 166, TemplateHeight},
        {},
        true,
        {
            {ControlKind::GroupBox, W::kFrame, "", Rect{3, 3, 163, FrameBottom}},
            {ControlKind::Static, W::kPatternLabel, "P&attern:", Rect{9, 11, 39, 21}},
            {ControlKind::ComboBox, W::kPattern, "", Rect{40, 9, 89, 80}},
            {ControlKind::PushButton, W::kSearch, "Word &Search", Rect{91, 9, 159, 23}, ui::StyleDefault},
            {ControlKind::Static, W::kMessage, "", Rect{9, 28, 159, 38}},
            {ControlKind::Static, W::kShortestLabel, "Sho&rtest:", Rect{9, 43, 40, 53}},
            {ControlKind::Edit, W::kShortest, "", Rect{41, 41, 63, 53}, ui::StyleNumber},
            {ControlKind::UpDown, W::kShortestSpin, "", Rect{63, 41, 73, 53}, ui::StyleSetBuddyInt, W::kShortest},
            {ControlKind::Static, W::kLongestLabel, "&Longest:", Rect{94, 43, 125, 53}},
            {ControlKind::Edit, W::kLongest, "", Rect{126, 41, 148, 53}, ui::StyleNumber},
            {ControlKind::UpDown, W::kLongestSpin, "", Rect{148, 41, 158, 53}, ui::StyleSetBuddyInt, W::kLongest},
            {ControlKind::Static, W::kProgress, "", Rect{9, 56, 159, 72}},
            {ControlKind::PushButton, W::kSetup, "Set&up...", Rect{7, 227, 55, 241}},
            {ControlKind::PushButton, ui::IdCancel, "&Close", Rect{59, 227, 107, 241}},
            {ControlKind::PushButton, kHelpButtonId, "&Help", Rect{111, 227, 159, 241}},
        },
        ui::TitleBar::MinMaxBoxes};
}

const ui::TemplateRegistration kWordSearchTemplateRegistration(WordSearchTemplate);

ui::AcceleratorTable WordSearchAccelerators() {
    using W = QELViewWindows;
    // Plain Enter is left out on purpose of this table, because OnKeyDown commits with it only
    // when a commit is possible and otherwise leaves the key to the base class.
    ui::AcceleratorTable table = {
        {'W', ui::ControlHeld, W::kCommitAndClose},
        {'S', ui::ControlHeld, W::kSaveResults},
        {ui::KeyReturn, ui::ControlHeld, W::kLookup},
        {ui::KeyReturn, ui::ControlHeld | ui::ShiftHeld, W::kLookupInNewWindow},
        {ui::KeyReturn, ui::ControlHeld | ui::AltHeld, kDefaultExternalLookupCommand},
        {'C', ui::ControlHeld, W::kCopy},
        {'A', ui::ControlHeld, W::kSelectAll},
        {'P', ui::ControlHeld, W::kPrint},
    };
    // Each pane's label has its number as its mnemonic: Alt and the digit go to the pane's list.
    for (int pane = 0; pane < W::kMaxPaneIds; ++pane)
        table.push_back({'1' + pane, ui::AltHeld, W::kFirstLabelId + pane});
    return table;
}

std::vector<ui::MenuTemplate> ListMenu(bool selection) {
    using W = QELViewWindows;
    // With nothing selected, only commands on the whole pane are offered. ShowLabelMenu asks for
    // this form too, whatever is selected. An empty entry is a separator.
    if (!selection) return {{"P&roperties", W::kProperties}, {}, {"Save Results &As...\tCtrl+S", W::kSaveResults}};
    // The External Lookup submenu holds just a separator and its Setup entry here; ShowListMenu
    // has the grid view fill in the lookups before the menu is shown.
    return {{"C&ommit\tEnter", W::kCommit},
            {"Co&mmit and Close\tCtrl+W", W::kCommitAndClose},
            {},
            {"&Lookup...\tCtrl+Enter", W::kLookup},
            {"Lookup in &New Window...\tShift+Ctrl+Enter", W::kLookupInNewWindow},
            {"&External Lookup", 0, {{}, {"&Setup...", W::kLookupSetup}}},
            {},
            {"&Setup...", W::kLookupSetup},
            {},
            {"&Copy\tCtrl+C", W::kCopy},
            {"&Select All\tCtrl+A", W::kSelectAll},
            {},
            {"&Print...\tCtrl+P", W::kPrint},
            {"Print Pre&view...", W::kPrintPreview}};
}

}  // namespace

QELViewWindows::QELViewWindows(ui::Window* parent, PropertyViewHost* host, QELViewProfileWindows& profile,
                               QELViewServices services)
    : PropertiesViewWindows("QEL", parent, host, WordSearchTemplate(), true, true),
      profile_(profile),
      services_(std::move(services)),
      search_(profile, *this),
      searchButton_(this, kSearch),
      setupButton_(this, kSetup),
      shortest_(this, kShortest, 3),
      longest_(this, kLongest, 3),
      shortestSpin_(this, kShortestSpin),
      longestSpin_(this, kLongestSpin) {
    SetAccelerators(WordSearchAccelerators());
}

// The pane windows were given references to this window and to lists inside search_, so they are
// destroyed here while the members still exist.
QELViewWindows::~QELViewWindows() { DeleteGroups(); }

// Restores the stored lengths and margins, then takes the measurements that the pane layout
// depends on. GroupArea, PaneEnd and PlacePane all use gap_, bottomMargin_ or labelHeight_, so no
// pane can be placed properly before this has run.
void QELViewWindows::SetupWindow() {
    PropertiesViewWindows::SetupWindow();
    const Persist settings(GridView()->RegistryRoot(), Persist::kRead);
    settings.ReadDword("PaneOrientation", paneOrientation_);
    // The variables start at the widest range, so a setting that has not been stored leaves that
    // end of the range open.
    int shortest = QELSearch::MinLength;
    int longest = QELSearch::MaxLength;
    settings.ReadDword("RangeShortest", shortest);
    settings.ReadDword("RangeLongest", longest);
    search_.SetShortest(shortest);
    // Setting one length pulls the other along, so a stored longest below the shortest would drag
    // the shortest down. Raising it first prevents that: a stored 8 and 5 become 8 and 8.
    search_.SetLongest(std::max(longest, search_.shortest));
    shortest_.SetInt(search_.shortest);
    longest_.SetInt(search_.longest);
    for (int id : {kShortestSpin, kLongestSpin}) {
        Item(id).SetRange(QELSearch::MinLength, QELSearch::MaxLength);
    }
    Item(kShortestSpin).SetPosition(search_.shortest);
    Item(kLongestSpin).SetPosition(search_.longest);
    // Despite its name this prints nothing; it loads the margin unit and the four margins.
    PrintSettings();
    ApplyPatternFont();
    const ui::Rect longestBox = Item(kLongest).Bounds();
    const ui::Rect progress = Item(kProgress).Bounds();
    // The space between the length boxes and the progress bar, 3 dialog units in the template,
    // becomes the spacing of the whole pane area and the width of the splitters. At least one
    // pixel is kept, since a zero gap would leave a splitter with nothing to grab.
    gap_ = std::max(progress.top - longestBox.bottom, 1);
    progress_ = std::make_unique<QELProgressBar>(this);
    progress_->SetFont(Item(kPatternLabel).Font());
    progress_->Move(Item(kProgress).Bounds());
    progress_->Show();
    // Measured on the template, since the window may already stand at its restored size.
    bottomMargin_ = DialogUnitsToPixelsY(TemplateHeight - FrameBottom) + gap_;
    // Eight dialog units in pixels plus the padding; PlacePane takes this strip off the top of
    // each pane for its label.
    labelHeight_ = DialogUnitsToPixelsY(LabelFontUnits) + LabelPadding;
}

void QELViewWindows::ShowView() {
    PropertiesViewWindows::ShowView();
    // The tips come and go with the window: a hidden tool window shows none.
    for (const platform::StringEntry& tip : kTips)
        if (tip.id != kProgress) AddToolTip(tip.id);
    // The bar lies over the kProgress static, so the tip has to belong to the bar itself to be
    // seen, which is why the loop skips that id.
    if (progress_) progress_->SetToolTip(LoadResourceString(kProgress));
    Item(kPattern).SetFocus();
}

std::string QELViewWindows::LoadResourceString(int id) {
    // The tips defined here take precedence; any other id goes to the base class.
    if (const char* text = platform::FindString(kTips, id)) return text;
    return PropertiesViewWindows::LoadResourceString(id);
}

void QELViewWindows::Destroy(int id) {
    // A run still in progress is paused rather than ended, so its results remain and it can be
    // resumed when the window is shown again. A search in the closing state is left as it is,
    // which matters when RunLeft calls this.
    if (search_.State() == QELSearching) search_.SetSearchState(QELPaused);
    PropertiesViewWindows::Destroy(id);
}

bool QELViewWindows::CanClose() {
    // Read before the state changes, because afterwards the search would no longer count as
    // running. A running search makes this answer false: the run has to unwind first, RunLeft then
    // takes the window down, and a later attempt finds nothing running and succeeds.
    const bool running = search_.State() == QELSearching;
    // Entering the closing state saves the print settings and discards the Options window, so a
    // second attempt must not enter it again.
    if (search_.State() != QELClosing) search_.SetSearchState(QELClosing);
    return !running;
}

void QELViewWindows::LayoutControls() {
    const ui::Rect client = ClientRect();
    // Each pair gives the horizontal behaviour first and the vertical one second: the Search
    // button follows the right edge at a fixed height, while Set up stays left and follows the
    // bottom. Controls not listed, such as the shortest length and its label, keep their place.
    const std::pair<int, std::pair<AnchorMode, AnchorMode>> anchors[] = {
        {kFrame, {Stretch, Stretch}},       {kPattern, {Stretch, Fixed}},        {kSearch, {FarEdge, Fixed}},
        {kMessage, {Stretch, Fixed}},       {kLongestLabel, {FarEdge, Fixed}},   {kLongest, {FarEdge, Fixed}},
        {kLongestSpin, {FarEdge, Fixed}},   {kProgress, {Stretch, Fixed}},       {kSetup, {Fixed, FarEdge}},
        {ui::IdCancel, {FarEdge, FarEdge}}, {kHelpButtonId, {FarEdge, FarEdge}},
    };
    for (const auto& [id, modes] : anchors)
        AddMoveableControl(std::make_unique<MoveableControl>(client, Item(id), modes.first, modes.second));
}

std::string QELViewWindows::PatternText() const { return search_.pattern; }

// ---- Lights and panes ----

void QELViewWindows::SetLights(const std::vector<Light*>* lights, bool run) {
    // Only the pointer is kept, and a later commit writes through it, so the caller's vector must
    // stay alive until SetLights is called again with another vector or with null.
    lights_ = lights;
    // The panes must match the current dictionaries before the pattern is checked, as a rebuild
    // discards the results and validates once more by itself.
    FollowDictionaries();
    const QELLightPattern made = MakeLightPattern(lights ? *lights : std::vector<Light*>{});
    SetText(made.caption);
    // Without lights the caption still changes, but the pattern in the box stays and is only
    // checked again.
    if (!lights || lights->empty()) {
        Revalidate();
        return;
    }
    search_.pattern = made.pattern;
    Item(kPattern).SetText(made.pattern);
    Item(kPattern).SelectAll();
    Revalidate();
    // Only a pattern that validation found ready is started, so an invalid one leaves its message
    // on show and starts nothing.
    if (!run || search_.State() != QELReady) return;
    search_.Search();
    // Search returns once the run has stopped or finished, so the list can be looked at directly.
    // Selecting the first result and focusing its list is what the commit command requires, so
    // Enter can commit at once.
    if (PaneCount() > 0 && PaneList(0).List().GetCount() > 0) {
        PaneList(0).List().SelectFirst({});
        PaneList(0).SetFocus();
    }
}

void QELViewWindows::RefreshPropertyDialogs() {
    if (properties_) properties_->Refresh();
}

void QELViewWindows::FollowDictionaries() {
    KZDictionaryList* list = services_.dictionaries();
    const std::string spec = list ? list->Spec() : std::string();
    // The count is compared as well as the spec because RebuildGroups does nothing before the
    // window is created, though the spec is already noted by then. The next call finds the same
    // spec but no panes, and builds them. When both agree nothing is rebuilt and the results
    // survive.
    if (spec == dictionarySpec_ && PaneCount() == (list ? list->Count() : 0)) return;
    dictionarySpec_ = spec;
    RebuildGroups(BuildPanes);
}

// The label, list and start of a pane share its index, but splitters_ has no entry for the first
// pane, so the splitter before pane i is at i - 1. All four are emptied together to keep them in
// step.
void QELViewWindows::DeleteGroups() {
    splitters_.clear();
    lists_.clear();
    labels_.clear();
    paneStarts_.clear();
}

ui::Rect QELViewWindows::GroupArea() const {
    const ui::Rect client = ClientRect();
    const ui::Rect progress = Item(kProgress).Bounds();
    // The right margin mirrors the left one: a bar starting at 9 in a client 300 wide gives an
    // area from 9 to 291. As bottomMargin_ already includes one gap, the area ends two gaps above
    // the frame's bottom edge.
    return {progress.left, progress.bottom + gap_, client.right - progress.left, client.bottom - gap_ - bottomMargin_};
}

// Each orientation and number of panes has its own stored division, such as "PanesV3" or
// "PanesH2", so extents saved for three panes are not applied to two.
std::string QELViewWindows::PanesValueName(int count) const {
    char name[32];
    std::snprintf(name, sizeof name, "Panes%c%d", Across() ? 'V' : 'H', count);
    return name;
}

// Lays out all panes, and makes them first when the reason is BuildPanes. Starts are worked out
// before placing, fonts and active marks are applied afterwards, and validation comes last, when
// the lists and labels it may update exist.
void QELViewWindows::RebuildGroups(int reason) {
    if (!IsCreated()) return;
    if (reason == BuildPanes) {
        // The search lets go of the old dictionaries before the windows are destroyed, and gets
        // the new ones before any window is made, because MakePane binds each list window to the
        // list of the search's pane with the same index.
        search_.SetDictionaries(nullptr);
        DeleteGroups();
        search_.activePane = 0;
        search_.SetDictionaries(services_.dictionaries());
    }
    // While building, the window has no panes of its own yet, so the search's count is the one to
    // go by.
    const int n = reason == BuildPanes ? search_.PaneCount() : PaneCount();
    const ui::Rect area = GroupArea();
    const int areaStart = Across() ? area.left : area.top;
    const int areaEnd = Across() ? area.right : area.bottom;
    std::string saved;
    Persist(GridView()->RegistryRoot(), Persist::kRead).ReadString(PanesValueName(n), saved);
    paneStarts_.resize(static_cast<std::size_t>(n));
    // Every start is known before any pane is placed, as a pane ends where the next one starts.
    int start = areaStart;
    // Skipped for MoveSplitter, where DragSplitter has already written the new start; computing it
    // again from the saved division would undo the drag.
    for (int i = 0; i < n && reason != MoveSplitter; ++i) {
        // Each extent includes the gap after the pane, so the total is the area plus one gap. For
        // an area from 0 to 297 with a gap of 3, three equal extents of 100 give starts 0, 100 and
        // 200, and the panes end at 97, 197 and 297.
        paneStarts_[static_cast<std::size_t>(i)] = start;
        // Each pane keeps at least a gap of its own, however the saved extents divide the area.
        start += std::max(QELPaneSize(saved, areaEnd + gap_ - areaStart, n, i), 2 * gap_);
    }
    for (int i = 0; i < n; ++i) {
        if (reason == BuildPanes) MakePane(i);
        PlacePane(i, area, areaEnd);
    }
    ApplyResultFonts();
    for (int i = 0; i < n; ++i) PaneLabel(i).SetActive(i == search_.activePane, false);
    // A new set of dictionaries can change whether the pattern is searchable, while a resize or a
    // drag cannot.
    if (reason == BuildPanes) Revalidate();
}

// Gives an offset from the first id, not an id. The label and the list of a pane add the same
// offset to their own bases.
int QELViewWindows::NextFreeId() const {
    for (int k = 0; k < kMaxPaneIds; ++k) {
        const auto uses = [k](const std::unique_ptr<MatchListWindows>& list) { return list->Id() == kFirstListId + k; };
        if (std::none_of(lists_.begin(), lists_.end(), uses)) return k;
    }
    // Past the ninth pane the first ids serve again.
    return 0;
}

void QELViewWindows::MakePane(int i) {
    // Taken once, before the list is added, so that label and list get the same offset.
    const int id = NextFreeId();
    labels_.push_back(std::make_unique<MatchListLabelWindows>(this, *this, kFirstLabelId + id));
    // Appending puts the pane at index i only if panes are made in ascending order from 0 into
    // empty vectors, as RebuildGroups does.
    lists_.push_back(std::make_unique<MatchListWindows>(this, *this, search_.Pane(i).list, kFirstListId + id));
    if (i > 0) splitters_.push_back(std::make_unique<QELSplitter>(this, *this, i));
    PaneLabel(i).SetFont(Item(kPatternLabel).Font());
    PaneLabel(i).SetLabel(i, search_.Dictionaries()->Name(i));
    PaneLabel(i).SetToolTip(search_.Dictionaries()->Description(i));
    PaneLabel(i).Show();
    PaneList(i).Show();
}

int QELViewWindows::PaneEnd(int i, int areaEnd) const {
    // A pane stops one gap short of the next start, leaving room for the splitter. The last one
    // behaves as if another pane started a gap past the area, so it ends exactly at areaEnd.
    return (i + 1 < static_cast<int>(paneStarts_.size()) ? paneStarts_[static_cast<std::size_t>(i) + 1]
                                                         : areaEnd + gap_) -
           gap_;
}

void QELViewWindows::PlacePane(int i, const ui::Rect& area, int areaEnd) {
    const int start = paneStarts_[static_cast<std::size_t>(i)];
    const int end = PaneEnd(i, areaEnd);
    const ui::Rect pane =
        Across() ? ui::Rect{start, area.top, end, area.bottom} : ui::Rect{area.left, start, area.right, end};
    const int labelBottom = pane.top + labelHeight_;
    PaneLabel(i).Move({pane.left, pane.top, pane.right, labelBottom});
    PaneList(i).Move({pane.left, labelBottom, pane.right, pane.bottom});
    if (i == 0) return;
    QELSplitter& splitter = *splitters_.at(static_cast<std::size_t>(i) - 1);
    // The splitter fills the gap just before its pane, which is why the first pane has none.
    splitter.Move(Across() ? ui::Rect{start - gap_, area.top, start, area.bottom}
                           : ui::Rect{area.left, start - gap_, area.right, start});
    splitter.Show();
}

// A splitter dragged to a new start: it moves while both neighbours keep ten gaps.
void QELViewWindows::DragSplitter(int pane, int coordinate) {
    if (pane <= 0 || pane >= PaneCount()) return;
    const ui::Rect area = GroupArea();
    const int areaEnd = Across() ? area.right : area.bottom;
    // The mouse should stay in the middle of the bar, and the pane starts where the bar ends. With
    // a gap of 6, a mouse at 100 gives a start of 103 and a bar from 97 to 103.
    const int e = coordinate + gap_ / 2;
    int& start = paneStarts_[static_cast<std::size_t>(pane)];
    if (e == start) return;
    // After the last pane comes the same imaginary start that PaneEnd uses, so its extent is
    // measured like the others, gap included.
    const int next = pane + 1 < PaneCount() ? paneStarts_[static_cast<std::size_t>(pane) + 1] : areaEnd + gap_;
    const int previous = paneStarts_[static_cast<std::size_t>(pane) - 1];
    // Only the neighbour that would shrink is checked, so a pane already below the minimum, as
    // after the window was made small, can still be enlarged.
    if (e > start && next - e < kMinPaneGaps * gap_) return;
    if (e < start && e - previous < kMinPaneGaps * gap_) return;
    // start is a reference into paneStarts_, so this alone records the drag; the rebuild then only
    // moves the windows.
    start = e;
    RebuildGroups(MoveSplitter);
}

void QELViewWindows::SavePanes() {
    if (paneStarts_.empty()) return;
    const ui::Rect area = GroupArea();
    // Unlike elsewhere, areaEnd here includes the extra gap, so that the extents add up to the
    // total passed with them. Starts 0, 100 and 200 in an area ending at 297 with a gap of 3 give
    // three extents of 100 and a total of 300.
    const int areaEnd = (Across() ? area.right : area.bottom) + gap_;
    std::vector<int> extents;
    for (int i = 0; i < PaneCount(); ++i) extents.push_back(PaneEnd(i, areaEnd - gap_) + gap_ - paneStarts_[i]);
    Persist settings(GridView()->RegistryRoot(), Persist::kWrite);
    settings.WriteString(PanesValueName(PaneCount()), QELPanesText(areaEnd - paneStarts_.front(), extents));
}

void QELViewWindows::ApplyPatternFont() {
    if (!IsCreated()) return;
    Item(kPattern).SetFont(profile_.fontPattern.font);
    Item(kPattern).SetTextColour(profile_.fontPattern.textColour);
    const ui::Rect pattern = Item(kPattern).Bounds();
    const ui::Rect search = Item(kSearch).Bounds();
    // The font determines the height of the pattern box, and the Search button beside it is made
    // equally high, so the box must have its font before its bounds are read.
    Item(kSearch).SetBounds({search.left, search.top, search.right, search.top + pattern.Height()});
}

QELPropertiesViewWindows& QELViewWindows::Properties() {
    // Created at the first request and kept until the search closes. The callbacks hold this
    // window's address, which stays valid for them because the window owns the dialog.
    if (!properties_) {
        QELPropertiesViewWindows::Owner owner{
            [this] { Revalidate(); }, [this] { ApplyPatternFont(); }, [this] { ApplyResultFonts(); },
            [this](ui::Window* over, const std::string& spec) { return services_.chooseDictionaries(over, spec); },
            [this] {
                if (services_.refreshDefinitions) services_.refreshDefinitions();
            }};
        properties_ = std::make_unique<QELPropertiesViewWindows>(this, GridView(), profile_, std::move(owner));
    }
    return *properties_;
}

void QELViewWindows::ShowProperties() {
    Properties().ShowView();
    // The dialog may be opened while a search is running; later changes of state reach it through
    // SearchStateChanged.
    properties_->EnableControls(search_.State() != QELSearching);
}

void QELViewWindows::ApplyResultFonts() {
    for (auto& list : lists_) {
        list->SetFonts(profile_.fontOutput.font, profile_.fontOutputAnnotation.font, profile_.fontOutput.textColour,
                       profile_.fontOutputAnnotation.textColour);
        list->Invalidate();
    }
}

void QELViewWindows::OnSize(ui::Size client) {
    // The base class moves the anchored controls first; the progress bar and the pane area are
    // then derived from where the kProgress static has ended up.
    PropertiesViewWindows::OnSize(client);
    if (progress_) progress_->Move(Item(kProgress).Bounds());
    // The starts come from the saved division again, not from the previous pixels, so panes
    // squeezed in a small window regain their proportions when it grows.
    RebuildGroups(FitPanes);
}

// ---- The search's host ----

void QELViewWindows::PumpMessages() { ui::PumpWaitingMessages(); }

// The grid, the layout and the other tool windows would change the selection, and with it this
// window's pattern and caption, under the run; they wait until it leaves.
void QELViewWindows::RunEntered() {
    ShowPatternHistory();
    // Disabling the main window passes through the windows it owns, this one too, which drops the
    // focus: the Search button takes it afterwards.
    EnableOtherWindows(false);
    Item(kSearch).SetFocus();
}

// A new run has put its pattern at the head of the history, which the pattern box lists.
void QELViewWindows::ShowPatternHistory() {
    ui::Control box = Item(kPattern);
    const std::vector<std::string>& history = search_.history;
    // Running the pattern already at the top of the list again adds no second copy.
    if (history.empty() || (box.ItemCount() > 0 && box.ItemText(0) == history.front())) return;
    box.InsertItem(0, history.front());
}

void QELViewWindows::RunLeft() {
    // The focus goes back to the pattern only if it is still on the Search button, so a user who
    // has moved to a result list during the run stays there.
    if (Item(kSearch).HasFocus()) Item(kPattern).SetFocus();
    EnableOtherWindows(true);
    // The program asked to close while the run went on: the window goes, and the next attempt closes.
    if (search_.State() == QELClosing) Destroy(ui::IdOk);
}

void QELViewWindows::RefreshCounts(int pane) {
    // RebuildGroups gives the search its dictionaries before the pane windows are made, so a pane
    // of the search may not have its window yet.
    if (pane < 0 || pane >= PaneCount()) return;
    PaneLabel(pane).SetCount(PaneList(pane).List().GetCount());
    PaneList(pane).EndBatch(true);
}

void QELViewWindows::ReportInvalidDictionary(const std::string& path) {
    ui::MessageBox(this, path + InvalidatedText, InvalidatedTitle, ui::IconExclamation);
}

void QELViewWindows::EnableForSearchState(int state) {
    // Idle means there is nothing to search, so the button is off. During a run it is the one
    // control of the search left on, as it is needed to stop it; the pattern, lengths and setup
    // are locked so the run's terms cannot change under it.
    searchButton_.Item().Enable(state != QELIdle);
    const bool editable = state != QELSearching;
    for (int id : {kPattern, kShortest, kShortestSpin, kLongest, kLongestSpin, kSetup}) Item(id).Enable(editable);
}

// Unlocked after a fill, the search's own state decides again what may be used.
void QELViewWindows::EnableControls(bool enable) {
    PropertiesViewWindows::EnableControls(enable);
    if (enable) EnableForSearchState(search_.State());
}

void QELViewWindows::SearchStateChanged(int state) {
    // The range check also guards the caption table, which has no entry for the closing state.
    if (state >= QELIdle && state < QELClosing) {
        searchButton_.Item().SetText(SearchCaptions[state]);
        EnableForSearchState(state);
        if (properties_) properties_->EnableControls(state != QELSearching);
    }
    if (state == QELClosing) SavePrintSettings();
    if (state == QELClosing && properties_) {
        // The history has to be stored while the dialog still exists, so this comes before the
        // reset.
        properties_->StoreDictionaryHistory(true);
        properties_.reset();
    }
    SetMessage(search_.Message());
    if (state == QELIdle && progress_) {
        progress_->Scale().Clear();
        progress_->Refresh();
    }
    // Ready shows the lengths the active pane's search would walk, paused those of the run it holds.
    if (state == QELReady && progress_ && search_.activePane < search_.PaneCount()) {
        int from = 0, to = 0, step = 0;
        // LengthPlan fills in the range and direction of walking the lengths; the zeros passed to
        // Start mean that nothing has been read yet.
        search_.LengthPlan(search_.activePane, from, to, step);
        progress_->Scale().Start(search_.Dictionaries(), search_.activePane, from, to, step, 0, 0);
        progress_->Refresh();
    }
    if (state == QELPaused && search_.activePane < search_.PaneCount()) ProgressStart(search_.activePane, 0, 0);
    if (state == QELReady) {
        // Results may have been dropped on the way to ready, so every label's count is brought up
        // to date.
        for (int i = 0; i < PaneCount(); ++i) RefreshCounts(i);
    }
}

void QELViewWindows::ProgressStart(int pane, int length, std::int64_t read) {
    if (!progress_ || pane < 0 || pane >= search_.PaneCount()) return;
    const QELPane& group = search_.Pane(pane);
    // Takes the lengths stored in the pane for its run, not the ones in the boxes, which can be
    // edited while the run is paused.
    progress_->Scale().Start(search_.Dictionaries(), pane, group.from, group.to, group.step, length, read);
    progress_->Refresh();
}

void QELViewWindows::ProgressUpdate(std::int64_t read) {
    if (progress_) progress_->Update(read);
}

void QELViewWindows::SetMessage(const std::string& text) {
    if (!IsCreated()) return;
    // The message is no caption: each '&' in it, as of a pattern's operator, shows as it is rather
    // than marking the letter after it.
    std::string shown;
    // A pattern shown as A&B is passed on as A&&B.
    for (const char c : text) shown += c == '&' ? std::string("&&") : std::string(1, c);
    Item(kMessage).SetText(shown);
}

void QELViewWindows::Revalidate() {
    search_.Revalidate();
    SetMessage(search_.Message());
}

// ---- Controls ----

void QELViewWindows::OnClicked(PVWControl& control, int id) {
    if (id == kSearch) {
        // The same call starts, stops or resumes, depending on the state. A click on Stop is
        // handled inside the call that is still running, through PumpMessages.
        search_.Search();
        return;
    }
    if (id == kSetup) {
        ShowProperties();
        return;
    }
    PropertiesViewWindows::OnClicked(control, id);
}

bool QELViewWindows::OnNotify(int controlId, ui::Notification what, ui::NotifyData& data) {
    if (controlId == kPattern && what == ui::Notification::Changed) {
        search_.pattern = Item(kPattern).Text();
        Revalidate();
        return true;
    }
    if (controlId == kPattern && what == ui::Notification::SelectionChanged) {
        // The box also reports the entry that its text already is as the focus leaves it: that is
        // no new pattern, and the results and their message stay.
        const int chosen = Item(kPattern).Selection();
        // A negative index means no entry is chosen.
        if (chosen >= 0 && Item(kPattern).ItemText(chosen) != search_.pattern) {
            search_.pattern = Item(kPattern).ItemText(chosen);
            Revalidate();
        }
        return true;
    }
    return PropertiesViewWindows::OnNotify(controlId, what, data);
}

// Both lengths come from their boxes, the edited one last so that it pulls the other: the check
// while typing so sees what leaving the box settles, and a value typed and taken back pulls the
// other length no further than that box still says.
void QELViewWindows::TakeLengths(int id) {
    // For example, with a longest of 10, typing 12 as the shortest raises the longest to 12.
    // Cutting the 12 back to 1 sets the longest from its box, still 10, before the 1 is applied,
    // so the range becomes 1 to 10.
    if (id == kShortest) {
        search_.SetLongest(longest_.GetInt());
        search_.SetShortest(shortest_.GetInt());
    } else {
        search_.SetShortest(shortest_.GetInt());
        search_.SetLongest(longest_.GetInt());
    }
}

void QELViewWindows::ApplyLength(int id) {
    TakeLengths(id);
    // Values that were pulled along or limited are written back only here, once an edit or a spin
    // is settled. OnEditChanged leaves the boxes alone, as rewriting one would disturb a number
    // half typed.
    if (shortest_.GetInt() != search_.shortest) shortest_.SetInt(search_.shortest);
    if (longest_.GetInt() != search_.longest) longest_.SetInt(search_.longest);
    if (search_.State() != QELSearching) Revalidate();
}

void QELViewWindows::OnEditKillFocus(PVWControl&, int id) {
    if (id == kShortest || id == kLongest) ApplyLength(id);
}

void QELViewWindows::OnEditChanged(PVWControl&, int id) {
    if (id != kShortest && id != kLongest) return;
    TakeLengths(id);
    Revalidate();
}

// The spin has already changed the text of its box, so the box is read as if it had been edited by
// hand.
void QELViewWindows::OnUpDownChanged(int id) { ApplyLength(id == kShortestSpin ? kShortest : kLongest); }

bool QELViewWindows::OnKeyDown(int key, unsigned keyState) {
    // The Control combinations are left to the accelerators, which use Enter for the lookups. When
    // no commit is possible the key keeps its usual meaning in the dialog.
    if (key == ui::KeyReturn && !(keyState & ui::ControlHeld) && IsCommandEnabled(kCommit)) {
        CommitResult(false);
        return true;
    }
    return PropertiesViewWindows::OnKeyDown(key, keyState);
}

bool QELViewWindows::PreProcessKey(int key, unsigned keyState) {
    if (key == ui::KeyF4 || key == ui::KeyF5) {
        // A null window says that the key was pressed in this window, not that another window is
        // handing over the focus.
        CycleFocus(key, nullptr);
        return true;
    }
    return PropertiesViewWindows::PreProcessKey(key, keyState);
}

// The Options window is the one window this one owns, so F6 has nothing to cycle through but
// brings it up; F5 alternates between it and the main window, and F4 is only taken.
void QELViewWindows::CycleFocus(int key, ui::Window* window) {
    // Given a window, the call brings that one to the front and resets the alternation, so the
    // next F5 pressed here leads to the main window.
    if (key == ui::KeyF5 && window != nullptr) {
        f5GoesToOwned_ = false;
        window->BringToTop();
        window->SetFocus();
        return;
    }
    // A dialog that was made but is hidden does not count, so F5 then goes to the main window each
    // time.
    ui::Window* owned = properties_ != nullptr && properties_->IsVisible() ? properties_.get() : nullptr;
    if (owned != nullptr && (key == ui::KeyF6 || (key == ui::KeyF5 && f5GoesToOwned_))) {
        owned->BringToTop();
    } else if (key == ui::KeyF5) {
        // Set on leaving for the main window, so that the following F5 brings up the Options
        // window if it is visible.
        f5GoesToOwned_ = true;
        GridView()->HandleFocusKey(key, Parent());
    }
}

// ---- Panes and their lists ----

void QELViewWindows::OnListFocus(MatchListWindows& list, bool gained) {
    const int pane = static_cast<int>(
        std::find_if(lists_.begin(), lists_.end(), [&](const auto& each) { return each.get() == &list; }) -
        lists_.begin());
    // The search yields an index past the last pane for a list that is not among the panes; the
    // comparisons with PaneCount filter that out.
    if (gained && pane != search_.activePane && pane < PaneCount()) {
        if (search_.activePane < PaneCount()) PaneLabel(search_.activePane).SetActive(false, false);
        search_.activePane = pane;
        // Setting the same state again has the message and the progress lengths shown for the
        // newly active pane. During a run this is left out, since the display belongs to the pane
        // being searched.
        if (search_.State() != QELSearching) search_.SetSearchState(search_.State());
    }
    if (pane < PaneCount()) PaneLabel(pane).SetActive(pane == search_.activePane, gained);
}

void QELViewWindows::OnListDoubleClick(MatchListWindows&) {
    // Commits the entry at the caret, the one the double click landed on, whereas the key and menu
    // commands commit the selected one.
    if (IsCommandEnabled(kCommit)) CommitResult(true);
}

void QELViewWindows::ShowListMenu(MatchListWindows& list, ui::Point screen) {
    ui::Menu menu(ListMenu(list.List().GetSelectedCount() > 0));
    for (int i = 0; i < menu.ItemCount(); ++i)
        if (ui::Menu* lookups = menu.SubMenuAt(i)) GridView()->FillLookupMenu(*lookups);
    menu.Track(*this, screen);
}

// The list's focus makes its pane the active one.
void QELViewWindows::OnLabelPress(int pane) {
    if (pane < PaneCount()) PaneList(pane).SetFocus();
}

// The pane becomes the active one first, as a press on its label gives its list the focus.
void QELViewWindows::OnLabelDoubleClick(int pane) {
    if (pane >= PaneCount()) return;
    PaneList(pane).SetFocus();
    search_.activePane = pane;
    ShowDictionaryProperties();
}

void QELViewWindows::ShowLabelMenu(int pane, ui::Point screen) {
    if (pane >= PaneCount()) return;
    PaneList(pane).SetFocus();
    // The menu's commands act on the active pane, so it is set outright and does not depend on the
    // focus having moved.
    search_.activePane = pane;
    ui::Menu menu(ListMenu(false));
    menu.Track(*this, screen);
}

MatchListWindows* QELViewWindows::FocusedList() const {
    for (const auto& list : lists_)
        if (list->HasFocus()) return list.get();
    return nullptr;
}

bool QELViewWindows::OneSelected() const {
    const MatchListWindows* list = FocusedList();
    return list && list->List().GetSelectedCount() == 1;
}

// ---- Commands ----

bool QELViewWindows::IsCommandEnabled(int id) const {
    // With no panes activePane is still 0, so it is checked against the count before the list is
    // touched.
    const bool hasEntries =
        search_.activePane < PaneCount() && lists_[static_cast<std::size_t>(search_.activePane)]->List().GetCount() > 0;
    switch (id) {
        case kCommit:
        case kCommitAndClose:
            // The focused list is tested here while CommitResult reads the active pane; the two
            // agree because OnListFocus makes a list's pane active when it gains the focus.
            return lights_ && !lights_->empty() && OneSelected();
        case kCopy: {
            // With the focus in the pattern box, copying means its text, and an empty selection
            // has equal ends.
            if (Item(kPattern).HasFocus())
                return Item(kPattern).EditSelection().first != Item(kPattern).EditSelection().second;
            const MatchListWindows* list = FocusedList();
            return list && list->List().GetSelectedCount() > 0;
        }
        case kSelectAll:
            return hasEntries;
        case kPrint:
        case kPrintPreview:
            return hasEntries && services_.printer && services_.printer() != nullptr;
        case kSaveResults:
            // During a run the lists are still growing, so saving waits until it stops or pauses.
            return search_.State() != QELSearching && hasEntries;
        case kProperties:
            return search_.State() != QELSearching && PaneCount() > 0;
        case kLookup:
        case kLookupInNewWindow:
            if (Item(kPattern).HasFocus()) return !Item(kPattern).Text().empty();
            return OneSelected();
        default:
            return false;
    }
}

void QELViewWindows::OnCommandState(ui::CommandState& state) {
    switch (state.id) {
        case kCommit:
        case kCommitAndClose:
        case kLookup:
        case kLookupInNewWindow:
        case kCopy:
        case kSelectAll:
        case kPrint:
        case kPrintPreview:
        case kSaveResults:
        case kProperties:
            state.enabled = IsCommandEnabled(state.id);
            return;
        default:
            // Digits are reserved for the full number of pane ids, but only those with a pane are
            // enabled: with two panes, Alt+3 is off.
            if (state.id >= kFirstLabelId && state.id < kFirstLabelId + kMaxPaneIds) {
                state.enabled = state.id - kFirstLabelId < PaneCount();
                return;
            }
            PropertiesViewWindows::OnCommandState(state);
    }
}

bool QELViewWindows::OnCommand(int id) {
    switch (id) {
        case kCommit:
        case kCommitAndClose:
            // A command that cannot be carried out still counts as handled, so it is not offered
            // to the base class.
            if (!IsCommandEnabled(id)) return true;
            CommitResult(false);
            // The window is closed only after the commit, which still needs the list and its
            // selected entry.
            if (id == kCommitAndClose) Destroy(ui::IdCancel);
            return true;
        case kCopy:
            if (IsCommandEnabled(id)) CopySelection();
            return true;
        case kSelectAll:
            // In the pattern box this selects the text without asking IsCommandEnabled, which
            // looks only at whether the pane has entries.
            if (Item(kPattern).HasFocus()) {
                Item(kPattern).SelectAll();
            } else if (IsCommandEnabled(id)) {
                PaneList(search_.activePane).List().SelectAll();
                PaneList(search_.activePane).Refresh();
            }
            return true;
        case kSaveResults:
            if (IsCommandEnabled(id)) SaveResults();
            return true;
        case kProperties:
            if (IsCommandEnabled(id)) ShowDictionaryProperties();
            return true;
        case kLookup:
        case kLookupInNewWindow:
            if (IsCommandEnabled(id)) LookupResult(this, false, id);
            return true;
        case kPrint:
        case kPrintPreview:
            if (IsCommandEnabled(id)) PrintResults(id == kPrintPreview);
            return true;
        default:
            if (id >= kFirstLabelId && id < kFirstLabelId + PaneCount()) {
                PaneList(id - kFirstLabelId).SetFocus();
                return true;
            }
            return PropertiesViewWindows::OnCommand(id);
    }
}

// Gives the word a lookup should use. In the pattern box that is the selected part or, without a
// selection, the whole pattern; otherwise it is an entry of the active pane. An empty string means
// there is nothing to look up, and LookupResult then does nothing.
std::string QELViewWindows::GetResult(bool caret) {
    if (Item(kPattern).HasFocus()) {
        const std::string pattern = Item(kPattern).Text();
        const auto [start, end] = Item(kPattern).EditSelection();
        return start < end ? pattern.substr(start, end - start) : pattern;
    }
    if (search_.activePane >= PaneCount()) return "";
    const MatchList& list = PaneList(search_.activePane).List();
    // Unless the caret's entry is asked for, exactly one entry must be selected, since several
    // would leave the word ambiguous.
    if (!caret && list.GetSelectedCount() != 1) return "";
    const char* text = nullptr;
    std::int32_t tag = 0;
    const int keyLength = list.GetCurrentEntry(caret, text, tag);
    // Only the first keyLength characters are the word; anything after them in the entry's text is
    // left out of the lookup.
    return keyLength > 0 && text != nullptr ? std::string(text, keyLength) : std::string();
}

void QELViewWindows::LookupResult(ui::Window* owner, bool caret, int command) {
    if (const std::string word = GetResult(caret); !word.empty()) GridView()->LookupWord(owner, command, word);
}

bool QELViewWindows::StepResult(ui::Window* owner, int direction, bool test) {
    const bool down = direction > 0;
    const int paneStep = down ? 1 : -1;
    int key = down ? ui::KeyDown : ui::KeyUp;
    // Starts in the active pane and goes on to its neighbours in the direction of the step until a
    // caret can move. From the last entry of the first pane, a step down fails there and lands on
    // the first entry of the second. With test set, the answer is given without changing the
    // active pane or looking anything up.
    for (int pane = search_.activePane; pane >= 0 && pane < PaneCount(); pane += paneStep) {
        if (PaneList(pane).MoveCaret(key, test)) {
            if (test) return true;
            if (pane != search_.activePane) {
                // The active pane changes here without its list taking the focus, so OnListFocus
                // is not involved and both labels are updated by hand.
                if (search_.activePane < PaneCount()) PaneLabel(search_.activePane).SetActive(false, false);
                search_.activePane = pane;
                PaneLabel(pane).SetActive(true, false);
            }
            LookupResult(owner, false, kLookup);
            return true;
        }
        // The next pane starts from its first entry going down, from its last going up.
        key = down ? ui::KeyHome : ui::KeyEnd;
    }
    return false;
}

void QELViewWindows::CommitResult(bool caret) {
    // Callers must have found kCommit enabled: neither the lights, the active pane nor the entry
    // is checked for absence here.
    MatchList& list = PaneList(search_.activePane).List();
    const char* text = nullptr;
    std::int32_t tag = 0;
    const int keyLength = list.GetCurrentEntry(caret, text, tag);
    // The named call opens the undo step and the one with null closes it, so a word spread over
    // several lights is undone in one go.
    GridView()->CheckpointUndo("Set Light Text");
    ::CommitResult(*lights_, *search_.Dictionaries(), search_.activePane, std::string(text, keyLength));
    GridView()->CheckpointUndo(nullptr);
    GridView()->PropertyChanged();
}

void QELViewWindows::CopySelection() {
    if (Item(kPattern).HasFocus()) {
        const auto [start, end] = Item(kPattern).EditSelection();
        ui::SetClipboardText(
            Item(kPattern).Text().substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start)),
            std::nullopt);
        return;
    }
    const MatchListWindows* list = FocusedList();
    if (list && list->List().GetSelectedCount() > 0) ui::SetClipboardText(CopyText(list->List()), std::nullopt);
}

// The build reads the pane's list, so a paused run, which would extend it, ends first.
void QELViewWindows::SaveAsDictionary() {
    if (search_.State() == QELPaused) search_.SetSearchState(QELReady);
    const int pane = search_.activePane;
    const QELPane& group = search_.Pane(pane);
    // The pattern and lengths passed are those the pane's results were found with, which may
    // differ from what the boxes say now.
    services_.saveAsDictionary(this, group.list, search_.Dictionaries(), pane, saveName_, group.pattern, group.from,
                               group.to);
    // Sets the same state again so that the message and progress are shown afresh after the build.
    search_.SetSearchState(search_.State());
}

void QELViewWindows::ShowDictionaryProperties() {
    if (search_.activePane >= PaneCount()) return;
    QELDictionaryPropertiesWindows dialog(this, GridView(), search_.Dictionaries(), search_.activePane);
    dialog.Execute();
}

void QELViewWindows::SaveResults() {
    // Asks until the user cancels, names a file that does not exist yet or agrees to replace one.
    // Refusing to replace brings the dialog back with the refused name.
    for (;;) {
        ui::FileRequest request;
        request.title = SaveTitle;
        request.filter = SaveFilter;
        request.filterIndex = saveFilter_;
        // The name is offered without its extension, so that choosing the other type also gives
        // the file the other extension.
        request.path = SaveNameWithoutExtension(saveName_);
        request.overwritePrompt = false;  // asked below, with the program's own question
        if (saveName_.empty()) request.folder = DocumentsFolder();
        if (!ui::ChooseFile(this, ui::FileDialogKind::Save, request)) return;
        // The type has to be settled before the extension is added. "words.KZD" typed under the
        // text type is saved as a dictionary with its name unchanged, while "words" under the
        // dictionary type becomes "words.kzd".
        saveFilter_ = SaveFilterOfName(request.path, request.filterIndex);
        saveName_ = SaveNameWithExtension(request.path, saveFilter_);
        // Checked on the completed name: the dialog knows only what was typed and would miss an
        // existing "words.txt" when given "words".
        if (!platform::FileExists(saveName_)) break;
        const unsigned style = ui::ButtonsYesNo | ui::IconExclamation | ui::DefaultButton2;
        if (ui::MessageBox(this, saveName_ + ReplaceText, "Save As", style) == ui::IdYes) break;
    }
    if (saveFilter_ == QELSaveDictionary) {
        SaveAsDictionary();
        return;
    }
    std::string refused;
    if (!SaveResultsText(PaneList(search_.activePane).List(), saveName_, &refused))
        ui::MessageBox(this, FileNotWrittenMessage(saveName_, SaveErrorText, refused), SaveErrorTitle,
                       ui::IconExclamation);
}

// ---- Printing ----

void QELViewWindows::PrintSettings() {
    const Persist settings(GridView()->RegistryRoot(), Persist::kRead);
    int units = 0;
    settings.ReadDword(MarginUnitsValue, units);
    // A missing or unrecognised unit is replaced by the one usual for the user's locale.
    const bool known = units == QELPrintout::kThousandthsOfInch || units == QELPrintout::kHundredthsOfMillimetre;
    if (!known)
        units = platform::LocaleUsesUsUnits() ? QELPrintout::kThousandthsOfInch : QELPrintout::kHundredthsOfMillimetre;
    printMarginUnits_ = units;
    const int inch = units == QELPrintout::kThousandthsOfInch ? OneInchThousandths : OneInchHundredthsOfMillimetre;
    for (std::size_t i = 0; i < printMargins_.size(); ++i) {
        // Set before reading, so a margin that was never stored is one inch in the unit just
        // chosen.
        printMargins_[i] = inch;
        settings.ReadDword(MarginValues[i], printMargins_[i]);
    }
}

// Called when the search enters its closing state, so margins used for printing in this session
// are there for the next one.
void QELViewWindows::SavePrintSettings() {
    Persist settings(GridView()->RegistryRoot(), Persist::kWrite);
    settings.WriteDword(MarginUnitsValue, printMarginUnits_);
    for (std::size_t i = 0; i < printMargins_.size(); ++i) settings.WriteDword(MarginValues[i], printMargins_[i]);
}

void QELViewWindows::Print() {
    if (IsCommandEnabled(kPrint)) PrintResults(false);
}

void QELViewWindows::PrintPreview() {
    if (IsCommandEnabled(kPrintPreview)) PrintResults(true);
}

// A single selected result still prints them all: a click selects one.
void QELViewWindows::PrintResults(bool preview) {
    print::Printer* printer = services_.printer ? services_.printer() : nullptr;
    if (!printer || search_.activePane >= PaneCount()) return;
    QELPrintoutFeeder feeder(PaneList(search_.activePane).List());
    // A reference into the printer's own dialog data, which is also why the flag is cleared
    // explicitly: a selection from an earlier printout would otherwise still be set.
    unsigned& flags = printer->DialogData().flags;
    if (feeder.SelectedCount() >= 2)
        flags |= print::PrintDialogData::kSelection;
    else
        flags &= ~print::PrintDialogData::kSelection;
    // Replaces the unit loaded by PrintSettings; SavePrintSettings later stores this unit with the
    // margins in use.
    printMarginUnits_ = QELPrintout::kThousandthsOfInch;
    if (services_.pageMargins) services_.pageMargins(printMargins_);
    // The printout draws its lines from the feeder, so both are locals that live until printing or
    // the preview has returned.
    QELPrintout printout(search_.Dictionaries()->Name(search_.activePane), printer->DialogData(), feeder,
                         profile_.fontPrinting, printMarginUnits_, printMargins_);
    printout.SetNoRoomReport([this] { ui::MessageBox(this, NoRoomText, NoRoomTitle, ui::IconExclamation); });
    if (!preview) {
        printer->Print(this, printout);
        return;
    }
    // The preview is told of a selection from one entry on, while the flag above needs two.
    PrintPreviewWindowQEL window(PreviewSettingsName, this, GridView(), printer, &printout, feeder.SelectedCount() > 0,
                                 printout.Title(), {PrintPreviewWindowQEL::ResultButtons(printer->DialogData())});
    // Without room for a line the preview would stay blank; the user has been told why.
    if (printout.RowsPerPage() > 0) window.Execute();
}

// ---- Splitters ----

// The mouse along the panes' direction in the window's client pixels: the bar starts a gap before
// its pane.
int QELSplitter::Along(gdi::Point client) const {
    // The mouse position is relative to the bar, so the bar's own start is added. With a pane
    // starting at 103 and a bar 6 wide, a mouse at 2 gives 99, which DragSplitter turns into a new
    // start of 102.
    return owner_.PanesAcross() ? owner_.PaneStart(pane_) - ViewSize().width + client.x
                                : owner_.PaneStart(pane_) - ViewSize().height + client.y;
}

void QELSplitter::OnPaint(gdi::DeviceContext& dc, const gdi::Rect& clip) {
    dc.FillRect(clip, gdi::Brush::Solid(ui::syscolour::ButtonFace));
}

void QELSplitter::OnMouseDown(gdi::MouseButton button, gdi::Point, unsigned) {
    // Pressing any other button during a drag ends it without saving.
    dragging_ = button == gdi::MouseButton::Left;
}

void QELSplitter::OnMouseMove(gdi::Point client, unsigned) {
    SetCursorShape(owner_.PanesAcross() ? gdi::CursorShape::SizeAcross : gdi::CursorShape::SizeDown);
    // The panes follow the mouse as it moves, each step limited by DragSplitter.
    if (dragging_) owner_.DragSplitter(pane_, Along(client));
}

void QELSplitter::OnMouseUp(gdi::MouseButton button, gdi::Point, unsigned) {
    if (button != gdi::MouseButton::Left || !dragging_) return;
    dragging_ = false;
    // The division is stored once, when the left button is released, and not for every step of the
    // drag.
    owner_.SavePanes();
}
