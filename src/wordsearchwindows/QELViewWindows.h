#pragma once
// The Word Search tool window: a pattern box with its history, the Search button that starts,
// stops and resumes a run, the message line, Shortest and Longest, and one result pane per
// dictionary of the current list, a label above a list, with splitters between the panes. The run
// itself is QELSearch's; this window turns its states into captions and enabling, and the user's
// commands into commits, copies and saved files.

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "propview/PVWButtons.h"
#include "propview/PVWEdit.h"
#include "propview/PVWUpDown.h"
#include "propview/PropertiesViewWindows.h"
#include "wordsearch/QELSearch.h"
#include "wordsearchwindows/MatchListWindows.h"
#include "wordsearchwindows/QELProgressBar.h"

class Light;
class QELPropertiesViewWindows;
namespace print {
class Printer;
}
class QELViewWindows;

// The bar between two panes: dragging it moves the start of the pane after it.
class QELSplitter : public gdi::CanvasWindow {
public:
    QELSplitter(ui::Window* parent, QELViewWindows& owner, int pane)
        : gdi::CanvasWindow(parent), owner_(owner), pane_(pane) {}

    void OnPaint(gdi::DeviceContext& dc, const gdi::Rect& clip) override;
    void OnMouseDown(gdi::MouseButton button, gdi::Point client, unsigned keyState) override;
    void OnMouseMove(gdi::Point client, unsigned keyState) override;
    void OnMouseUp(gdi::MouseButton button, gdi::Point client, unsigned keyState) override;

private:
    int Along(gdi::Point client) const;

    QELViewWindows& owner_;
    int pane_;
    bool dragging_ = false;
};

// What the word search window needs of the program around it.
struct QELViewServices {
    // The current dictionary list of the grid view.
    std::function<KZDictionaryList*()> dictionaries;
    // The dictionary list dialog on a spec; the chosen spec, none when cancelled.
    std::function<std::optional<std::string>(ui::Window* owner, const std::string& spec)> chooseDictionaries;
    // Builds a dictionary file of a pane's words (the dictionary save dialog).
    std::function<void(ui::Window* owner, const MatchList& list, KZDictionaryList* dictionaries, int pane,
                       const std::string& path, const std::string& pattern, int shortest, int longest)>
        saveAsDictionary;
    // The program's printer, and the page margins of the document (thousandths of an inch: left,
    // top, right, bottom).
    std::function<print::Printer*()> printer;
    std::function<void(std::array<int, 4>& margins)> pageMargins;
    // The definition windows show their definitions again after the definition fonts or colour changed.
    std::function<void()> refreshDefinitions;
};

class QELViewWindows : public PropertiesViewWindows, public QELSearchHost, public MatchListOwner {
public:
    enum : int {
        kDialogId = 4250,
        kFrame = 9000,
        kPatternLabel = 8860,
        kPattern = 4270,
        kSearch = 4280,
        kMessage = 5660,
        kShortestLabel = 6680,
        kShortest = 4380,
        kShortestSpin = 4360,
        kLongestLabel = 6690,
        kLongest = 4370,
        kLongestSpin = 4350,
        kProgress = 4420,
        kSetup = 4300,
        kFirstLabelId = 6590,
        kFirstListId = 4260,
    };
    // The window's commands.
    enum : int {
        kCommit = 7630,
        kCommitAndClose = 12470,
        kLookup = 7490,
        kLookupInNewWindow = 12640,
        kCopy = 7500,
        kSelectAll = 7510,
        kPrint = 7520,
        kPrintPreview = 7530,
        kSaveResults = 7480,
        kProperties = 7540,
        kLookupSetup = 5140,
    };
    static constexpr int kMaxPaneIds = 9;
    static constexpr int kMinPaneGaps = 10;

    QELViewWindows(ui::Window* parent, PropertyViewHost* host, QELViewProfileWindows& profile,
                   QELViewServices services);
    ~QELViewWindows() override;

    // The lights selected in the grid (none from the layout view); run: opened by its command.
    void SetLights(const std::vector<Light*>* lights, bool run);
    // The panes follow the grid view's current dictionaries: built anew when these are others.
    void FollowDictionaries();
    // The program is closing: a running search is told to close the window at its next poll.
    bool CanClose() override;

    QELSearch& Search() { return search_; }
    int PaneCount() const { return static_cast<int>(lists_.size()); }
    MatchListWindows& PaneList(int i) { return *lists_.at(static_cast<std::size_t>(i)); }
    MatchListLabelWindows& PaneLabel(int i) { return *labels_.at(static_cast<std::size_t>(i)); }
    int ActivePane() const { return search_.activePane; }
    std::string PatternText() const;
    bool IsCommandEnabled(int id) const;
    // A splitter drag: the pane's start follows the mouse; the sizes are saved when it ends.
    void DragSplitter(int pane, int coordinate);
    void SavePanes();
    bool PanesAcross() const { return Across(); }
    int PaneStart(int i) const { return paneStarts_.at(static_cast<std::size_t>(i)); }
    void Revalidate();
    void ApplyPatternFont();
    void ApplyResultFonts();
    // The Word Search Options dialog, made on first use and kept.
    QELPropertiesViewWindows& Properties();
    void ShowProperties();
    // The Word Search Options dialog, when made, shows the pattern settings as they now are: those a
    // document brought with it, too.
    void RefreshPropertyDialogs();
    // F4, F5 and F6 among this window, the windows it owns and the main window; a window given is
    // the one the main window's cycling hands the key over from, for F5 the one to activate.
    void CycleFocus(int key, ui::Window* window);

