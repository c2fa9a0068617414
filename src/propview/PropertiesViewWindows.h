#pragma once
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "persist/SettingValues.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/Dialog.h"
#include "propview/PropertyViewHost.h"

class PVWControl;
class PVWRichEdit;
class RichBase;

// The external lookup commands of every view's menus: the methods' items, the default method
// (Ctrl+Alt+Enter) and the Lookup Methods dialog.
inline constexpr int kFirstExternalLookupCommand = 13120;
inline constexpr int kLastExternalLookupCommand = 13131;
inline constexpr int kDefaultExternalLookupCommand = 12710;
inline constexpr int kLookupSetupCommand = 5140;
inline bool IsExternalLookupCommand(int id) {
    return id == kDefaultExternalLookupCommand ||
           (id >= kFirstExternalLookupCommand && id <= kLastExternalLookupCommand);
}

// The base of every property dialog and tool window: a dialog from a template, modal (Execute) or
// modeless (created once, then shown and hidden), whose bound controls report the user's changes
// through the typed operations below, so that the derived view applies each change at once.
class PropertiesViewWindows : public ui::Dialog {
public:
    enum ViewState { NeverShown = 0, Shown = 1, Hidden = 2 };
    enum AnchorMode { Fixed = 0, Centre = 1, FarEdge = 2, Stretch = 3 };
    // The field window's value edit: the one rich edit whose selection is widened to whole field
    // tokens whenever it changes.
    static constexpr int kFieldValueEdit = 9230;

    // One anchored control of a resizable view; the offsets are taken against the client rectangle
    // of the moment, and every layout starts from the control's rectangle of that moment.
    struct MoveableControl {
        MoveableControl(const ui::Rect& client, const ui::Control& control, AnchorMode xMode, AnchorMode yMode);
        // The control's rectangle in a client area of that size.
        ui::Rect Place(ui::Size client) const;

        AnchorMode xMode;
        AnchorMode yMode;
        int xOffset = 0;
        int yOffset = 0;
        int controlId;
        ui::Rect original;
    };

    PropertiesViewWindows(const char* settingsName, ui::Window* parent, PropertyViewHost* gridView,
                          const ui::DialogTemplate& resource, bool modeless, bool tooltips);
    ~PropertiesViewWindows() override;

    virtual void ShowView();
    virtual void HideView();
    virtual bool IsViewShown() const { return viewState_ == Shown; }
    virtual void EnableControls(bool enable);
    virtual void OnClicked(PVWControl& control, int id);
    virtual void OnStaticClicked(PVWControl& control, int id);
    virtual void OnEditKillFocus(PVWControl& control, int id);
    virtual void OnEditChanged(PVWControl& control, int id);
    virtual void OnUpDownChanged(int id);
    virtual bool OnDeltaPos(int delta, int id);
    virtual void OnTabsDoubleClick();
    virtual void OnColourChosen(Colour& colour, int id);
    virtual void OnFontChosen(FontRecord& font, int id);
    virtual void OnSelectionChanged(int index, int id);
    // A left double click in a rich edit at that point of its client area, with the keys held then;
    // true keeps the edit from selecting the word there itself.
    virtual bool OnRichEditDoubleClick(PVWRichEdit& edit, ui::Point client, unsigned keyState);
    // Views with dictionary choosers keep them in step with the dictionary list just chosen (valid) or drop it.
    virtual void OnDictionaryChanged(const std::string& /*spec*/, bool /*valid*/) {}
    // Views with dictionary choosers save their entries as the shared history, optionally emptying them.
    virtual void StoreDictionaryHistory(bool /*clear*/) {}
    // Closes the view as its own Close button closes it, for a window that closes its views with
    // itself: what each keeps at closing, such as its place, is kept however it was closed.
    void CloseView();
    // The program is closing: the view hands its dictionary entries over to the shared history and
    // closes as its own Close button closes it, so that what it keeps at closing is kept.
    void CloseWithProgram();
    // Its entries were handed over then: saving them again would empty the history.
    bool ClosedWithProgram() const { return closedWithProgram_; }
    // A path list's selected files changed: its file kinds and the ';'-separated paths.
    virtual void OnPathListChanged(int /*kinds*/, const std::string& /*spec*/) {}
    virtual bool OnCtrlEnter(int id);
    virtual bool SwitchTab(int step);
    virtual void OnOpenLink(int id, const std::string& url);
    virtual int GetSortState(int column);
    virtual std::string GetColumnTitle(int column);
    virtual void EnableOtherWindows(bool enable);
    virtual std::string LoadResourceString(int id);
    virtual void ShowHelp();
    virtual void AddToolTip(int controlId);
    virtual void LayoutControls();

