#pragma once
#include <string>

#include "richtext/CharFormat.h"

namespace ui {
class Window;
}
class DefinitionViewFrame;

// What the grid view needs of the main frame around it: the caption, the status bar's texts and
// the one place where undo steps are recorded together with the frame's view mode.
class GridViewFrame {
public:
    // The texts the view keeps for the status bar.
    struct StatusTexts {
        std::string message;
        std::string size;
        std::string fillCount;
        std::string elapsed;
        bool overtype = false;
    };

    virtual ~GridViewFrame() = default;
    // The window whose enabler and commands a menu choice goes through; null: the view's own.
    virtual ui::Window* CommandWindow() { return nullptr; }
    virtual void CheckpointUndo(const char* label) = 0;
    virtual void SetCaption(const std::string& caption) = 0;
    virtual void ShowStatus(const StatusTexts& texts) = 0;
    // A fill starts (false) or ends (true): the frame's own tool windows that change the document
    // are locked for the run.
    virtual void EnableToolsForFill(bool) {}
    // The frame's tool windows: all but except enabled or disabled; F5 and F6 from a tool window.
    virtual void EnableToolWindowsFor(bool, ui::Window*) {}
    virtual void HandleFocusKey(int, ui::Window*) {}
    // A fill's progress report: the fill number it brought, 0 or less while still searching.
    virtual void StepProgress(int) {}
    // A tool window changed the document: a layout on show is generated again.
    virtual void PropertyChanged() {}
    // The grid selection moved from a tool window: a layout on show follows it.
    virtual void SyncLayoutSelection() {}
    // The document changed (an undo, a redo, a refresh): the frame's own tool windows fill again.
    virtual void RefreshLayoutTools() {}
    // The current puzzle type's dictionary list, which replaces a document's unreadable one.
    virtual std::string DefaultDictionarySpec() const { return {}; }
    // The frame's definition window for a lookup (Lookup in New Window: never one on show); null
    // when the frame keeps none.
    virtual DefinitionViewFrame* GetDefinitionFrame(bool) { return nullptr; }
    // The definition windows on show take up the word search's new definition fonts and colour.
    virtual void RefreshDefinitionFrames() {}
    // Opens the Clue Workshop in its tool slot, giving the activation back to the return window
    // when it closes; false when the frame keeps no slot for it.
    virtual bool ShowClueWorkshop(ui::Window*) { return false; }
    // A close of the program asked for during a fill, carried out once the run has ended.
    virtual void CloseFrame() {}
    // The format in which the layout writes a light's clue or explanation; false with the
    // default format when the layout does not say.
    virtual bool ClueTextFormat(CharFormat& format, bool, bool) const {
        format = DefaultCharFormat();
        return false;
    }
};