    // QELSearchHost
    void PumpMessages() override;
    void RunEntered() override;
    void RunLeft() override;
    void RefreshCounts(int pane) override;
    void ReportInvalidDictionary(const std::string& path) override;
    void SearchStateChanged(int state) override;
    void ProgressStart(int pane, int length, std::int64_t read) override;
    void ProgressUpdate(std::int64_t read) override;
    QELProgressBar& ProgressBar() { return *progress_; }

    // MatchListOwner
    void OnListFocus(MatchListWindows& list, bool gained) override;
    void OnListDoubleClick(MatchListWindows& list) override;
    void ShowListMenu(MatchListWindows& list, ui::Point screen) override;
    void OnLabelPress(int pane) override;
    void OnLabelDoubleClick(int pane) override;
    void ShowLabelMenu(int pane, ui::Point screen) override;

    void EnableControls(bool enable) override;
    void OnClicked(PVWControl& control, int id) override;
    void OnEditKillFocus(PVWControl& control, int id) override;
    void OnEditChanged(PVWControl& control, int id) override;
    void OnUpDownChanged(int id) override;
    bool OnNotify(int controlId, ui::Notification what, ui::NotifyData& data) override;
    bool OnCommand(int id) override;
    void OnCommandState(ui::CommandState& state) override;
    bool PreProcessKey(int key, unsigned keyState) override;
    bool OnKeyDown(int key, unsigned keyState) override;
    void OnSize(ui::Size client) override;
    void ShowView() override;
    std::string LoadResourceString(int id) override;

    // The word the lookups act on: the pattern (or its selection) while the pattern box has the
    // focus, else the active pane's caret entry (with caret) or its one selected entry; else empty.
    std::string GetResult(bool caret);
    std::string GetLookupWord() override { return GetResult(false); }
    // Looks the result up with a lookup command; an empty result does nothing.
    void LookupResult(ui::Window* owner, bool caret, int command);
    // Steps the caret to the next (direction > 0) or previous result, across panes, and looks it
    // up; with test only says whether there is one.
    bool StepResult(ui::Window* owner, int direction, bool test);

    // The active pane's results through the print dialog, or in the preview: the selected ones
    // from the start when at least two are selected.
    void Print();
    void PrintPreview();
    // The margins of the last printing (units 4 or 8, then left, top, right, bottom in them):
    // read at set-up, written when the window closes.
    void PrintSettings();
    void SavePrintSettings();
    int PrintMarginUnits() const { return printMarginUnits_; }
    const std::array<int, 4>& PrintMargins() const { return printMargins_; }

protected:
    void SetupWindow() override;
    void Destroy(int id) override;
    void LayoutControls() override;

private:
    void RebuildGroups(int reason);
    void DeleteGroups();
    ui::Rect GroupArea() const;
    int PaneValueStart(int pane) const;
    void SetMessage(const std::string& text);
    // The search button and the pattern's controls as the search's state allows.
    void EnableForSearchState(int state);
    void ShowPatternHistory();
    void TakeLengths(int id);
    void ApplyLength(int id);
    void CommitResult(bool caret);
    void CopySelection();
    void SaveResults();
    void SaveAsDictionary();
    void ShowDictionaryProperties();
    void PrintResults(bool preview);
    MatchListWindows* FocusedList() const;
    bool OneSelected() const;
    std::string PanesValueName(int count) const;
    bool Across() const { return paneOrientation_ != 0; }
    // The smallest pane number whose ids no pane holds yet.
    int NextFreeId() const;
    void MakePane(int i);
    void PlacePane(int i, const ui::Rect& area, int areaEnd);
    int PaneEnd(int i, int areaEnd) const;

    QELViewProfileWindows& profile_;
    QELViewServices services_;
    QELSearch search_;
    const std::vector<Light*>* lights_ = nullptr;
    std::string dictionarySpec_;
    int paneOrientation_ = 0;
    std::vector<std::unique_ptr<MatchListLabelWindows>> labels_;
    std::vector<std::unique_ptr<MatchListWindows>> lists_;
    std::vector<std::unique_ptr<QELSplitter>> splitters_;  // before each pane but the first
    std::vector<int> paneStarts_;
    int gap_ = 0;
    int labelHeight_ = 0;
    int bottomMargin_ = 0;
    std::string saveName_;
    int saveFilter_ = 1;
    int printMarginUnits_ = 4;
    std::array<int, 4> printMargins_{};
    PVWPushButton searchButton_;
    PVWPushButton setupButton_;
    PVWEdit shortest_;
    PVWEdit longest_;
    PVWUpDown shortestSpin_;
    PVWUpDown longestSpin_;
    std::unique_ptr<QELPropertiesViewWindows> properties_;
    // F5 brings up an owned window next, else it goes to the main window.
    bool f5GoesToOwned_ = true;
    std::unique_ptr<QELProgressBar> progress_;
};
