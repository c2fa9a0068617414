/*
 * Turns menu commands, keys and typed characters into edits of one rich edit control. Commands
 * enter through DoCommand, and EnableCommand decides the state of some of the same ids; keys and
 * characters enter through KeyDown and CharTyped, which return true when they have dealt with the
 * input themselves. Text that the editor puts in goes through InsertText, which replaces the
 * selection. The list stored by SetFieldNames feeds the Insert Field submenu, the field commands
 * and the widening to whole tokens, so a field's position in it must mean the same in each.
 */
#include "propview/RichBase.h"

// The rich-text editor that layouts, clues and macros are edited in: field tokens kept whole,
// special characters and typographic quotes inserted, the selection formatted from the menu or the
// font dialog, and the word at the caret looked up.

#include <algorithm>
#include <cctype>

#include "platform/ui/CommonDialogs.h"
#include "platform/ui/Notification.h"
#include "propview/InsertSymbolViewWindows.h"
#include "propview/PropertiesViewWindows.h"
#include "richtext/RichBaseLogic.h"
#include "richtext/RichEditTransfer.h"
#include "richtext/RtfDialect.h"

namespace {

// These ids join the menu, the accelerators and the switches of DoCommand and EnableCommand. The
// special characters are missing here because DoCommand finds them through SpecialCharTable.
enum : int {
    kLeftBrace = 10013,
    kRightBrace = 10014,
    kAnyCharacter = 12520,
    kSmartQuotes = 11240,
    kBold = 8450,
    kItalic = 8460,
    kUnderline = 8470,
    kFont = 9170,
    kUndo = 24321,
    kCut = 24322,
    kCopy = 24323,
    kPaste = 24324,
    kLookup = 4060,
    kLookupNewWindow = 12940,
};

// The point size of a 96-dot screen, as font dialogs take heights.
constexpr int kScreenDpi = 96;
constexpr int kFullSize = 100;  // percent

}  // namespace

// Either function of the context may be empty; both are tested before they are called.
RichBase::RichBase(PropertiesViewWindows* owner, int controlId, Context context)
    : PVWRichEdit(owner, controlId), context_(std::move(context)) {}

void RichBase::SetFieldNames(const std::string& names, bool capitalise) {
    fieldNames_ = SplitFieldNames(names);
    capitalise_ = capitalise;
}

// Both positions are read and then widened in place. The leading :: reaches the free function,
// which the member of the same name would otherwise hide.
void RichBase::ExpandSelectionToFields(int& start, int& end) const {
    ::ExpandSelectionToFields(GetText(), ProtectedTokens(fieldNames_), start, end);
}

// An empty text deletes the selection, which is how KeyDown removes a whole token.
void RichBase::InsertText(const std::string& text) { Edit().ReplaceSelectionWithoutUndo(text); }

// The member pointer and the part must name the same attribute. The whole format is read but just
// that part is applied, so a selection of mixed fonts or sizes keeps them.
void RichBase::ToggleEffect(bool ui::TextFormat::*effect, unsigned part) {
    ui::TextFormat format;
    Edit().SelectionFormat(format);
    format.*effect = !(format.*effect);
    Edit().ApplyToSelection(format, part);
}

// The dialog starts from the selection's format as a screen shows it at full size, offers outline
// fonts only, and its answer keeps the size in tenths of a point, so that no size is rounded
// through pixels. Like the character picker, it opens over this edit, which has the keys back after.
void RichBase::ChooseFont() {
    ui::TextFormat shown;
    Edit().SelectionFormat(shown);
    CharFormat format = ToCharFormat(shown);
    ui::FontRequest request;
    request.font = CharFormatToLogFont(format, kScreenDpi, kFullSize);
    request.colour = EffectiveTextColour(format);
    request.offerColour = true;
    request.scalableOnly = true;
    Owner()->EnableOtherWindows(false);
    const bool chosen = ui::ChooseFont(Item(), request);
    // The other windows are enabled again before the answer is tested, so that a cancelled dialog
    // does not leave them disabled.
    Owner()->EnableOtherWindows(true);
    if (!chosen) return;
    FontDataToCharFormat(request.font, request.pointSizeTenths, request.colour, format);
    // Unlike the toggles, this applies the complete format, so a confirmed dialog evens out a
    // mixed selection.
    Edit().ApplyToSelection(ToTextFormat(format), ui::PartAll);
}

