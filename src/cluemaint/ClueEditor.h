#pragma once
// The Clue Editor: a modeless window in which a new clue is written or the selected clues are
// changed. Apply hands a row and the fields changed to the main window and leaves the editor open
// for the next change; the main window stays disabled until the editor closes.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "clues/KZDatabaseList.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Placement.h"
#include "platform/ui/RichEdit.h"
#include "richtext/CharFormat.h"

// What the editor needs of the main window.
class ClueEditorHost {
public:
    virtual ~ClueEditorHost() = default;
    virtual std::string AnswerLetters(const std::string& answer) = 0;
    virtual void ApplyRows(const KZDatabaseList::ClueRow& row, bool newClue, unsigned fields) = 0;
    virtual void EditorClosed() = 0;
    // The window that owns the editor, which keeps the editor in front of it; the editor first
    // opens centred over it, when it has no place of its own yet.
    virtual ui::Window* EditorOwner() { return nullptr; }
};

// The display format as its stored 60-byte record, little-endian: size, mask, effects, height,
// offset, colour (4 bytes each), character set, pitch, a 32-byte zero-terminated face and 2 bytes
// of padding.
inline constexpr std::size_t kDisplayFormatRecordSize = 60;
using DisplayFormatRecord = std::array<unsigned char, kDisplayFormatRecordSize>;
DisplayFormatRecord PackDisplayFormat(const CharFormat& format);
CharFormat UnpackDisplayFormat(const DisplayFormatRecord& record);
// Automatic colour, no effects, 8 points, "Tahoma".
CharFormat DefaultDisplayFormat();

namespace cluemaint {
// Help contexts of Pelmarsh's windows and menus.
enum HelpContext : int {
    EditorHelpContext = 101,
    MenuHelpContext = 110,
    ListMenuHelpContext = 111,
    EditorMenuHelpContext = 112,
};
}  // namespace cluemaint

class TClueEditor : public ui::Dialog {
public:
    enum ControlId : int {
        ApplyButton = ui::IdOk,
        CloseButton = ui::IdCancel,
        AnswerBox = 1101,
        ClueBox,
        ExplanationBox,
        CommentBox,
        DateLastUsed,
        HelpButton,
        DisplayFontButton,
        AnswerLabel,
        ClueGroup,
        ExplanationGroup,
        CommentLabel,
        DateLabel,
    };
    // The popup menu's commands.
    enum MenuCommand : int {
        MenuSmartQuotes = 1201,
        MenuUndo,
        MenuCut,
        MenuCopy,
        MenuPaste,
        MenuBold,
        MenuItalics,
        MenuUnderline,
        MenuFont,
        MenuInsertFirst = 1300,  // + the character's code
    };

    // A window of its own, so that disabling the main window leaves it usable.
    explicit TClueEditor(ClueEditorHost& host);
    ~TClueEditor() override;

    void Edit(const KZDatabaseList::ClueRow& row, bool newClue);

    unsigned Changes() const { return changes_; }
    bool SmartQuotes() const { return smartQuotes_; }
    const CharFormat& DisplayFormat() const { return displayFormat_; }
    // The popup menu of the rich edits, for the box that asked for it.
    ui::Menu RichEditMenu() const;

    bool OnCommand(int id) override;
    bool OnKeyDown(int key, unsigned keyState) override;
    void OnCommandState(ui::CommandState& state) override;
    bool OnNotify(int id, ui::Notification what, ui::NotifyData& data) override;

private:
    void Track(unsigned field, bool changed);
    void UpdateApply();
    void Apply();
    bool QueryClose();
    void Close();
    void ChooseDisplayFont();
    void ChooseSelectionFont();
    void ToggleEffect(bool ui::TextFormat::*effect, unsigned part);
    std::string StoredText(int box) const;
    int TargetBox() const { return target_; }

    ClueEditorHost& host_;
    CharFormat displayFormat_ = DefaultDisplayFormat();
    bool smartQuotes_ = true;
    bool newClue_ = false;
    unsigned changes_ = 0;
    int target_ = ClueBox;
    std::optional<ui::Placement> placement_;  // as restored, until first shown
    bool placed_ = false;                     // restored from the settings, or shown once
};
