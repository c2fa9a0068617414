#pragma once
// The Clue Workshop tool window: for the answer in its answer box it lists, on two pages of one
// list, the clues the crossword's clue databases hold for that answer and the wordplay the
// Wordplay Wizard finds, and copies a row into the current light or hands an earlier clue to the
// clue maintainer or to a new instance of this program.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "clues/KZDatabaseList.h"
#include "dictionary/KZDictionaryList.h"
#include "gridedit/WordplayViewListWindow.h"
#include "gridedit/WorkshopAppearance.h"
#include "propview/PVWButtons.h"
#include "propview/PVWListWindow.h"
#include "propview/TabbyPropertiesViewWindows.h"
#include "wordplay/ReferenceTable.h"
#include "wordplay/WordplayFinder.h"
#include "wordplay/WorkshopColumns.h"

class Grid;
class GridViewWindows;
class Light;
class TableViewWindows;

class WordplayViewWindows : public TabbyPropertiesViewWindows {
public:
    enum : int {
        kDialogId = 8490,
        kAnswerLabel = 7180,
        kAnswer = 7190,
        kStart = 4280,
        kList = 8510,
        kSetup = 10420,
    };
    // A cell's text starts this many pixels after the cell's left edge (the first cell's excepted).
    static constexpr int kCellTextInset = 6;
    // The window's commands.
    enum : int {
        kCopyToClipboard = 12530,
        kCutAnswer = 7620,
        kPasteAnswer = 7610,
        kSelectAll = 12540,
        kCopyToLight = 14680,
        kCopyToBoth = 8540,
        kCopyToClue = 8520,
        kCopyToExplanation = 8530,
        kIndicators = 12340,
        kLookup = 12350,
        kLookupInNewWindow = 13020,
        kOpenCrossword = 14310,
        kClueMaintainer = 14320,
        kPrint = 10380,
        kPrintPreview = 10390,
    };
    // The column commands of the list's header menu.
    enum : int {
        kAscendingSort = 7990,
        kDescendingSort = 8000,
        kPromote = 8010,
        kDemote = 8020,
        kRemoveColumn = 14280,
        kAddColumnFirst = 14290,
        kAddColumnLast = 14298,
    };
    static constexpr int kAnswerLimit = 32;
    static constexpr const char* kDefaultDictionary = "Dictionaries/Core English.kzd";

    // grid: the crossword the view shows; clueMaintainer: the clue maintainer program to start.
    WordplayViewWindows(ui::Window* parent, GridViewWindows* view, Grid* grid, std::string clueMaintainer);
    ~WordplayViewWindows() override;

    // The light the copy commands write into (none clears it); with start, its answer is worked on.
    void SetLight(ui::Window* returnWindow, Light* light, bool start);
    void Populate(const std::string& answer);
    int FindEarlierClues(const std::string& answer);
    void LoadAbbreviations();
    // Runs the options dialog; after OK the window takes its values (the rows are not searched again).
    void Setup();
    // What Save as defaults writes, under the window's settings name.
    void SaveMaxPieces(int maxPieces);
    void SaveDictionary(const std::string& spec);
    void SaveAppearance(const WorkshopAppearance& appearance);
    bool IsCommandEnabled(int id) const;
    const WorkshopAppearance& Appearance() const { return appearance_; }
    const WorkshopColumns& Columns(int page) const { return columns_[page == kEarlierCluesPage ? 0 : 1]; }
    // The header column the header menu's commands work on, -1 for none.
    int HitColumn() const { return hitColumn_; }
    // Tests draw and measure with fixed metrics.
    void SetTextMeasure(const gdi::TextMeasure* measure) { list_.SetTextMeasure(measure); }
    const WordplayViewListWindow& List() const { return list_; }

    // The list's rows: drawn by the window, pieces chosen and tips shown by the mouse.
    void DrawRow(gdi::DeviceContext& dc, const gdi::OwnerDrawList::RowState& state);
    bool HitTestPiece(int row, int x, WordplayRowContext& context) const;
    void UpdatePieceFromMouse(ui::Point point);
    void UpdateTooltip(ui::Point point);

    int ShownPage() const { return shownPage_; }
    const WordplayRows& Wordplay() const { return wordplay_; }
    const std::vector<KZDatabaseList::ClueRow>& EarlierClues() const { return clues_; }
    const AnswerHistory& History() const { return history_; }
    const WordplayFinderInput& FinderInput() const { return finder_; }
    // The selected piece of the selected wordplay row.
    const WordplayRowContext& Piece() const { return piece_; }
    // The reference table window n once it was opened, else null.
    TableViewWindows* TableWindow(int n) const { return tables_.at(std::size_t(n)).get(); }
    void ShowTable(int n, const std::string& filter);
    // F5 and F6 among the reference tables: F5 with a target gives the target the focus; F5 alone
    // brings up the topmost table, or the second time hands the focus back to the main window; F6
    // puts the topmost table under the others and brings up the next.
    void CycleFocus(int key, ui::Window* target);
    // The text of a cell of a page; empty outside the page's rows and shown columns.
    std::string CellText(int page, int row, int position) const;
    // What copying and printing take of a row: the wordplay with deleted letters bracketed, or
    // the earlier clue as plain text.
    std::string RowText(int row) const;

