#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Geometry.h"

namespace ui {

class Window;

// One entry of a menu template: a command (id and text, '&' marking the mnemonic and a tab before
// the accelerator's text), a popup (text and items) or a separator (no id, no text, no items).
struct MenuTemplate {
    std::string text;
    int id = 0;
    std::vector<MenuTemplate> items = {};
};

// What a window's enabler decides for one command just before its menu opens.
struct CommandState {
    int id = 0;
    bool enabled = true;
    std::optional<bool> checked;
    std::optional<std::string> text;
};

// Help from an open popup menu: F1 shows the topic of the highlighted command, or menuId while
// nothing, a submenu or a separator is highlighted.
struct MenuHelp {
    int menuId = 0;
    std::function<void(int topic)> show;
};

// A menu of commands, separators and popups, addressed by id or position, as the program edits them.
class Menu {
public:
    Menu() = default;
    explicit Menu(const std::vector<MenuTemplate>& items);
    ~Menu();
    Menu(const Menu& other);
    Menu& operator=(const Menu& other);

    int ItemCount() const { return static_cast<int>(items_.size()); }
    // 0 for separators and popups, -1 outside the menu.
    int IdAt(int position) const;
    std::string TextAt(int position) const;
    bool IsSeparatorAt(int position) const;
    Menu* SubMenuAt(int position);
    const Menu* SubMenuAt(int position) const;
    // The position of the command with that id in this menu (not its popups), or -1.
    int PositionOf(int id) const;

    void InsertBefore(int position, int id, const std::string& text);  // position past the end appends
    void InsertPopupBefore(int position, const std::string& text, const Menu& popup);
    void InsertSeparatorBefore(int position);
    void Append(int id, const std::string& text) { InsertBefore(ItemCount(), id, text); }
    // By id: searched through the popups too; false when there is none.
    bool DeleteById(int id);
    void DeleteAt(int position);
    bool Modify(int id, int newId, const std::string& text);
    bool Enable(int id, bool enable);
    bool Check(int id, bool check);
    bool IsEnabled(int id) const;
    bool IsChecked(int id) const;
    // A checked item with the radio look shows a bullet in place of a tick.
    bool SetRadioCheck(int id, bool radio);
    bool IsRadioCheck(int id) const;

    // The item Enter or a double click would pick, shown in bold; 0 for none.
    void SetDefaultItem(int id) { defaultId_ = id; }
    int DefaultItem() const { return defaultId_; }
    // The help topic F1 shows while the menu is tracked; 0 leaves F1 to the owner.
    void SetHelpContext(int context) { helpContext_ = context; }
    int HelpContext() const { return helpContext_; }

    // Runs the owner's enabler on every command, popups included.
    void UpdateStates(Window& owner);

    // Shows the menu at a screen point after the enabler ran; the chosen command goes to the owner's
    // OnCommand. Returns the chosen id, 0 when the menu was dismissed (also by F1 for help).
    int Track(Window& owner, Point screen, const MenuHelp& help = {});

private:
    struct Item;
    Item* Find(int id);
    const Item* Find(int id) const;

    std::vector<std::unique_ptr<Item>> items_;
    int defaultId_ = 0;
    int helpContext_ = 0;
};

// Keys that give commands while a window (or one of its controls) has the focus.
struct Accelerator {
    int key = 0;            // a virtual key code
    unsigned keyState = 0;  // ShiftHeld, ControlHeld, AltHeld
    int command = 0;
    // The one edit in which the key gives the command before the edit's own use of it (Ctrl+K
    // killing the word typed there); 0 for none. In any other edit an editing key is the edit's,
    // and a disabled command never takes its key: the key goes on to the control with the focus.
    int overEdit = 0;
};

using AcceleratorTable = std::vector<Accelerator>;

}  // namespace ui
