#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/Menu.h"
#include "propview/PVWRichEdit.h"

// The rich-text editor of the property views: a bound rich edit that keeps field tokens whole, inserts
// special characters and typographic quotes, formats the selection and looks up the word at the caret.
class RichBase : public PVWRichEdit {
public:
    // What the editor reaches through the grid view.
    struct Context {
        std::function<bool()> smartQuotes;
        std::function<void()> toggleSmartQuotes;
    };

    static constexpr int kFirstFieldCommand = 9500;
    static constexpr int kMaxFieldCommands = 50;

    RichBase(PropertiesViewWindows* owner, int controlId, Context context);

    // The lines of the text become the Insert Field menu's names.
    void SetFieldNames(const std::string& names, bool capitalise);
    const std::vector<std::string>& FieldNames() const { return fieldNames_; }

    // Runs an editor command; false when the id is none of the editor's.
    bool DoCommand(int id);
    // Enables and checks the editor's commands; false when the id is none of those it decides.
    bool EnableCommand(ui::CommandState& state);
    // Fills the Insert Field submenu (or removes it when there are no names) before the menu shows.
    void SetupContextMenu(ui::Menu& menu);
    void ExpandSelectionToFields(int& start, int& end) const;
    // Types a character as a key would: quotes turn typographic under Smart Quotes.
    void TypeCharacter(char c);

protected:
    void SelectionChanged() override;
    bool KeyDown(int key) override;
    bool CharTyped(char c) override;

private:
    // Fields, special characters, quotes and whole-token deletes keep no undo step of the control's.
    void InsertText(const std::string& text);
    void ToggleEffect(bool ui::TextFormat::*effect, unsigned part);
    void ChooseFont();
    void InsertAnyCharacter();

    std::vector<std::string> fieldNames_;
    bool capitalise_ = false;
    Context context_;
};

// The rich-edit menu and its accelerators, resource 8480.
inline constexpr int kRichEditMenuId = 8480;
std::vector<ui::MenuTemplate> RichEditMenuTemplate();
ui::AcceleratorTable RichEditAccelerators();