    void ShowView() override;
    void OnTabChanged() override;
    void EnableControls(bool enable) override;
    int GetSortState(int column) override;
    std::string GetColumnTitle(int column) override;
    void OnClicked(PVWControl& control, int id) override;
    bool OnNotify(int controlId, ui::Notification what, ui::NotifyData& data) override;
    bool OnCommand(int id) override;
    void OnCommandState(ui::CommandState& state) override;
    bool PreProcessKey(int key, unsigned keyState) override;
    bool OnCtrlEnter(int id) override;
    // The word the lookups act on: the answer box's (its selection, when it has one) while it has
    // the focus, else the selected row's piece when that is a word or an abbreviation.
    std::string GetLookupWord() override;

protected:
    void SetupWindow() override;
    void Destroy(int id) override;
    void LayoutControls() override;

private:
    std::vector<TableViewWindows*> ShownTables();
    void RaiseTable(TableViewWindows& table);
    int RowCount(int page) const;
    int SelectedRow() const;
    void RefreshRows(int select);
    std::string EmptyListText() const;
    void BuildColumns();
    void SaveColumnWidths(int page);
    // A column's width before the user sets one: room for its title and for the texts it typically
    // shows in the result font.
    int DefaultColumnWidth(int position) const;
    void FitColumnsToRows();
    std::vector<std::string> TypicalTexts(int position) const;
    void SortRows();
    // Sorts the page shown and selects the row that had the focus where it went.
    void SortRowsKeepingFocus();
    // The key a row keeps through a sort: its wordplay without brackets or its clue as stored.
    std::string SortKey(int row) const;
    void CopyToLight(int command);
    void CopyToClipboard();
    void SelectAllRows();
    // The page shown has rows and there is a printer.
    bool CanPrint() const;
    // The rows of the page shown through the print dialog, or in the preview: the selected ones
    // from the start when at least two are selected.
    void PrintRows(bool preview);
    // Each row of the page shown as it prints: its text as copying gives it.
    std::vector<std::string> PrintedRows() const;
    void ShowListMenu(ui::Point screen, bool keyboard);
    std::vector<ui::MenuTemplate> HeaderMenu() const;
    // The selected piece names its table and its lookups in the row menu.
    void AdaptPieceMenu(ui::Menu& menu) const;
    void OnColumnClick(int position);
    void OnColumnCommand(int id);
    void ApplyAppearance();
    void ReadAppearance();
    // The first piece of the single selected wordplay row becomes the piece; step moves it.
    void SelectPiece(int step);
    void OpenIndicators();
    std::string AnswerLookupWord() const;
    std::string ListLookupWord() const;
    std::string LookupWordNow() const;
    // A dictionary lookup of the word, in a new window for Lookup in New Window; none for no word.
    void Lookup(int command, const std::string& word);
    WorkshopColumns& EditColumns(int page) { return columns_[page == kEarlierCluesPage ? 0 : 1]; }
    void DrawRuns(gdi::DeviceContext& dc, int row, const ui::Rect& cell, ui::Colour text, ui::Colour back,
                  int& underlineFrom, int& underlineTo);

    GridViewWindows* view_;
    Grid* grid_;
    std::string clueMaintainer_;
    std::vector<KZDatabaseList::ClueRow> clues_;
    std::string searchedAnswer_;  // the answer the earlier clues were last searched for
    WordplayRows wordplay_;
    ui::Window* returnWindow_ = nullptr;
    std::vector<TableViewWindows*> raisedTables_;  // the reference tables brought up, topmost first
    bool f5GoesToTables_ = true;
    Light* light_ = nullptr;
    int shownPage_ = 2;  // no page built yet
    bool firstPopulation_ = true;
    bool populating_ = false;  // a search and its rows are being made
    WorkshopAppearance appearance_;
    int hitColumn_ = -1;
    int savedRow_ = -1;
    KZDictionaryList::Handle dictionaries_;
    WordplayFinderInput finder_;
    WorkshopColumns columns_[2];
    AnswerHistory history_;
    WordplayRowContext piece_;
    // The piece the mouse last chose and its row, which the list may select only afterwards.
    WordplayRowContext mousePiece_;
    int mousePieceRow_ = -1;
    std::array<std::unique_ptr<TableViewWindows>, kIndicatorTableCount> tables_;
    PVWPushButton startButton_;
    PVWPushButton setupButton_;
    PVWListWindow header_;
    WordplayViewListWindow list_;
};
