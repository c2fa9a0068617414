/*
 * Turns the definitions of a lookup into a tree and fills the text from the tree item that is
 * selected. A new lookup and a step through the history end the same way: definitions_ and the
 * history's current word are set first, then FillTree builds the tree and shows the chosen entry,
 * then HighlightWord marks the word in that text. Tree items carry an index into definitions_,
 * which ShowSelected copies to current_ for the methods that show text or start a lookup. The
 * caption, the status text and closing go through site_, while searches, profile and focus go
 * through host_; both are borrowed pointers that must outlive their use here.
 */
#include "wordsearchwindows/DefinitionViewWindows.h"

// The definition view: the tree of dictionaries and headwords beside the selected definition's
// text, with the looked-up word highlighted, Back and Forward through the words shown, a splitter
// the user drags, and lookups of words picked from the text.

#include <algorithm>
#include <cstdio>

#include "dictionary/KZDictionaryList.h"
#include "platform/gdi/CanvasWindow.h"
#include "platform/ui/TemplateRegistration.h"
#include "richtext/RichEditTransfer.h"
#include "wordsearch/QELViewProfileWindows.h"

namespace {

using D = DefinitionViewWindows;
using ui::ControlKind;
using ui::Rect;

// Holds the left edge of the text, not the width of the tree: EndSplitterDrag writes it and
// SetupWindow reads it back.
constexpr const char* kSplitterSetting = "SplitterPosition";
// Besides being a command, this id is how ShowRichEditMenu recognises the external lookup submenu,
// so it has to stay the last item there.
constexpr int kExternalLookupSetup = 5140;
// The commands whose items and buttons are greyed by their test; the others always look enabled.
constexpr int kGreyedByTest[] = {D::kCopy, D::kBack, D::kForward, D::kNextResult, D::kPreviousResult};
// The tree's pictures by index, from the desktop's icon theme.
const std::vector<std::string> kTreeImages = {"folder-book", "folder-open", "text-x-generic", "document-edit"};

// ShowRichEditMenu relies on this layout. Go To must stay the first item, because it is fetched by
// position 0, and it ends with a separator so that the history entries appended later stand apart
// from the fixed commands.
std::vector<ui::MenuTemplate> DefinitionMenu() {
    return {
        {"&Go To",
         0,
         {{"&Previous Definition\tShift+Ctrl+Tab", D::kPreviousDefinition},
          {"&Next Definition\tCtrl+Tab", D::kNextDefinition},
          {},
          {"&Previous Result\tAlt+Up Arrow", D::kPreviousResult},
          {"&Next Result\tAlt+Down Arrow", D::kNextResult},
          {},
          {"&Back\tAlt+Left Arrow", D::kBack},
          {"&Forward\tAlt+Right Arrow", D::kForward},
          {}}},
        {},
        {"&Lookup\tCtrl+Enter", D::kLookup},
        {"Lookup in &New Window...\tShift+Ctrl+Enter", D::kLookupInNewWindow},
        {"&External Lookup", 0, {{}, {"&Setup...", kExternalLookupSetup}}},
        {},
        {"&Copy\tCtrl+C", D::kCopy},
        {"&Select All\tCtrl+A", D::kSelectAll},
    };
}

// The key names shown in the menu texts are only text; the keys work through this table, so a
// changed key has to be changed in both places.
ui::AcceleratorTable DefinitionAccelerators() {
    using ui::AltHeld;
    using ui::ControlHeld;
    using ui::ShiftHeld;
    return {
        {ui::KeyTab, ShiftHeld | ControlHeld, D::kPreviousDefinition},
        {ui::KeyTab, ControlHeld, D::kNextDefinition},
        {ui::KeyUp, AltHeld, D::kPreviousResult},
        {ui::KeyDown, AltHeld, D::kNextResult},
        {ui::KeyLeft, AltHeld, D::kBack},
        {ui::KeyRight, AltHeld, D::kForward},
        {ui::KeyReturn, ControlHeld, D::kLookup},
        {ui::KeyReturn, ShiftHeld | ControlHeld, D::kLookupInNewWindow},
        {ui::KeyReturn, ControlHeld | AltHeld, kDefaultExternalLookupCommand},
    };
}

// The format must take exactly two ints. A result longer than 63 characters would be cut off by
// snprintf, but the one format used here needs at most 37 even with two eleven-character numbers.
std::string Numbered(const char* format, int a, int b) {
    char text[64];
    std::snprintf(text, sizeof text, format, a, b);
    return text;
}

// The mark must be the very first five characters, with at least one more after it; a text with a
// leading blank or a bare mark counts as plain text.
bool IsRtf(const std::string& text) { return text.size() >= 6 && text.compare(0, 5, "{\\rtf") == 0; }

}  // namespace