bool RichBase::DoCommand(int id) {
    // Ids 9500 to 9549 stand for positions in the field list: 9502 inserts the third name. An id
    // of this range beyond the list, such as 9510 with three names, inserts nothing but still
    // counts as handled.
    if (id >= kFirstFieldCommand && id < kFirstFieldCommand + kMaxFieldCommands) {
        const auto index = static_cast<std::size_t>(id - kFirstFieldCommand);
        if (index < fieldNames_.size()) InsertText(MakeFieldToken(fieldNames_[index]));
        return true;
    }
    for (const SpecialChar& special : SpecialCharTable) {
        if (special.CommandId == id) {
            InsertText(std::string(1, static_cast<char>(special.Byte)));
            return true;
        }
    }
    switch (id) {
        case kLeftBrace:
            InsertText(MakeFieldToken("Lbrace"));
            return true;
        case kRightBrace:
            InsertText(MakeFieldToken("Rbrace"));
            return true;
        case kSmartQuotes:
            if (context_.toggleSmartQuotes) context_.toggleSmartQuotes();
            return true;
        case kBold:
            ToggleEffect(&ui::TextFormat::bold, ui::PartBold);
            return true;
        case kItalic:
            ToggleEffect(&ui::TextFormat::italic, ui::PartItalic);
            return true;
        case kUnderline:
            ToggleEffect(&ui::TextFormat::underline, ui::PartUnderline);
            return true;
        case kFont:
            ChooseFont();
            return true;
        case kUndo:
            Edit().Undo();
            return true;
        case kCut:
            Edit().Cut();
            return true;
        case kCopy:
            Edit().Copy();
            return true;
        case kPaste:
            Edit().Paste();
            return true;
        case kLookup:
        case kLookupNewWindow: {
            std::string digits;
            const std::string word = WordAtCaret(digits);
            // The command id goes along because it tells a plain lookup from one in a new window.
            // Naming this edit in the owner makes the lookup's dialogs open over it.
            if (!word.empty()) Owner()->GridView()->LookupWord({Owner(), Item()}, id, word);
            return true;
        }
        case kAnyCharacter:
            InsertAnyCharacter();
            return true;
        default:
            return false;
    }
}

// Each character picked arrives as if it had been keyed, so that quotes turn typographic.
void RichBase::InsertAnyCharacter() {
    if (Owner()->GridView() == nullptr) return;
    ui::TextFormat format;
    Edit().SelectionFormat(format);
    // The font is taken once, before the picker opens, and copied into the first callback, so the
    // picker keeps that font even if the insertions change the format at the caret.
    const platform::LogFont font = CharFormatToLogFont(ToCharFormat(format), kScreenDpi, kFullSize);
    InsertSymbolViewWindows dialog(
        Owner(), Owner()->GridView(), [font] { return std::optional(font); }, [this](char c) { TypeCharacter(c); });
    dialog.OpenOver(Item());
    dialog.Execute();
}

// CharTyped has already inserted the typographic quote when it returns true, so inserting here as
// well would double it. Other characters, and quotes with Smart Quotes off, go in unchanged.
void RichBase::TypeCharacter(char c) {
    if (!CharTyped(c)) InsertText(std::string(1, c));
}

// False leaves the state to the caller. That includes commands DoCommand does run, such as the
// font dialog and the braces, which have no state of their own here.
bool RichBase::EnableCommand(ui::CommandState& state) {
    ui::TextFormat format;
    const auto [start, end] = Edit().Selection();
    switch (state.id) {
        case kUndo:
            state.enabled = Edit().CanUndo();
            return true;
        case kCut:
        case kCopy:
            state.enabled = start != end;
            return true;
        case kPaste:
            state.enabled = Edit().CanPaste();
            return true;
        case kBold:
        case kItalic:
        case kUnderline: {
            const unsigned parts = Edit().SelectionFormat(format);
            const bool on = state.id == kBold ? format.bold : state.id == kItalic ? format.italic : format.underline;
            const unsigned part = state.id == kBold     ? ui::PartBold
                                  : state.id == kItalic ? ui::PartItalic
                                                        : ui::PartUnderline;
            state.enabled = true;
            // The tick needs both the attribute and its bit in the returned mask; without the bit
            // the value is not relied on.
            state.checked = on && (parts & part) != 0;
            return true;
        }
        case kAnyCharacter:
            state.enabled = Owner()->GridView() != nullptr;
            return true;
        case kSmartQuotes:
            state.enabled = true;
            state.checked = context_.smartQuotes && context_.smartQuotes();
            return true;
        case kLookup:
        case kLookupNewWindow: {
            std::string digits;
            // This is the same test DoCommand makes, so the item is disabled exactly when the
            // command would find no word.
            state.enabled = !WordAtCaret(digits).empty();
            return true;
        }
        default:
            return false;
    }
}

// The Insert Field submenu must be the menu's first item, as RichEditMenuTemplate places it. The
// menu has to arrive unfilled, since a second pass over the same one would insert the names again.
void RichBase::SetupContextMenu(ui::Menu& menu) {
    ui::Menu* fields = menu.ItemCount() > 0 ? menu.SubMenuAt(0) : nullptr;
    if (fields == nullptr) return;
    if (fieldNames_.empty()) {
        menu.DeleteAt(0);
        return;
    }
    // More names than there are command ids are left out of the menu, because DoCommand would not
    // recognise an id past 9549 as a field.
    const std::size_t shown = std::min<std::size_t>(fieldNames_.size(), kMaxFieldCommands);
    for (std::size_t i = 0; i < shown; ++i) {
        std::string caption = fieldNames_[i];
        if (capitalise_ && !caption.empty())
            caption[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(caption[0])));
        // Inserting at position i keeps the list's order and pushes the separator and the braces
        // down: two names take positions 0 and 1 with ids 9500 and 9501. The capital is in the
        // caption alone; the token is made from the stored name.
        fields->InsertBefore(static_cast<int>(i), kFirstFieldCommand + static_cast<int>(i), caption);
    }
}

