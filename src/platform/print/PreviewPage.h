#pragma once
#include "platform/gdi/DeviceContext.h"
#include "platform/print/Printout.h"
#include "platform/ui/Window.h"

namespace print {

// The page view of a print preview: on each paint it runs the printout for the one page it shows
// on a context that answers the printer's capabilities and maps the printer's printable area onto
// the window. A page the printout does not have stays white. It paginates nothing itself.
class PreviewPage : public ui::Window {
public:
    PreviewPage(ui::Window* parent, Printout& printout, const gdi::DeviceCaps& printer);

    int PageNumber() const { return page_; }
    void SetPageNumber(int page);
    // Where the page lies in its parent, in pixels.
    void Place(const ui::Rect& rect);
    void Repaint();

    // The paint: the printout's page drawn through dc (the widget side calls it).
    void PaintPage(gdi::DeviceContext& dc);
    const gdi::DeviceCaps& Capabilities() const { return caps_; }

private:
    Printout& printout_;
    gdi::DeviceCaps caps_;
    int page_ = 1;
};

}  // namespace print
