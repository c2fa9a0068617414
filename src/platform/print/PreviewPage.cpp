/*
 * Asking for a repaint only schedules one: the paint event later scales a painter and passes a
 * context back to the owner, which runs the printout as a one-page job on it. The owner's page
 * number and the printer's capabilities are read at that moment, so a change needs a repaint to
 * show.
 */
#include "platform/print/PreviewPage.h"

// One preview page as a widget that asks the printout to draw its page on every paint, scaled from
// the printer's printable area onto the window, so that the preview shows exactly what will print.

#include <QPainter>
#include <QWidget>

#include "platform/gdi/PainterContext.h"
#include "platform/ui/WindowCore.h"

namespace print {

namespace {

class PageWidget : public QWidget {
public:
    PageWidget(PreviewPage& owner, QWidget* parent) : QWidget(parent), owner_(owner) {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        const gdi::DeviceCaps& caps = owner_.Capabilities();
        if (caps.horzRes <= 0 || caps.vertRes <= 0) return;
        // With a printable area 4800 wide shown in 600 pixels the factor is 0.125. Each axis has
        // its own factor, so the window must keep the page's proportions or the page is distorted.
        painter.scale(static_cast<double>(width()) / caps.horzRes, static_cast<double>(height()) / caps.vertRes);
        gdi::PainterContext dc(painter, nullptr, caps);
        owner_.PaintPage(dc);
    }

private:
    PreviewPage& owner_;
};

}  // namespace

PreviewPage::PreviewPage(ui::Window* parent, Printout& printout, const gdi::DeviceCaps& printer)
    : ui::Window(parent), printout_(printout), caps_(printer) {
    auto* widget = new PageWidget(*this, ui::detail::ParentWidget(parent));
    Core().Attach(widget);
    widget->show();
}

void PreviewPage::SetPageNumber(int page) {
    page_ = page;
    Repaint();
}

void PreviewPage::Place(const ui::Rect& rect) {
    if (QWidget* widget = Core().widget) widget->setGeometry(rect.left, rect.top, rect.Width(), rect.Height());
}

void PreviewPage::Repaint() {
    if (QWidget* widget = Core().widget) widget->update();
}

void PreviewPage::PaintPage(gdi::DeviceContext& dc) {
    const ui::Size size{caps_.horzRes, caps_.vertRes};
    printout_.SetPrintParams(&dc, size);
    if (printout_.HasPage(page_)) {
        printout_.BeginPrinting();
        printout_.BeginDocument(page_, page_, 0);
        dc.SaveState();
        printout_.PrintPage(page_, ui::Rect{0, 0, size.width, size.height}, 0);
        dc.RestoreState();
        printout_.EndDocument();
        printout_.EndPrinting();
    }
    // The context lives only for the paint event, so the printout must let go of it here, page or
    // no page.
    printout_.SetPrintParams(nullptr, size);
}

}  // namespace print
