#pragma once
#include <string>
#include <vector>

#include "layout/LayoutModel.h"
#include "platform/gdi/CanvasWindow.h"
#include "platform/gdi/ImageContext.h"

class Light;
class PropertyViewHost;
class Ruler;

// What the layout view needs of the frame around it, beyond the edits' undo steps.
class LayoutViewHost : public layout::LayoutEditHost {
public:
    virtual void ShowLayoutStatus(const layout::LayoutStatus& status, bool overwrite) = 0;
    // The frame owns the context menus, so that their commands travel its command route.
    virtual void ShowLayoutContextMenu(int menuId, ui::Point screen) = 0;
    // The grid's selection follows the layout's.
    virtual void SelectLightsFromLayout(const std::vector<Light*>& lights) = 0;
    // Records the grid picture's new size in a layout as an undo step of its own.
    virtual void SetLayoutGridSize(int kind, int width, int height) = 0;
    // The layout's tool windows and Grid Scaling, which the frame keeps and runs.
    virtual void ShowLayoutViewProperties() {}
    // The Field Properties window on a field's macro: opened with create, else refilled when shown.
    virtual void ShowFieldWindow(int /*macroIndex*/, bool /*create*/) {}
    // Runs Grid Scaling for a layout kind within the picture's limits; true after OK.
    virtual bool RunGridScaling(int /*kind*/, ui::Size /*maxGrid*/) { return false; }
    // What the view's dialogs are built on; none leaves them closed.
    virtual PropertyViewHost* DialogHost() { return nullptr; }
    // A word looked up by a lookup command: in the dictionaries, a new window or externally.
    virtual void LookupWord(int /*command*/, const std::string& /*word*/) {}
    // The word search opened without lights, and the Clue Workshop on the selected light.
    virtual void ShowWordSearch() {}
    virtual void ShowClueWorkshop() {}
    // The grid of a layout kind as copied text carries it: an RTF picture group, or text art;
    // empty where the host has no picture to give.
    virtual std::string CopiedGrid(int /*kind*/, bool /*textArt*/) { return {}; }
};

// The window in which the setter sees and edits the puzzle, solution and full-solution layouts
// as pages: it turns the mouse, keys, wheel and commands into calls on the layout model.
class LayoutViewWindows : public gdi::CanvasWindow {
public:
    // Scrolling steps and the handle drag's smallest picture, in twips.
    static constexpr double kLineStepTwips = 360;
    static constexpr double kMinimumGridTwips = 720;
    static constexpr int kNoHandle = 8;

    LayoutViewWindows(ui::Window* parent, Grid& grid, LayoutGridSource& source, LayoutViewHost& host);

    layout::LayoutModel& Model() { return model_; }
    // Switches to a layout kind with a selection, regenerating the layout.
    void SetLayout(int kind, std::int32_t anchor, std::int32_t active);
    bool Overwrite() const { return overwrite_; }
    // The zoom of the layouts, in percent: a view setting of the crossword.
    void SetZoom(int percent);
    int DragHandle() const { return dragHandle_; }
    const ui::Rect& DragRect() const { return dragRect_; }
    // The grid picture handle under a view point (8 for none), setting the cursor to match.
    int HandleHitTest(ui::Point point);
    // The drag outline for the pointer at a view point while dragging handle dragHandle.
    ui::Rect DraggedRect(ui::Point point) const;
    // Fills an Insert Field popup with the user fields and removes those that are gone.
    void FillInsertFieldMenu(ui::Menu& menu) const;
    void RefreshView();
    // The ruler that shows the caret's paragraph; it registers itself while it lives.
    void SetRuler(Ruler* ruler);
    // The caret column's left edge in client pixels, the twips per pixel, and the column's left
    // edge from the page's left edge and its width, in layout units: the ruler's geometry.
    int GetRulerOrigin() const;
    double GetScale() const { return model_.XScale(); }
    std::int32_t GetColumnLeft() const { return columnLeft_; }
    std::int32_t GetColumnRight() const { return columnWidth_; }
    // Runs the Paragraph dialog on the selected paragraphs.
    void CmParagraph();
    // Runs the Insert Any Character dialog in the selection's font.
    void CmAnyCharacter();
    // Sets the selection's character format from the font dialog.
    void CmFont();
    // Looks up the selection, or the word at the caret, by a lookup command.
    void CmLookup(int id);

    void OnPaint(gdi::DeviceContext& dc, const ui::Rect& clip) override;
    void OnSize(ui::Size client) override;
    void OnMouseDown(gdi::MouseButton button, ui::Point client, unsigned keyState) override;
    void OnMouseUp(gdi::MouseButton button, ui::Point client, unsigned keyState) override;
    void OnMouseMove(ui::Point client, unsigned keyState) override;
    void OnDoubleClick(ui::Point client, unsigned keyState) override;
    void OnTimer(int id) override;
    bool OnKeyDown(int key, unsigned keyState) override;
    bool PreProcessKey(int key, unsigned keyState) override;
    void OnChar(char character, unsigned keyState) override;
    bool OnCommand(int id) override;
    void OnCommandState(ui::CommandState& state) override;

private:
    ui::Point ViewPoint(ui::Point client) const;
    void ApplyScrollRange();
    // The 360-twip steps in pixels, across and down.
    ui::Size LineSteps() const;
    void FollowPointer();
    void ExtendSelectionTo(ui::Point view);
    void ScrollTowardsPointer();
    void ScrollCaretIntoView();
    void Navigate(std::int32_t target, bool extend, bool resetCaretItem = true);
    void StepCaret(bool right, bool shift, bool control);
    void ShowContextMenu(const ui::Point* client);
    void CopyToClipboard(bool cut);
    void PasteFromClipboard();
    void EndDrag();
    void CmGridScaling();
    // After every change; with followField a shown Field Properties window follows the caret
    // into a field (not after a layout was merely built again).
    void Refresh(bool followField);
    void ShowChange(bool followField);
    // The field under the caret: its macro index, or -1 outside a schema or user field.
    int CaretFieldIndex() const;
    void ShowParagraphOnRuler();

    LayoutViewHost& host_;
    gdi::ImageContext measuring_;
    layout::LayoutModel model_;
    bool overwrite_ = false;
    bool leftDown_ = false;
    // Where the pointer was last seen during a drag, in client pixels.
    ui::Point pointer_;
    int dragHandle_ = kNoHandle;
    ui::Rect dragRect_;
    Ruler* ruler_ = nullptr;
    std::int32_t columnLeft_ = 0;
    std::int32_t columnWidth_ = 0;
};
