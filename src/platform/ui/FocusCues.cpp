#include "platform/ui/FocusCues.h"

// The one place that remembers whether the user last pressed a key or the mouse, so that every
// window the program opens frames its focused control from the start when a key opened it.

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace ui::detail {

namespace {

bool lastActByKey = false;

class InputKind : public QObject {
public:
    explicit InputKind(QApplication& app) : QObject(&app) { app.installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
            case QEvent::KeyPress:
                lastActByKey = true;
                break;
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick:
                lastActByKey = false;
                break;
            default:
                break;
        }
        return false;
    }
};

}  // namespace

void FollowInputKind(QApplication& app) { new InputKind(app); }

// The toolkit's styles draw the focus frame only in a window marked as reached by the keyboard,
// a mark it sets on Tab alone.
void ShowFocusCuesIfOpenedByKey(QWidget& window) {
    if (window.isWindow()) window.setAttribute(Qt::WA_KeyboardFocusChange, lastActByKey);
}

}  // namespace ui::detail
