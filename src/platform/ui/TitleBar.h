#pragma once
// The buttons a window's title bar offers, as its template gives them.

namespace ui {

enum class TitleBar {
    SystemMenu,   // the system menu and its close button only
    MinMaxBoxes,  // the system menu with minimise and maximise boxes as well
    None,         // no buttons and no system menu: the title bar cannot close the window
};

}  // namespace ui
