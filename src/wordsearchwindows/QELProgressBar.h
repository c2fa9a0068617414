#pragma once
// The word search's length progress bar: the lengths the active pane's run walks as a scale, each
// as wide as its share of the words and labelled where there is room, filled as far as the run has
// read.

#include "platform/gdi/CanvasWindow.h"
#include "wordsearch/QELProgressScale.h"

class QELProgressBar : public gdi::CanvasWindow {
public:
    explicit QELProgressBar(ui::Window* parent) : gdi::CanvasWindow(parent) { TakeNoFocus(); }

    QELProgressScale& Scale() { return scale_; }
    // The scale changed: everything is repainted.
    void Refresh() { Invalidate(); }
    void Update(std::int64_t read);
    void SetFont(const platform::LogFont& font) { font_ = font; }

    void OnPaint(gdi::DeviceContext& dc, const gdi::Rect& clip) override;

private:
    int BarWidth() const;

    QELProgressScale scale_;
    platform::LogFont font_;
};
