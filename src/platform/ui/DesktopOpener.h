#pragma once
// Handing an address to the desktop's opener without holding the windows. The opener's exit status
// says whether a browser or mail program took the address; it may take seconds to come (a loaded
// machine, a slow browser start), so it is watched from the event loop and told whenever it comes.
#include <functional>
#include <string>

namespace ui {

// Heard once, from the event loop, when the opener ends: true when it took the address.
using OpenerEnded = std::function<void(bool taken)>;

// Starts the desktop's opener on the address (a web or mail link, or a file's url) and returns at
// once: false when the opener cannot be started, when `ended` is never heard.
bool StartDesktopOpener(const std::string& address, OpenerEnded ended);

// Hands something to the desktop through `open` (StartDesktopOpener, or a call that ends in it)
// and, when nothing takes it, tells `failure` in a box with an exclamation mark: at once when the
// opener could not start, else whenever it ends in failure. The box has no owner: the window that
// asked may be gone by then.
void OpenOrTell(const std::function<bool(const OpenerEnded&)>& open, const std::string& caption,
                const std::string& failure);

}  // namespace ui
