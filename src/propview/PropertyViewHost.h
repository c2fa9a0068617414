#pragma once
#include <optional>
#include <string>

#include "platform/ui/Control.h"

namespace ui {
class Menu;
class Window;
}  // namespace ui

class PropertiesViewWindows;

// Whom a lookup's dialogs belong to: a window and, when the lookup was asked for from one of its
// controls, that control, over which they then open.
struct LookupOwner {
    // Most lookups come from a window as a whole, which then stands for the owner.
    LookupOwner(ui::Window* window) : window(window) {}
    LookupOwner(ui::Window* window, ui::Control control) : window(window), over(control) {}

    ui::Window* window;
    std::optional<ui::Control> over;
};

// What the property views need of the grid view they serve: the program's strings, the key of its
// settings, help, the frame's tool windows and the document's undo steps. The grid view implements it;
// tests give a fake.
class PropertyViewHost {
public:
    virtual ~PropertyViewHost() = default;

    virtual std::string LoadResourceString(int id) = 0;

    // The settings key under which the views keep their values.
    virtual std::string RegistryRoot() = 0;

    // The help topic with that context number.
    virtual void ShowHelp(int topic) = 0;
    // Enables or disables the frame's other tool windows and toolbars (and, with a caller, the frame).
    virtual void EnableToolWindows(bool enable, PropertiesViewWindows* caller) = 0;
    // F4, F5 and F6 in a tool window: the frame's focus cycling.
    virtual void HandleFocusKey(int key, ui::Window* parent) = 0;
    // A modeless view became the active window.
    virtual void SetActiveDialog(PropertiesViewWindows* view) = 0;

    // With a label: stores an undo step of that description before a change; without: records the
    // selection after it in the newest step.
    virtual void CheckpointUndo(const char* label) = 0;
    // After a view changed the document: refresh the grid, which refills the open views.
    virtual void PropertyChanged() = 0;

    // Opens a url or file with the desktop's handler; failures are ignored.
    virtual void OpenUrl(const std::string& url) = 0;

    // Looks a word up for a view's lookup command: definitions from the dictionaries (Lookup,
    // Lookup in New Window) or an external lookup method (its menu command, or the default).
    // preferredPath names the dictionary whose definitions come first; keySuffix follows the word
    // when the definition to show first is chosen. True when definitions went to a new window. A
    // dialog the lookup asks with belongs to the owner, and opens over its control when it names one.
    virtual bool LookupWord(const LookupOwner& /*owner*/, int /*command*/, const std::string& /*word*/,
                            const std::string& /*preferredPath*/ = {}, const std::string& /*keySuffix*/ = {}) {
        return false;
    }
    // Fills an External Lookup popup (ending in a separator and "&Setup...") with the lookup methods.
    virtual void FillLookupMenu(ui::Menu& /*popup*/) {}
    // Runs the Lookup Methods dialog.
    virtual void ShowLookupSetup(ui::Window* /*owner*/) {}
};
