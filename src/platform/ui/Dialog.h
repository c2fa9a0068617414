#pragma once
#include <memory>
#include <string>

#include "platform/ui/Control.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Window.h"

namespace ui {

// A dialog built from a template. Modal: Execute runs it until EndDialog and returns the closing id,
// with the program's other windows taking no input meanwhile. Modeless: Create builds it once; it is
// then shown and hidden, keeping its controls and their contents.
class Dialog : public Window {
public:
    Dialog(Window* parent, const DialogTemplate& dialogTemplate);
    ~Dialog() override;

    int Execute();
    // A dialog opened for a control of another window: each modal run shows centred over the control,
    // and the control has the focus again when the run ends.
    void OpenOver(Control control);
    void Create();
    void EndDialog(int id);
    bool IsModal() const { return modal_; }
    bool IsCreated() const;
    int ResourceId() const;

    Control Item(int id) const;
    bool HasItem(int id) const;
    // Ids of the controls in template order.
    std::vector<int> ItemIds() const;
    // The control that has the focus, or holds the part of it that has; 0 for none.
    int FocusedItem() const;
    // The focus goes to the first control Tab reaches from the dialog's start, as Tab gives it.
    void FocusFirstTabStop();

    // Dialog units of this dialog's font in pixels.
    int DialogUnitsToPixelsX(int units) const;
    int DialogUnitsToPixelsY(int units) const;
    Rect DialogUnitsToPixels(const Rect& units) const;

    // The left button and the mouse over the dialog's own surface, not over its controls; the
    // dialog keeps the mouse from a press until the release. Points in client pixels.
    virtual void OnMouseDown(Point client, unsigned keyState);
    virtual void OnMouseMove(Point client, bool leftDown);
    virtual void OnMouseUp(Point client, unsigned keyState);
    // The west-east sizing cursor over the dialog's surface, or the arrow.
    void ShowSizingCursor(bool sizing);
    // Until it has been on the screen this long, from its first painting after each showing, keys
    // typed go nowhere: a dialog that comes up in the middle of typing is not answered by the keys
    // that were already on their way to the window before it.
    void IgnoreKeysAtFirst(int milliseconds);

    bool OnCommand(int id) override;
    bool OnNotify(int controlId, Notification what, NotifyData& data) override;
    // OnKeyDown hears only of the keys the focused control leaves; this sees every key pressed
    // anywhere in the dialog first, before its accelerators and its controls. True takes the key whole.
    virtual bool PreProcessKey(int key, unsigned keyState);
    bool OnKeyDown(int key, unsigned keyState) override;
    void OnCloseRequest() override;

protected:
    // After the controls exist: fill them.
    virtual void SetupWindow();
    // OK: asks CanClose, then Destroy.
    virtual void CloseWindow(int id);
    virtual bool CanClose();
    // Cancel, Escape and the close box: ends a modal run with id; hides a modeless dialog.
    virtual void Destroy(int id);

private:
    void Build();

    struct Impl;
    std::unique_ptr<Impl> impl_;
    bool modal_ = false;
};

}  // namespace ui