void RichBase::SelectionChanged() {
    Quietly([&] {
        auto [start, end] = Edit().Selection();
        int wideStart = start;
        int wideEnd = end;
        ExpandSelectionToFields(wideStart, wideEnd);
        // Setting the selection is itself a selection change, hence the Quietly around it, and a
        // range that is already whole is not set again.
        if (wideStart != start || wideEnd != end) Edit().SetSelection(wideStart, wideEnd);
    });
}

// Handles Backspace and Delete at a bare caret by testing whether the neighbouring character
// belongs to a token. With a token at 2 to 7 and the caret at 7, Backspace tries 6 to 7, the range
// widens to 2 to 7, and all five characters go at once. An ordinary character stays one wide and
// returns false, which leaves the deletion to the control.
bool RichBase::KeyDown(int key) {
    const auto [start, end] = Edit().Selection();
    if (start != end || (key != ui::KeyBack && key != ui::KeyDelete)) return false;
    int from = start;
    int to = start;
    if (key == ui::KeyBack && start > 0) from = start - 1;
    if (key == ui::KeyDelete && start + 1 < Edit().Length()) to = start + 1;
    if (to - from == 1) ExpandSelectionToFields(from, to);
    if (to - from <= 1) return false;
    Edit().SetSelection(from, to);
    InsertText("");
    return true;
}

bool RichBase::CharTyped(char c) {
    if (c != '\'' && c != '"') return false;
    if (!context_.smartQuotes || !context_.smartQuotes()) return false;
    const int start = Edit().Selection().first;
    const std::string text = GetText();
    // The character before the selection decides which way the quote turns; 0 stands for none, at
    // the start of the text or when the position lies outside it.
    const char previous =
        start > 0 && start <= static_cast<int>(text.size()) ? text[static_cast<std::size_t>(start - 1)] : 0;
    InsertText(std::string(1, ChooseSmartQuote(c, previous)));
    return true;
}

// The text after each tab character just displays the keys; the keys themselves come from
// RichEditAccelerators, so a changed shortcut needs both. Insert Field has to stay first, because
// SetupContextMenu looks for it at position 0.
std::vector<ui::MenuTemplate> RichEditMenuTemplate() {
    return {
        {"&Insert Field", 0, {{}, {"&Left Brace", kLeftBrace}, {"&Right Brace", kRightBrace}}},
        {"Insert &Special Character",
         0,
         {{"&Tab\tAlt+Ctrl+Tab", 9920},
          {},
          {"Cop&yright Symbol\tAlt+Ctrl+C", 10000},
          {"E&n Dash\tCtrl+Num-", 9940},
          {"E&m Dash\tAlt+Ctrl+Num-", 9930},
          {"B&ullet\tAlt+Ctrl+B", 9950},
          {},
          {"&Open Single Quote", 9960},
          {"C&lose Single Quote", 9970},
          {"St&raight Single Quote", 11220},
          {"Op&en Double Quote", 9980},
          {"Clo&se Double Quote", 9990},
          {"Str&aight Double Quote", 11230},
          {},
          {"Any C&haracter...", kAnyCharacter}}},
        {"S&mart Quotes", kSmartQuotes},
        {},
        {"&Undo\tCtrl+Z", kUndo},
        {},
        {"Cu&t\tCtrl+X", kCut},
        {"&Copy\tCtrl+C", kCopy},
        {"&Paste\tCtrl+V", kPaste},
        {},
        {"&Lookup...\tCtrl+Enter", kLookup},
        {"Lookup in &New Window...\tShift+Ctrl+Enter", kLookupNewWindow},
        {"&External Lookup", 0, {{}, {"&Setup...", 5140}}},
        {},
        {"&Bold\tCtrl+B", kBold},
        {"&Italics\tCtrl+I", kItalic},
        {"U&nderline\tCtrl+U", kUnderline},
        {},
        {"&Font...\tCtrl+F", kFont},
    };
}

// Enter carries three commands that differ by modifiers alone. 12710, the default external lookup,
// has no case in DoCommand's switch and is the view's to run.
ui::AcceleratorTable RichEditAccelerators() {
    constexpr int kNumMinus = 109;
    const unsigned ctrl = ui::ControlHeld;
    const unsigned ctrlAlt = ui::ControlHeld | ui::AltHeld;
    return {
        {'B', ctrl, kBold},
        {'I', ctrl, kItalic},
        {'U', ctrl, kUnderline},
        {'F', ctrl, kFont},
        {ui::KeyReturn, ctrl, kLookup},
        {ui::KeyReturn, ctrl | ui::ShiftHeld, kLookupNewWindow},
        {ui::KeyReturn, ctrlAlt, 12710},
        {'C', ctrlAlt, 10000},
        {'B', ctrlAlt, 9950},
        {kNumMinus, ctrl, 9940},
        {kNumMinus, ctrlAlt, 9930},
        {ui::KeyTab, ctrlAlt, 9920},
    };
}
