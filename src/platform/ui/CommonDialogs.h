#pragma once
#include <array>
#include <string>

#include "platform/ui/Colour.h"
#include "platform/ui/LogFont.h"

namespace ui {

class Window;

using CustomColours = std::array<Colour, 16>;

// What a colour or font dialog starts with and, after OK, what the user chose.
struct ColourRequest {
    std::string title;
    Colour colour = 0;
    CustomColours* custom = nullptr;   // read and updated by the dialog
};

struct FontRequest {
    std::string title;
    LogFont font;
    Colour colour = 0;
};

// Modal colour dialog; true when the user pressed OK (request.colour then holds the choice).
bool ChooseColour(Window* owner, ColourRequest& request);
// Modal font dialog; true when the user pressed OK (request.font and colour then hold the choice).
bool ChooseFont(Window* owner, FontRequest& request);

}  // namespace ui