// The gap between the tree's right edge at 104 and the text's left edge at 108 is the splitter. It
// has no control of its own, so closing the gap would leave nothing to drag.
ui::DialogTemplate DefinitionViewTemplate() {
    return ui::DialogTemplate{D::kDialogId,
                              "",
                              Rect{0, 0, 308, 168},
                              {},
                              true,
                              {
                                  {ControlKind::Static, D::kTopLine, "", Rect{0, 0, 308, 1}},
                                  {ControlKind::TreeView, D::kTree, "", Rect{4, 4, 104, 164}},
                                  {ControlKind::RichEdit, D::kText, "", Rect{108, 4, 304, 164}, ui::StyleReadOnly},
                              }};
}

const ui::TemplateRegistration kDefinitionViewTemplateRegistration(DefinitionViewTemplate);

// ---- The text ----

DefinitionRichEdit::DefinitionRichEdit(DefinitionViewWindows* view) : PVWRichEdit(view, kId, true), view_(view) {}

// Backspace counts as handled even when there is nothing to go back to, since the outcome of the
// command is not looked at; other keys are left to the control.
bool DefinitionRichEdit::KeyDown(int key) {
    if (key != ui::KeyBack) return false;
    view_->RunCommand(DefinitionViewWindows::kBack);
    return true;
}

// ---- The view ----

DefinitionViewWindows::DefinitionViewWindows(ui::Window* frame, DefinitionFrameSite* site, DefinitionViewHost* host)
    : PropertiesViewWindows("Definition", frame, host, DefinitionViewTemplate(), true, false),
      site_(site),
      host_(host),
      text_(this) {
    SetAccelerators(DefinitionAccelerators());
}

// Places the splitter where the user last left it. The boxes are moved before the base class sets
// up the window, and the tree gets its pictures after that.
void DefinitionViewWindows::SetupWindow() {
    ui::Control tree = Item(kTree);
    ui::Control text = Item(kText);
    const Rect treeBox = tree.Bounds();
    const Rect textBox = text.Bounds();
    // A stored edge that would squeeze the tree or the text below the least width is brought back.
    const int stored = ReadSettingInt(kSplitterSetting, textBox.left);
    // With nothing stored, the text's own left edge goes in as the stored value.
    const int left = ClampedSplitter(stored, treeBox.left, treeBox.right, textBox.left, textBox.right);
    // Both edges at the splitter move by the same d, which keeps the gap. With the tree ending at
    // 104 and the text starting at 108, an edge of 150 gives d = 42, so the tree ends at 146 and
    // the gap is still 4.
    const int d = left - textBox.left;
    tree.SetBounds(Rect{treeBox.left, treeBox.top, treeBox.right + d, treeBox.bottom});
    text.SetBounds(Rect{left, textBox.top, textBox.right, textBox.bottom});
    PropertiesViewWindows::SetupWindow();
    Tree().SetImages(kTreeImages);
}

// A wider window gives its extra width to the text alone; the tree keeps the width the splitter
// gave it, and both grow in height.
void DefinitionViewWindows::LayoutControls() {
    Anchor(kTopLine, Stretch, Fixed);
    Anchor(kTree, Fixed, Stretch);
    Anchor(kText, Stretch, Stretch);
}

