#pragma once

namespace ui::detail {

struct KeyboardLocks {
    bool capsLock = false;
    bool numLock = false;
};

// The lock keys as the window system holds them now; where it has no keyboard (the offscreen
// platform), what a test last set.
KeyboardLocks CurrentKeyboardLocks();
void SetStandInKeyboardLocks(KeyboardLocks locks);

}  // namespace ui::detail