    void ShowHelpTopic(int topic);
    void AddMoveableControl(std::unique_ptr<MoveableControl> control);
    // After the program moved anchored controls: the anchors are taken again as they stand now.
    void ReanchorControls();
    // Anchors a control as the client area stands now.
    void Anchor(int controlId, AnchorMode xMode, AnchorMode yMode);
    ViewState GetViewState() const { return viewState_; }
    bool IsModeless() const { return modeless_; }
    const std::string& SettingsName() const { return settingsName_; }
    PropertyViewHost* GridView() const { return gridView_; }
    // Brackets a change of the document as one undo step under the label, then refreshes the views.
    template <class Change>
    void ApplyChange(const char* label, Change&& change) {
        gridView_->CheckpointUndo(label);
        change();
        gridView_->CheckpointUndo(nullptr);
        gridView_->PropertyChanged();
    }

    int ReadSettingInt(const std::string& key, int defaultValue);
    void WriteSettingInt(const std::string& key, int value);
    std::string ReadSettingString(const std::string& key, const std::string& defaultValue);
    void WriteSettingString(const std::string& key, const std::string& value);
    int ReadSettingIntIndexed(const std::string& key, int n, int defaultValue);
    void WriteSettingIntIndexed(const std::string& key, int n, int value);
    std::string ReadSettingStringIndexed(const std::string& key, int n, const std::string& defaultValue);
    void WriteSettingStringIndexed(const std::string& key, int n, const std::string& value);

    // Selects the item of a list box and scrolls it near the middle of the visible rows.
    void SelectAndCentreListItem(int listId, int index);

    // The bound controls register themselves here.
    void Bind(PVWControl& control);
    void Unbind(const PVWControl& control);

    // The popup menu and accelerators of the view's rich edits (0: none).
    void SetRichEditMenu(int resourceId);
    int RichEditMenuId() const { return richEditMenuId_; }
    // Shows the rich-edit menu for the edit at a screen point, or at the end of its selection.
    virtual void ShowRichEditMenu(PVWRichEdit& edit, const ui::Point* screen);
    // The rich-text editor that has the focus, if any.
    RichBase* FocusedRichBase() const;
    // The word that lookups act on: the focused editor's selection or word at the caret.
    virtual std::string GetLookupWord();

    bool OnCommand(int id) override;
    void OnCommandState(ui::CommandState& state) override;
    bool OnNotify(int controlId, ui::Notification what, ui::NotifyData& data) override;
    bool PreProcessKey(int key, unsigned keyState) override;
    bool OnKeyDown(int key, unsigned keyState) override;
    void OnSize(ui::Size client) override;
    void OnActivate(bool active) override;

protected:
    void SetupWindow() override;
    void Destroy(int id) override;
    // The name of a setting of this view: the settings name, then the key.
    std::string SettingName(const std::string& key) const { return settingsName_ + key; }
    void SetSettingsName(const std::string& name) { settingsName_ = name; }

private:
    void SavePlacement();
    void RestorePlacement();
    void ShowToolTips(bool show);

    std::vector<std::unique_ptr<MoveableControl>> moveableControls_;
    PropertyViewHost* gridView_;
    ViewState viewState_ = NeverShown;
    bool modeless_;
    bool closedWithProgram_ = false;
    std::string settingsName_;
    bool tooltipsWanted_;
    bool tooltipShown_;  // the view's tooltip exists: modal views from the start, modeless ones while shown
    std::vector<int> tipControls_;
    std::map<int, PVWControl*> bound_;
    int richEditMenuId_ = 0;
};

// A label's text without its ':' and '&' characters, as the title of the dialog it opens.
std::string LabelToDialogTitle(const std::string& label);

// The custom colours that every colour dialog of the program offers and updates.
ui::CustomColours& CustomColours();

// Control ids the base view knows.
enum : int { kHelpButtonId = 1530, kSecondCloseId = 10350 };