namespace {

// Right and bottom edges are outside, so boxes that touch share no point and the first column
// after the tree already belongs to the splitter.
bool Inside(const Rect& r, ui::Point p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

}  // namespace

// On the splitter: within the smallest rectangle around the tree and the text, on neither.
bool DefinitionViewWindows::IsOnSplitter(ui::Point client) const {
    const Rect tree = Item(kTree).Bounds();
    const Rect text = Item(kText).Bounds();
    const Rect both{std::min(tree.left, text.left), std::min(tree.top, text.top), std::max(tree.right, text.right),
                    std::max(tree.bottom, text.bottom)};
    // With the tree from 4 to 104 and the text from 108 to 304, the columns 104 to 107 pass all
    // three tests, provided the point is also within the common height.
    return Inside(both, client) && !Inside(tree, client) && !Inside(text, client);
}

void DefinitionViewWindows::OnMouseDown(ui::Point client, unsigned) {
    if (IsOnSplitter(client)) dragging_ = true;
}

// Without a drag, a move only sets the cursor. During one, the splitter follows the pointer's x
// even when the pointer has left the narrow gap.
void DefinitionViewWindows::OnMouseMove(ui::Point client, bool leftDown) {
    if (!dragging_) {
        ShowSizingCursor(IsOnSplitter(client));
        return;
    }
    // The button came up where the view did not see it.
    if (!leftDown) {
        // The drag ends at the last place the splitter was moved to; the present point is not
        // used, as the button was already up.
        EndSplitterDrag();
        return;
    }
    MoveSplitter(client.x);
}

// A release that ends no drag must not write the setting.
void DefinitionViewWindows::OnMouseUp(ui::Point, unsigned) {
    if (dragging_) EndSplitterDrag();
}

// The limits are worked out from the present boxes on each move, so no starting point of the drag
// has to be remembered.
void DefinitionViewWindows::MoveSplitter(int x) {
    ui::Control tree = Item(kTree);
    ui::Control text = Item(kText);
    const Rect treeBox = tree.Bounds();
    const Rect textBox = text.Bounds();
    const int left = DraggedSplitter(x, treeBox.left, treeBox.right, textBox.left, textBox.right);
    const int d = left - textBox.left;
    // Moves that leave the edge where it is, such as purely vertical ones, cause no new layout.
    if (d == 0) return;
    tree.SetBounds(Rect{treeBox.left, treeBox.top, treeBox.right + d, treeBox.bottom});
    text.SetBounds(Rect{left, textBox.top, textBox.right, textBox.bottom});
    // The boxes were changed by hand, so the anchors are taken again for the new split.
    ReanchorControls();
}

// The setting is written once per drag, from the edge the text really has, and not on each mouse
// move.
void DefinitionViewWindows::EndSplitterDrag() {
    dragging_ = false;
    WriteSettingInt(kSplitterSetting, Item(kText).Bounds().left);
}

// The view is the client of its frame and does not end alone: a request to end the dialog becomes
// a request to close the frame, and the result code is dropped.
void DefinitionViewWindows::Destroy(int) { site_->CloseFrame(); }

// ---- Showing definitions ----

void DefinitionViewWindows::ShowDefinitions(const std::vector<Definition>& definitions, const std::string& word,
                                            const std::string* preferredPath, const std::string* keySuffix) {
    // The window must exist before FillTree reaches for its controls. The word must be in the
    // history before that too, because FillTree and HighlightWord read it from history_.Current()
    // and not from a parameter.
    if (!IsCreated()) Create();
    definitions_ = definitions;
    history_.Add(word);
    FillTree(preferredPath, keySuffix);
    HighlightWord();
    text_.Item().SetFocus();
}

// Rebuilds the tree from definitions_ and shows the chosen entry. Both pointers may be null: no
// dictionary is then preferred, and the key is the word alone.
void DefinitionViewWindows::FillTree(const std::string* preferredPath, const std::string* keySuffix) {
    const std::string word = history_.Current();
    site_->SetCaptionWord(word);
    // The suffix only helps to choose the entry; the caption keeps the plain word. The word "bank"
    // with the suffix "2" gives the key "bank2".
    const std::string key = keySuffix != nullptr ? word + *keySuffix : word;
    // Supplies the dictionary's name for a definition, or an empty string when neither list holds
    // its path.
    const DefinitionTreePlan plan = PlanDefinitionTree(definitions_, key, preferredPath, [this](const Definition& d) {
        KZDictionaryList* list = nullptr;
        int index = 0;
        return FindDictionaryOf(d, list, index) ? list->Name(index) : std::string();
    });
    ui::TreeView tree = Tree();
    tree.SetRedraw(false);
    // Deleting items can make the tree report a changed selection. The old items' indexes belong
    // to the previous definitions_, so OnNotify must not act on them while this flag is set.
    filling_ = true;
    tree.DeleteAll();
    filling_ = false;
    current_ = 0;
    ui::TreeView::Item group = 0;
    ui::TreeView::Item chosen = 0;
    std::vector<ui::TreeView::Item> groups;
    // A definition goes under the group inserted last, so the plan has to give each dictionary's
    // row before the rows of its definitions.
    for (std::size_t row = 0; row < plan.rows.size(); ++row) {
        const DefinitionTreeRow& r = plan.rows[row];
        ui::TreeView::Item item = 0;
        if (r.group) {
            // The last argument is the index that ShowSelected reads back. A dictionary's row
            // carries one too, that of a definition through which ShowDescription finds the
            // dictionary.
            group = tree.InsertItem(0, r.text, ClosedBook, ClosedBook, r.definition);
            groups.push_back(group);
            item = group;
        } else {
            item = tree.InsertItem(group, r.text, Page, SelectedPage, r.definition);
        }
        if (static_cast<int>(row) == plan.chosenRow) chosen = item;
    }
    // Groups are opened only after all rows are in, because an item without children has nothing
    // to open and UpdateGroupImage would pass over it.
    for (ui::TreeView::Item g : groups) {
        tree.Expand(g, true);
        UpdateGroupImage(g);
    }
    if (chosen != 0) {
        tree.Select(chosen);
        // Called outright so that the text is shown whether or not the tree reports the selection
        // made by code.
        ShowSelected();
        // The top of the tree is brought into view first and the chosen item after redrawing is
        // back on. The list thus starts at its head where possible, and the chosen item has the
        // last say.
        if (!groups.empty()) tree.EnsureVisible(groups.front());
    }
    tree.SetRedraw(true);
    if (chosen != 0) tree.EnsureVisible(chosen);
}

// Items without children are definitions and keep their page pictures. A dictionary gets the same
// picture for both states, so selecting it does not change the book.
void DefinitionViewWindows::UpdateGroupImage(ui::TreeView::Item item) {
    ui::TreeView tree = Tree();
    if (!tree.HasChildren(item)) return;
    const int image = tree.IsExpanded(item) ? OpenBook : ClosedBook;
    tree.SetItemImages(item, image, image);
}

// current_ is set before the branch because both ways of showing read it. Children tell a
// dictionary from a definition; with nothing selected, the text and current_ stay as they were.
void DefinitionViewWindows::ShowSelected() {
    ui::TreeView tree = Tree();
    const ui::TreeView::Item item = tree.Selected();
    if (item == 0) return;
    current_ = static_cast<int>(tree.ItemData(item));
    if (tree.HasChildren(item))
        ShowDescription();
    else
        ShowCurrentDefinition();
}

ui::TextFormat DefinitionViewWindows::ProfileFormat(const FontRecord& font) const {
    return ToTextFormat(FontRecordToCharFormat(font, gdi::CanvasWindow::ScreenPixelsPerInch().height));
}

// The control is emptied before the default font is set, so the text put in next starts from that
// font. The profile is read anew each time, which is how changed fonts and colours reach a
// definition shown again.
void DefinitionViewWindows::ResetText() {
    const QELViewProfileWindows& profile = host_->WordSearchProfile();
    text_.Clear();
    ui::RichEdit edit = DefinitionText();
    edit.SetBackground(profile.definitionBackgroundColour);
    edit.FormatAll(ProfileFormat(profile.definitionDefaultFont), ui::PartAll);
}

void DefinitionViewWindows::ShowCurrentDefinition() {
    const int count = static_cast<int>(definitions_.size());
    // current_ counts from 0 and the message from 1: index 0 among three definitions reads
    // "Definition 1 of 3".
    site_->SetStatusMessage(Numbered("Definition %d of %d", current_ + 1, count));
    if (current_ < 0 || current_ >= count) return;
    const Definition& definition = definitions_[static_cast<std::size_t>(current_)];
    ui::Control item = text_.Item();
    // Redrawing is off while the text is cleared, filled, trimmed and formatted, so the steps in
    // between are not seen; no return may come before it is switched on again.
    item.SetRedraw(false);
    ResetText();
    // RTF can bring fonts of its own, so the profile's default font is handed over with it; plain
    // text relies on the format set by ResetText.
    if (IsRtf(definition.Text)) {
        const CharFormat format = FontRecordToCharFormat(host_->WordSearchProfile().definitionDefaultFont,
                                                         gdi::CanvasWindow::ScreenPixelsPerInch().height);
        text_.SetRtfText(definition.Text, &format);
    } else {
        text_.SetPlainText(definition.Text);
    }
    DropTrailingLineBreaks();
    if (definition.Forms.empty()) {
        // A text that no headword pair names starts with the headword it was found under.
        ui::RichEdit edit = DefinitionText();
        // Replacing an empty selection at 0 inserts the headword before the text.
        edit.SetSelection(0, 0);
        edit.ReplaceSelection(definition.Headword);
        ui::TextFormat marked;
        marked.bold = true;
        marked.underline = true;
        // The mask limits the change to bold and underline, so the font, size and colour from
        // before stay. The headword "bank" is marked from 0 to 4.
        edit.FormatRange(0, static_cast<int>(definition.Headword.size()), marked, ui::PartBold | ui::PartUnderline);
        edit.SetSelection(0, 0);
    }
    item.SetRedraw(true);
}

// The dictionaries keep each text with its last line ended; shown, that end would be an empty last
// line where Ctrl+End leaves the caret on no word, so it is not shown.
void DefinitionViewWindows::DropTrailingLineBreaks() {
    ui::RichEdit edit = DefinitionText();
    // Offsets are counted with one character per line break, hence the removal of carriage returns
    // before positions are handed to the control.
    const std::string text = WithoutCarriageReturns(edit.PlainText());
    const std::size_t kept = text.find_last_not_of('\n');
    // For "abc\n\n" the last other character is at 2, so end is 3 and the range 3 to 5 goes. A
    // text of line breaks alone gives 0 and is emptied; an empty text gives 0 as well and returns
    // at the next test.
    const int end = static_cast<int>(kept == std::string::npos ? 0 : kept + 1);
    if (end == static_cast<int>(text.size())) return;
    edit.SetSelection(end, static_cast<int>(text.size()));
    edit.ReplaceSelectionWithoutUndo("");
    edit.SetSelection(0, 0);
}

// Shows the dictionary's own description in place of a definition. When the index is out of range
// or no list holds the dictionary, it returns before touching the text or the status.
void DefinitionViewWindows::ShowDescription() {
    if (current_ < 0 || current_ >= static_cast<int>(definitions_.size())) return;
    KZDictionaryList* list = nullptr;
    int index = 0;
    if (!FindDictionaryOf(definitions_[static_cast<std::size_t>(current_)], list, index)) return;
    ui::Control item = text_.Item();
    item.SetRedraw(false);
    ResetText();
    text_.SetPlainText(list->Description(index));
    DropTrailingLineBreaks();
    item.SetRedraw(true);
    site_->SetStatusMessage("Description of " + list->Name(index));
}

// The path must match exactly, and the first match wins. list and index are written only on
// success, and the list found still belongs to the host or its profile.
bool DefinitionViewWindows::FindDictionaryOf(const Definition& definition, KZDictionaryList*& list, int& index) const {
    for (KZDictionaryList* candidate :
         {host_->CurrentDictionaryList(), &host_->WordSearchProfile().DefinitionDictionaries()}) {
        if (candidate == nullptr) continue;
        for (int i = 0; i < candidate->Count(); ++i) {
            if (candidate->Path(i) != definition.Path) continue;
            list = candidate;
            index = i;
            return true;
        }
    }
    return false;
}

// Needs the text already in place, so it runs after FillTree. When the word does not occur, the
// caret and the scroll position are left alone; otherwise the caret goes to the start of the first
// hit.
void DefinitionViewWindows::HighlightWord() {
    ui::RichEdit edit = DefinitionText();
    const std::string text = WithoutCarriageReturns(edit.PlainText());
    const auto ranges = WordRanges(text, history_.Current());
    if (ranges.empty()) return;
    const ui::TextFormat highlight = ProfileFormat(host_->WordSearchProfile().definitionHighlightFont);
    for (const auto& [from, to] : ranges) edit.FormatRange(from, to, highlight, ui::PartAll);
    edit.SetSelection(ranges.front().first, ranges.front().first);
    edit.ScrollCaretIntoView();
}

// ---- Stepping ----

void DefinitionViewWindows::StepHistory(int position) {
    // A position the history refuses leaves the tree, the text and definitions_ untouched.
    if (!history_.MoveTo(position)) return;
    // FindDefinitions appends, so without clearing, the former word's definitions would stay in
    // the tree. The history is moved and not added to, as the word is already in it.
    definitions_.clear();
    host_->FindDefinitions(history_.Current(), definitions_);
    FillTree(nullptr, nullptr);
    HighlightWord();
}

// Steps through the tree's items in display order, not through definitions_, so the step follows
// what the user sees in the tree.
void DefinitionViewWindows::StepDefinition(int step) {
    ui::TreeView tree = Tree();
    const std::vector<ui::TreeView::Item> order = tree.DisplayOrder();
    if (order.empty()) return;
    int row = -1;
    for (std::size_t i = 0; i < order.size(); ++i)
        if (order[i] == tree.Selected()) row = static_cast<int>(i);
    // With nothing selected, a forward step counts from -1, just before the first row, and a
    // backward step from the first row.
    if (row < 0) row = step > 0 ? -1 : 0;
    tree.Select(order[static_cast<std::size_t>(SteppedRow(row, step, static_cast<int>(order.size())))]);
    ShowSelected();
}

// ---- Lookups from the text ----

std::string DefinitionViewWindows::GetLookupWord() {
    // A word of 50 bytes is still returned and one of 51 gives an empty string, which the menu and
    // IsCommandEnabled take as no word. The digits found with it are not needed here.
    std::string digits;
    std::string word = text_.WordAtCaret(digits);
    return word.size() > kLongestLookupWord ? std::string() : word;
}

// The point is converted because WordAtPoint is given screen coordinates. Shift chooses a new
// window, and the click counts as taken even when no word was under it.
bool DefinitionViewWindows::OnRichEditDoubleClick(PVWRichEdit& edit, ui::Point client, unsigned keyState) {
    if (&edit != &text_) return false;
    const ui::Point screen = edit.Item().ClientToScreen(client);
    LookupFromText((keyState & ui::ShiftHeld) != 0 ? kLookupInNewWindow : kLookup, &screen);
    return true;
}

// A null screen point means the word at the caret. The path of the definition on show goes along
// with the word, so the host knows which dictionary the lookup came from.
void DefinitionViewWindows::LookupFromText(int command, const ui::Point* screen) {
    std::string digits;
    std::string word;
    if (screen != nullptr) {
        word = text_.WordAtPoint(*screen, digits);
    } else {
        word = text_.WordAtCaret(digits);
    }
    if (word.size() > kLongestLookupWord) word.clear();
    // The digits belong to the word, so they are dropped with it when it is missing or too long.
    if (word.empty()) digits.clear();
    // With no definition on show (a history step found none) no dictionary is preferred.
    const bool onShow = current_ >= 0 && current_ < static_cast<int>(definitions_.size());
    const std::string path = onShow ? definitions_[static_cast<std::size_t>(current_)].Path : std::string();
    if (host_->LookupWord(this, command, word, path, digits)) host_->SetActiveDialog(this);
}

// ---- Commands ----

bool DefinitionViewWindows::IsCommandEnabled(int id) {
    switch (id) {
        case kPreviousResult:
            return host_->NextWordSearchResult(this, -1, true);
        case kNextResult:
            return host_->NextWordSearchResult(this, +1, true);
        case kBack:
            return history_.CanGoBack();
        case kForward:
            return history_.CanGoForward();
        case kLookup:
        case kLookupInNewWindow:
            return !GetLookupWord().empty();
        case kCopy: {
            const auto [start, end] = DefinitionText().Selection();
            return start != end;
        }
        default:
            return true;
    }
}

void DefinitionViewWindows::OnCommandState(ui::CommandState& state) {
    for (int id : kGreyedByTest) {
        if (state.id == id) {
            state.enabled = IsCommandEnabled(id);
            return;
        }
    }
    // The lookups stay enabled here even with no word at the caret; OnCommand makes the test when
    // they are chosen and then does nothing.
    switch (state.id) {
        case kPreviousDefinition:
        case kNextDefinition:
        case kLookup:
        case kLookupInNewWindow:
        case kSelectAll:
            state.enabled = true;
            return;
        default:
            // The range is half-open: the first id after the last history entry is no longer one.
            if (state.id >= kFirstHistoryEntry && state.id < kFirstHistoryEntry + DefinitionHistory::kGoToEntries) {
                state.enabled = true;
                return;
            }
            PropertiesViewWindows::OnCommandState(state);
    }
}

bool DefinitionViewWindows::OnCommand(int id) {
    if (id >= kFirstHistoryEntry && id < kFirstHistoryEntry + DefinitionHistory::kGoToEntries) {
        // Turns a menu entry into a history position. If the entries start at position 3, the
        // second entry has the id kFirstHistoryEntry + 1 and leads to position 4.
        StepHistory(history_.FirstGoToPosition() + id - kFirstHistoryEntry);
        return true;
    }
    switch (id) {
        case kPreviousDefinition:
        case kNextDefinition:
            StepDefinition(id == kNextDefinition ? +1 : -1);
            return true;
        case kPreviousResult:
        case kNextResult:
            // A command may arrive by key without its menu item having been tested, so the test is
            // made again. It counts as handled either way and does not go on to the base class.
            if (IsCommandEnabled(id)) host_->NextWordSearchResult(this, id == kNextResult ? +1 : -1, false);
            return true;
        case kBack:
            if (IsCommandEnabled(id)) StepHistory(history_.Position() - 1);
            return true;
        case kForward:
            if (IsCommandEnabled(id)) StepHistory(history_.Position() + 1);
            return true;
        case kLookup:
        case kLookupInNewWindow:
            if (IsCommandEnabled(id)) LookupFromText(id, nullptr);
            return true;
        case kCopy:
            if (IsCommandEnabled(id)) DefinitionText().Copy();
            return true;
        case kSelectAll:
            DefinitionText().SetSelection(0, DefinitionText().Length());
            return true;
        case ui::IdOk:
            // What plain Enter sends from the text or the tree: the view has no use for it, and
            // the frame stays open.
            return true;
        default:
            return PropertiesViewWindows::OnCommand(id);
    }
}

bool DefinitionViewWindows::OnNotify(int controlId, ui::Notification what, ui::NotifyData& data) {
    // Only what the tree reports is taken here: its keys go on to the tree, which moves by them.
    if (controlId == kTree && what == ui::Notification::SelectionChanged) {
        // While FillTree empties the tree the report is swallowed, yet still answered as handled.
        if (!filling_) ShowSelected();
        return true;
    }
    if (controlId == kTree && what == ui::Notification::ItemExpanded) {
        UpdateGroupImage(data.index);
        return true;
    }
    return PropertiesViewWindows::OnNotify(controlId, what, data);
}

// These keys are taken before the base class sees them and are handled on behalf of the main
// window, not of the definition frame.
bool DefinitionViewWindows::PreProcessKey(int key, unsigned keyState) {
    if (key == ui::KeyF4 || key == ui::KeyF5 || key == ui::KeyF6) {
        host_->HandleFocusKey(key, host_->MainWindow());
        return true;
    }
    return PropertiesViewWindows::PreProcessKey(key, keyState);
}

// The menu is built afresh each time it opens, so the history entries, the word in the lookup
// items and the external lookups match the present state.
void DefinitionViewWindows::ShowRichEditMenu(PVWRichEdit& edit, const ui::Point* screen) {
    ui::Menu popup(DefinitionMenu());
    if (ui::Menu* goTo = popup.SubMenuAt(0)) {
        for (const DefinitionHistory::GoToEntry& entry : history_.GoToEntries()) {
            goTo->Append(entry.command, entry.text);
            goTo->Check(entry.command, entry.current);
        }
    }
    // The word at the caret is written into both lookup items; their ids stay the same, so the
    // commands still reach OnCommand.
    const std::string word = GetLookupWord();
    popup.Modify(kLookup, kLookup, LookupItemText("&Lookup\tCtrl+Enter", word));
    popup.Modify(kLookupInNewWindow, kLookupInNewWindow,
                 LookupItemText("Lookup in &New Window...\tShift+Ctrl+Enter", word));
    // The external lookup submenu is found by its last item and not by position, so items may be
    // added around it. Separators and plain commands give no submenu and are passed over.
    for (int i = 0; i < popup.ItemCount(); ++i) {
        ui::Menu* lookups = popup.SubMenuAt(i);
        if (lookups != nullptr && lookups->PositionOf(kExternalLookupSetup) == lookups->ItemCount() - 1)
            host_->FillLookupMenu(*lookups);
    }
    // From the keyboard the menu opens at the end of the selection, where the user is looking.
    const ui::Point at = screen != nullptr ? *screen : edit.Edit().ScreenPointOf(edit.Edit().Selection().second);
    popup.Track(*this, at);
}
