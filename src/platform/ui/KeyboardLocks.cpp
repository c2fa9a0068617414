#include "platform/ui/KeyboardLocks.h"

#include <QGuiApplication>

// The X headers define names such as None and KeyPress: they come after every toolkit header.
#include <X11/XKBlib.h>
#include <X11/keysym.h>

namespace ui::detail {

namespace {

KeyboardLocks& StandIn() {
    static KeyboardLocks locks;
    return locks;
}

// Num Lock is a virtual modifier: the keyboard map says which real one carries it.
KeyboardLocks LocksOfDisplay(Display* display) {
    XkbStateRec state{};
    if (XkbGetState(display, XkbUseCoreKbd, &state) != Success) return {};
    const unsigned numLockMask = XkbKeysymToModifiers(display, XK_Num_Lock);
    return KeyboardLocks{(state.locked_mods & LockMask) != 0,
                         numLockMask != 0 && (state.locked_mods & numLockMask) != 0};
}

}  // namespace

KeyboardLocks CurrentKeyboardLocks() {
    if (const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>())
        if (Display* display = x11->display()) return LocksOfDisplay(display);
    return StandIn();
}

void SetStandInKeyboardLocks(KeyboardLocks locks) { StandIn() = locks; }

}  // namespace ui::detail
