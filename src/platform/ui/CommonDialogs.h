#pragma once
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "platform/LogFont.h"
#include "platform/ui/Colour.h"

namespace ui {

class Control;
class Window;

using CustomColours = std::array<Colour, 16>;

// What a colour or font dialog starts with and, after OK, what the user chose. With help set the
// dialog has a Help button that calls it.
struct ColourRequest {
    std::string title;
    Colour colour = 0;
    CustomColours* custom = nullptr;  // read and updated by the dialog
    std::function<void()> help = {};
};

struct FontRequest {
    std::string title = "Font";  // the dialog's own title unless the program names it
    platform::LogFont font;
    Colour colour = 0;
    std::function<void()> help = {};
    bool offerColour = false;   // the dialog lets the user choose the text colour as well
    bool scalableOnly = false;  // only fonts drawn from outlines are offered, not bitmap fonts
    int pointSizeTenths = 0;    // out: the size chosen, in tenths of a point, which a pixel height rounds
};

enum class FileDialogKind { Open, Save, Folder };

// A file or folder to choose. The filter is pairs of description and patterns separated by '|'
// ("Dictionaries (*.kzd)|*.kzd|All files (*.*)|*.*"); filterIndex counts the pairs from 1.
struct FileRequest {
    std::string title;
    std::string filter;
    int filterIndex = 1;
    std::string defaultExtension;  // without the dot; added to a saved name that has none
    std::string folder;            // where the dialog starts
    std::string path;              // the name it starts with; after OK the chosen path
    bool overwritePrompt = true;   // saving: asks before replacing a file
    bool showReadOnly = false;     // opening: offers the read-only box
    bool mayNameNewFile = false;   // opening: a name not yet on disk may be given, in a folder that is
    bool readOnly = false;         // the box's state, in and out
    bool folderMustExist = false;  // a name in a folder that is not there is refused, and the dialog stays
};

// The caption of the open dialog's read-only box.
inline constexpr const char* kReadOnlyBoxText = "Open as &read-only";

// The file types a filter ("label|patterns|label|patterns...") offers, as the dialog names them:
// each label followed by its patterns in parentheses, unless the label shows them already.
std::vector<std::string> FileFilterNames(const std::string& filter);

// Modal file and folder dialogs; true when the user pressed OK (request.path then holds the choice,
// for a folder the folder).
bool ChooseFile(Window* owner, FileDialogKind kind, FileRequest& request);

// Modal colour dialog; true when the user pressed OK (request.colour then holds the choice).
bool ChooseColour(Window* owner, ColourRequest& request);
// Modal font dialog; true when the user pressed OK (request.font and colour then hold the choice).
bool ChooseFont(Window* owner, FontRequest& request);
// The same for a control of a window: the dialog shows centred over the control, and the control
// has the focus again when it closes.
bool ChooseFont(const Control& over, FontRequest& request);

}  // namespace ui
