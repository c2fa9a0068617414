#pragma once
#include <string>

namespace ui {

class Window;

// Message box styles: one button set, one icon and one default button, or-ed together.
enum MessageBoxStyle : unsigned {
    ButtonsOk = 0x0,
    ButtonsOkCancel = 0x1,
    ButtonsAbortRetryIgnore = 0x2,
    ButtonsYesNoCancel = 0x3,
    ButtonsYesNo = 0x4,
    ButtonsRetryCancel = 0x5,
    IconStop = 0x10,
    IconQuestion = 0x20,
    IconExclamation = 0x30,
    IconInformation = 0x40,
    DefaultButton2 = 0x100,
    DefaultButton3 = 0x200,
};

// Shows a modal message box and returns the id of the pressed button (IdOk, IdCancel, IdYes, ...).
int MessageBox(Window* owner, const std::string& text, const std::string& caption, unsigned style);

}  // namespace ui
