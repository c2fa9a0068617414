#pragma once
// The window of a word-search result list: paints the visible lines in two fonts, the key and then
// its annotation, follows the keys and the mouse (drags scroll the list while the mouse is held
// outside it), shows a cut-off line's whole text as its tooltip, and tells its owner of focus,
// double clicks and context menus. The entries themselves belong to the pane's MatchList.

#include <set>
#include <string>

#include "platform/LogFont.h"
#include "platform/gdi/CanvasWindow.h"
#include "wordsearch/MatchList.h"

class MatchListWindows;

// What a list tells the word search window.
class MatchListOwner {
public:
    virtual ~MatchListOwner() = default;
    virtual void OnListFocus(MatchListWindows& list, bool gained) = 0;
    virtual void OnListDoubleClick(MatchListWindows& list) = 0;
    // The list's context menu at a screen point: 6660 with a selection, else 6640.
    virtual void ShowListMenu(MatchListWindows& list, ui::Point screen) = 0;
    // A pane's label: a press of the left button gives its list the focus, a double click shows its
    // dictionary's properties, the right button its menu.
    virtual void OnLabelPress(int pane) = 0;
    virtual void OnLabelDoubleClick(int pane) = 0;
    virtual void ShowLabelMenu(int pane, ui::Point screen) = 0;
};

class MatchListWindows : public gdi::CanvasWindow {
public:
    static constexpr int DragTimer = 1;
    static constexpr int DragTimerMilliseconds = 50;

    MatchListWindows(ui::Window* parent, MatchListOwner& owner, MatchList& list, int id);

    MatchList& List() const { return list_; }
    int Id() const { return id_; }
    void SetFonts(const platform::LogFont& key, const platform::LogFont& annotation, ui::Colour keyColour,
                  ui::Colour annotationColour);
    // With flush: the scroll range follows the entries and the lines added since repaint.
    void EndBatch(bool flush);
    // Steps the caret as the key would (Up, Down, Home, End); with testOnly only says whether it can.
    bool MoveCaret(int key, bool testOnly);
    void ShowContextMenu(const ui::Point* client);
    int LineHeight() const { return lineHeight_; }
    // Repaints the lines, after a change of the selection made from outside.
    void Refresh() { Invalidate(); }

    void OnPaint(gdi::DeviceContext& dc, const gdi::Rect& clip) override;
    bool OnKeyDown(int key, unsigned keyState) override;
    void OnMouseDown(gdi::MouseButton button, gdi::Point client, unsigned keyState) override;
    void OnMouseUp(gdi::MouseButton button, gdi::Point client, unsigned keyState) override;
    void OnMouseMove(gdi::Point client, unsigned keyState) override;
    void OnDoubleClick(gdi::Point client, unsigned keyState) override;
    void OnTimer(int id) override;
    void OnFocusGained() override;
    void OnFocusLost() override;
    bool OnVerticalScroll(ScrollCode code) override;

private:
    int LineAt(gdi::Point client) const;
    void MeasureLines(gdi::DeviceContext& dc);
    void PaintLine(gdi::DeviceContext& dc, int index, const gdi::Rect& line, const gdi::Rect& clip);
    void ScrollCaretIntoView();
    void UpdateScrollRange();

    MatchListOwner& owner_;
    MatchList& list_;
    int id_;
    platform::LogFont keyFont_;
    platform::LogFont annotationFont_;
    ui::Colour keyColour_ = 0;
    ui::Colour annotationColour_ = 0;
    int lineHeight_ = 0;
    bool leftDown_ = false;
    gdi::Point lastMouse_;
    std::set<int> incompleteLines_;
};

// The caption above a result pane: " &n name (count)", in the active pane's caption colours.
class MatchListLabelWindows : public gdi::CanvasWindow {
public:
    MatchListLabelWindows(ui::Window* parent, MatchListOwner& owner, int id);

    void SetLabel(int index, const std::string& name);
    void SetCount(int count);
    void SetActive(bool active, bool focused);
    void SetFont(const platform::LogFont& font) { font_ = font; }
    const std::string& Caption() const { return caption_; }
    int Id() const { return id_; }

    void OnPaint(gdi::DeviceContext& dc, const gdi::Rect& clip) override;
    void OnMouseDown(gdi::MouseButton button, gdi::Point client, unsigned keyState) override;
    void OnDoubleClick(gdi::Point client, unsigned keyState) override;
    void OnMouseUp(gdi::MouseButton button, gdi::Point client, unsigned keyState) override;

private:
    void MakeCaption();

    MatchListOwner& owner_;
    int id_;
    int index_ = 0;
    std::string name_;
    int count_ = -1;
    bool active_ = false;
    bool focused_ = false;
    std::string caption_;
    platform::LogFont font_;
};
