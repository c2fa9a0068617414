#pragma once
#include <string>
#include <vector>

#include "dictionary/Definition.h"
#include "platform/ui/TreeView.h"
#include "propview/PVWRichEdit.h"
#include "propview/PropertiesViewWindows.h"
#include "wordsearch/DefinitionDisplay.h"
#include "wordsearchwindows/DefinitionViewHost.h"

class KZDictionaryList;

// What the view asks of the frame around it: the caption, the status text and closing.
class DefinitionFrameSite {
public:
    virtual ~DefinitionFrameSite() = default;
    virtual void SetCaptionWord(const std::string& word) = 0;
    virtual void SetStatusMessage(const std::string& text) = 0;
    virtual void CloseFrame() = 0;
};

class DefinitionViewWindows;

// The view's read-only text: Backspace steps back through the history, and the popup menu and a
// double click are the view's.
class DefinitionRichEdit : public PVWRichEdit {
public:
    static constexpr int kId = 9230;
    explicit DefinitionRichEdit(DefinitionViewWindows* view);

protected:
    bool KeyDown(int key) override;

private:
    DefinitionViewWindows* view_;
};

// The definitions a lookup found: a tree of dictionaries and headwords beside the text of the
// selected definition with the looked-up word highlighted, a history of the words shown with Back
// and Forward, stepping through the definitions and the word search's results, and lookups of the
// words of the text. It is always the client of a definition frame.
class DefinitionViewWindows : public PropertiesViewWindows {
public:
    enum : int {
        kDialogId = 12560,
        kMenuId = 12930,
        kTopLine = 13880,
        kTree = 13860,
        kText = DefinitionRichEdit::kId,
        kPreviousDefinition = 13900,
        kNextDefinition = 13890,
        kPreviousResult = 12740,
        kNextResult = 12730,
        kBack = 12650,
        kForward = 12660,
        kFirstHistoryEntry = DefinitionHistory::kFirstGoToCommand,
        kLookup = 7490,
        kLookupInNewWindow = 12640,
        kCopy = 7500,
        kSelectAll = 7510,
    };
    // The tree's pictures: a closed and an open book for a dictionary, a page and a page selected.
    enum TreeImage : int { ClosedBook, OpenBook, Page, SelectedPage };
    // A word at the caret longer than this counts as none.
    static constexpr std::size_t kLongestLookupWord = 50;

    DefinitionViewWindows(ui::Window* frame, DefinitionFrameSite* site, DefinitionViewHost* host);

    // Shows a lookup's definitions (at least one) for the word. preferredPath names the dictionary
    // whose definitions are preferred for the entry shown first; keySuffix follows the word in the
    // key that chooses it.
    void ShowDefinitions(const std::vector<Definition>& definitions, const std::string& word,
                         const std::string* preferredPath, const std::string* keySuffix);
    // Shows the current definition again in the profile's present fonts and colour.
    void ShowCurrentDefinition();

    std::string GetLookupWord() override;
    void ShowRichEditMenu(PVWRichEdit& edit, const ui::Point* screen) override;
    void LayoutControls() override;

    bool OnCommand(int id) override;
    void OnCommandState(ui::CommandState& state) override;
    bool OnNotify(int controlId, ui::Notification what, ui::NotifyData& data) override;
    bool PreProcessKey(int key, unsigned keyState) override;

    // The user double-clicked the text at a screen point; true when the view took it.
    bool OnRichEditDoubleClick(PVWRichEdit& edit, ui::Point client, unsigned keyState) override;

    const DefinitionHistory& History() const { return history_; }
    const std::vector<Definition>& Definitions() const { return definitions_; }
    int CurrentDefinition() const { return current_; }
    ui::TreeView Tree() const { return ui::TreeView(Item(kTree)); }
    ui::RichEdit DefinitionText() const { return text_.Edit(); }
    // The splitter between the tree and the text, dragged with the left button.
    void OnMouseDown(ui::Point client, unsigned keyState) override;
    void OnMouseMove(ui::Point client, bool leftDown) override;
    void OnMouseUp(ui::Point client, unsigned keyState) override;
    bool IsOnSplitter(ui::Point client) const;

protected:
    void SetupWindow() override;
    void Destroy(int id) override;

private:
    bool IsCommandEnabled(int id);
    void FillTree(const std::string* preferredPath, const std::string* keySuffix);
    void ShowSelected();
    void ShowDescription();
    void DropTrailingLineBreaks();
    void ResetText();
    void HighlightWord();
    void StepHistory(int position);
    void StepDefinition(int step);
    void LookupFromText(int command, const ui::Point* screen);
    // The list and index of the definition's dictionary: the grid's list first, then the profile's.
    bool FindDictionaryOf(const Definition& definition, KZDictionaryList*& list, int& index) const;
    void UpdateGroupImage(ui::TreeView::Item item);
    void MoveSplitter(int x);
    void EndSplitterDrag();
    ui::TextFormat ProfileFormat(const FontRecord& font) const;

    DefinitionFrameSite* site_;
    DefinitionViewHost* host_;
    DefinitionRichEdit text_;
    DefinitionHistory history_;
    std::vector<Definition> definitions_;
    int current_ = -1;
    bool filling_ = false;
    bool dragging_ = false;
};

// The view's template, resource 12560.
ui::DialogTemplate DefinitionViewTemplate();
