/*
 * Turns remembered settings into dialog controls and back into the choices an export is run with.
 * The constructor loads and range-checks the settings, SetupWindow shows them, and the click, edit
 * and list handlers then keep the members and the enabled state of the controls in step. The file
 * names live in outputFile_ and imageFile_, not in the edits, because an edit is blanked while its
 * name is not in use; outputTag_ remembers which suffix to take off when the output name changes
 * purpose. CanClose reads the check boxes and destination back through StoreSettings, so
 * ContentFlags and Destination give the final choices once it has run.
 */
#include "export/GridExportViewWindows.h"

// The Export Crossword dialog: the format, the parts and numbers wanted, the grid picture's format
// and the destination, each remembered between runs; OK checks the paths before the exporter runs,
// so that a bad path keeps the dialog open instead of failing later.

#include <algorithm>

#include "export/GridOutputWindows.h"
#include "gridedit/GridViewWindows.h"
#include "persist/FileUtilities.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/TemplateRegistration.h"

namespace {

using ui::ControlKind;
using ui::Rect;
using E = GridExportViewWindows;

// The largest value of a three-part mask: bit 0 is the puzzle, bit 1 the solution, bit 2 the full
// solution.
constexpr int kLastContentBits = 7;
// Numbers wanted in all three parts.
constexpr int kDefaultNumbers = 7;
// An HTML page's picture is the page's name with this tag; a grid exported as a picture alone has none.
constexpr const char* kPictureTag = "-grid";
constexpr unsigned kAuto = ui::StyleAutoCheck;
// Content bits of the three parts, in control order, and their numbers boxes.
constexpr int kContentBoxes[3] = {E::kPuzzle, E::kSolution, E::kFullSolution};
constexpr int kNumbersBoxes[3] = {E::kPuzzleNumbers, E::kSolutionNumbers, E::kFullSolutionNumbers};
// The ExportContentFlags bits of each part and of its numbers.
constexpr int kPartFlags[3] = {0x01, 0x10, 0x04};
constexpr int kNumbersFlags[3] = {0x02, 0x20, 0x08};

// Indexed by export format, and the same index is the radio's offset from kFirstFormat, so the
// order here must match the enum.
const char* const kFormatCaptions[ExportFormatCount] = {"Word processor (RTF)",
                                                        "Web page (HTML)",
                                                        "Unformatted text (TXT)",
                                                        "Across TEXT",
                                                        "List of answers",
                                                        "Grid only",
                                                        "ipuz"};
// Indexed by grid picture format, which is also the bit tested in the AllowedGridFormats mask:
// entry 3, text, is offered when 0x08 is set.
const char* const kGridFormatEntries[GridPictureFormatCount] = {
    "Picture (WMF)", "Enhanced Metafile (EMF)", "Bitmap (BMP)", "Text (TXT)", "HTML (HTM)", "JPEG (JPG)", "PNG"};

ui::DialogTemplate ExportTemplate() {
    std::vector<ui::ControlTemplate> controls = {
        {ControlKind::GroupBox, 7790, "&Format", Rect{6, 4, 130, 104}},
    };
    // Rows are 12 units apart, so the seventh radio spans 88 to 98 and still fits in the group
    // box, which ends at 108. Another format needs a taller box. The group style on the first
    // radio alone makes them one set.
    for (int i = 0; i < ExportFormatCount; ++i)
        controls.push_back({ControlKind::RadioButton, E::kFirstFormat + i, kFormatCaptions[i],
                            Rect{12, 16 + 12 * i, 126, 26 + 12 * i}, kAuto | (i == 0 ? ui::StyleGroup : 0u)});
    const std::vector<ui::ControlTemplate> rest = {
        {ControlKind::GroupBox, E::kContentGroup, "Content", Rect{136, 4, 300, 54}},
        {ControlKind::CheckBox, E::kPuzzle, "&Puzzle", Rect{142, 16, 200, 26}, kAuto},
        {ControlKind::CheckBox, E::kPuzzleNumbers, "with numbers in grid", Rect{204, 16, 296, 26}, kAuto},
        {ControlKind::CheckBox, E::kSolution, "&Solution", Rect{142, 28, 200, 38}, kAuto},
        {ControlKind::CheckBox, E::kSolutionNumbers, "with numbers in grid", Rect{204, 28, 296, 38}, kAuto},
        {ControlKind::CheckBox, E::kFullSolution, "F&ull solution", Rect{142, 40, 200, 50}, kAuto},
        {ControlKind::CheckBox, E::kFullSolutionNumbers, "with numbers in grid", Rect{204, 40, 296, 50}, kAuto},
        {ControlKind::GroupBox, E::kGridGroup, "&Grid", Rect{136, 58, 300, 84}},
        {ControlKind::Static, E::kGridLabel, "Format:", Rect{142, 70, 180, 80}},
        {ControlKind::DropDownList, E::kGridFormats, "", Rect{182, 68, 296, 124}},
        {ControlKind::GroupBox, 3410, "&Destination", Rect{6, 108, 300, 152}},
        {ControlKind::RadioButton, E::kClipboard, "Clipboard", Rect{12, 120, 80, 130}, kAuto | ui::StyleGroup},
        {ControlKind::RadioButton, E::kFile, "File", Rect{12, 134, 50, 144}, kAuto},
        {ControlKind::Edit, E::kOutputFile, "", Rect{52, 132, 236, 144}},
        {ControlKind::PushButton, E::kChangeOutput, "Ch&ange...", Rect{240, 132, 296, 144}},
        {ControlKind::GroupBox, E::kImageGroup, "HTML image file", Rect{6, 156, 300, 184}},
        {ControlKind::Edit, E::kImageFile, "", Rect{12, 168, 236, 180}},
        {ControlKind::PushButton, E::kChangeImage, "Chang&e...", Rect{240, 168, 296, 180}},
        {ControlKind::PushButton, ui::IdOk, "&OK", Rect{88, 190, 138, 204}, ui::StyleDefault},
        {ControlKind::PushButton, ui::IdCancel, "&Cancel", Rect{144, 190, 194, 204}},
        {ControlKind::PushButton, kHelpButtonId, "&Help", Rect{200, 190, 250, 204}},
    };
    controls.insert(controls.end(), rest.begin(), rest.end());
    return ui::DialogTemplate{E::kDialogId, "Export Crossword", Rect{0, 0, 306, 210}, {}, false, controls};
}

// Constructed during static initialization, so the template is handed over before any dialog is
// opened.
const ui::TemplateRegistration kExportTemplateRegistration(ExportTemplate);

// The two formats that exist as files alone: a grid exported in one cannot go to the clipboard,
// and an HTML page using one needs a second file for its picture.
bool IsGridPictureFile(int gridFormat) { return gridFormat == GridPictureJpeg || gridFormat == GridPicturePng; }

}  // namespace

// Settings may hold anything, so each number is checked before it is used as an index or a mask,
// and an unusable one falls back to a default.
GridExportViewWindows::GridExportViewWindows(ui::Window* parent, GridViewWindows* view, const std::string& proposedName)
    : PropertiesViewWindows("Exporting", parent, view, ExportTemplate(), false, false),
      puzzle_(this, kPuzzle),
      solution_(this, kSolution),
      fullSolution_(this, kFullSolution),
      clipboard_(this, kClipboard),
      file_(this, kFile),
      outputEdit_(this, kOutputFile),
      imageEdit_(this, kImageFile),
      changeOutput_(this, kChangeOutput),
      changeImage_(this, kChangeImage) {
    for (int i = 0; i < ExportFormatCount; ++i)
        formatRadios_.push_back(std::make_unique<PVWRadioButton>(this, kFirstFormat + i));
    destination_ = ReadSettingInt("OutputDestination", ExportToClipboard);
    if (destination_ != ExportToFile && destination_ != ExportToClipboard) destination_ = ExportToClipboard;
    format_ = ReadSettingInt("OutputFormat", 0);
    if (format_ < 0 || format_ >= ExportFormatCount) format_ = 0;
    gridFormat_ = ReadSettingInt("GridFormat", 0);
    if (gridFormat_ < 0 || gridFormat_ >= GridPictureFormatCount) gridFormat_ = 0;
    answers_ = ReadSettingInt("AnswersRequired", 1);
    // The cast catches negative values with the same test: -1 becomes a huge unsigned number, is
    // above 7 and is replaced by 1, the puzzle alone.
    if (static_cast<unsigned>(answers_) > kLastContentBits) answers_ = 1;
    numbers_ = ReadSettingInt("NumbersRequired", kDefaultNumbers);
    if (static_cast<unsigned>(numbers_) > kLastContentBits) numbers_ = kDefaultNumbers;
    outputFile_ = ReadSettingString("OutputFile", DocumentsFolder() + "Untitled");
    // A stored name was written for the stored choices; a proposed one, the document's, has no tag.
    outputTag_ = NameTag(format_, gridFormat_);
    // The fallback is worked out from the output name, so outputTag_ must be set first: with the
    // tag "-across", "Foo-across.txt" gives "Foo-grid.txt", whose extension UpdateFile replaces
    // when the picture is in use.
    imageFile_ = ReadSettingString("ImageFile", PictureName(outputFile_, outputTag_));
    if (!proposedName.empty()) {
        outputFile_ = proposedName;
        outputTag_.clear();
        imageFile_ = PictureName(outputFile_, outputTag_);
    }
}

// Spreads the two three-bit masks over the exporter's flags. With answers_ 2 and numbers_ 7 the
// result is 0x10 | 0x02 | 0x20 | 0x08 = 0x3A. A numbers bit may be set for a part that is not
// wanted; for the grid picture, the exporter counts numbers only where the part's own bit is set
// too.
int GridExportViewWindows::ContentFlags() const {
    int flags = 0;
    for (int part = 0; part < 3; ++part) {
        if (answers_ & (1 << part)) flags |= kPartFlags[part];
        if (numbers_ & (1 << part)) flags |= kNumbersFlags[part];
    }
    return flags;
}

std::pair<std::string, std::string> GridExportViewWindows::FileFilter(int format, int gridFormat, bool image) {
    // Builds the pair from one extension: "htm" and "HTML Files" give the filter "HTML Files
    // (*.htm)|*.htm|All Files (*.*)|*.*", descriptions and patterns alternating between bars.
    const auto filter = [](const char* extension, const char* description) {
        return std::make_pair(std::string(extension), std::string(description) + " (*." + extension + ")|*." +
                                                          extension + "|All Files (*.*)|*.*");
    };
    const bool gridOnly = format == ExportGridOnly;
    if ((format == ExportHtml && !image) || (gridOnly && gridFormat == GridPictureHtml))
        return filter("htm", "HTML Files");
    if ((format == ExportHtml && image) || (gridOnly && gridFormat != GridPictureText)) {
        switch (gridFormat) {
            case GridPictureEmf:
                return filter("emf", "Enhanced Metafiles");
            case GridPictureWmf:
                return filter("wmf", "Windows Metafiles");
            case GridPictureBmp:
                return filter("bmp", "Windows Bitmaps");
            case GridPicturePng:
                return filter("png", "PNG Files");
            // Besides JPEG this takes an HTML page whose grid is HTML too; that page has no
            // separate picture, so its image name is not in use.
            default:
                return filter("jpg", "JPEG Files");
        }
    }
    if (format == ExportRtf) return filter("rtf", "Rich Text Files");
    if (format == ExportIpuz) return filter("ipuz", "ipuz Files");
    // Puzzle text, Across text, the answer list and a grid as text art all end here with the same
    // extension, which is why NameTag has to tell them apart.
    return filter("txt", "Text Files");
}

std::string GridExportViewWindows::WithExtension(const std::string& name, const std::string& extension) {
    // The search starts behind the folder, so a dot in a folder name is not taken for the
    // extension. With "htm", "C:\a.b\My.puzzle.txt" becomes "C:\a.b\My.htm".
    std::size_t dot = name.find('.', platform::FolderOfPath(name).size());
    std::string result = name;
    if (dot == std::string::npos) {
        dot = result.size();
        result += '.';
    }
    return result.substr(0, dot + 1) + extension;
}

std::string GridExportViewWindows::NameTag(int format, int gridFormat) {
    switch (format) {
        case ExportAcrossText:
            return "-across";
        case ExportAnswerList:
            return "-answers";
        case ExportGridOnly:
            // The other picture formats have extensions of their own, but text and HTML grids
            // would share a name with the puzzle text or the web page.
            return gridFormat == GridPictureText || gridFormat == GridPictureHtml ? "-grid" : "";
        default:
            return "";
    }
}

// Splits the name at the first dot of its file part, changes the end of the stem and puts the
// extension back: "Foo-across.txt" from "-across" to "-answers" becomes "Foo-answers.txt". A name
// that lacks the old tag, perhaps typed by the user, loses nothing.
std::string GridExportViewWindows::Retagged(const std::string& name, const std::string& from, const std::string& to) {
    const std::size_t folder = platform::FolderOfPath(name).size();
    // A name without a dot gives npos, which min turns into the whole length, leaving the
    // extension empty.
    std::string stem = name.substr(0, std::min(name.find('.', folder), name.size()));
    const std::string extension = name.substr(stem.size());
    // The length test keeps the removal inside the file part, so the folder is not shortened.
    if (!from.empty() && stem.size() >= folder + from.size() && stem.ends_with(from))
        stem.resize(stem.size() - from.size());
    // A stem that already ends with the new tag is not given it twice, and an empty tag counts as
    // present, so nothing is added.
    if (!stem.ends_with(to)) stem += to;
    return stem + extension;
}

std::string GridExportViewWindows::PictureName(const std::string& output, const std::string& outputTag) {
    return Retagged(output, outputTag, kPictureTag);
}

void GridExportViewWindows::SetupWindow() {
    PropertiesViewWindows::SetupWindow();
    // The edits hold the names until the choices say whether they are in use.
    outputEdit_.SetText(outputFile_);
    imageEdit_.SetText(imageFile_);
    // The marks are set before ChooseFormat, which reads the Puzzle and Solution boxes to decide
    // whether both may stay.
    Item(kFirstFormat + format_).SetCheck(ui::Checked);
    for (int part = 0; part < 3; ++part) {
        Item(kContentBoxes[part]).SetCheck((answers_ >> part) & 1 ? ui::Checked : ui::Unchecked);
        Item(kNumbersBoxes[part]).SetCheck((numbers_ >> part) & 1 ? ui::Checked : ui::Unchecked);
    }
    ChooseFormat(format_);
    // ChooseFormat ran with no stored destination marked, so the controls are updated again: this
    // fills the output name in if File is chosen, and moves a stored Clipboard choice to File for
    // a JPEG or PNG grid.
    Item(destination_ == ExportToClipboard ? kClipboard : kFile).SetCheck(ui::Checked);
    UpdateControls();
    // Beyond the rule itself, this sets the numbers boxes and OK, which ChooseFormat leaves alone.
    ApplyContentRule(kPuzzle);
}

// Sorts the formats into three kinds: RTF and text take any mix of parts, HTML and grid only take
// either puzzle or solution, and the rest offer no parts. Callers follow it with UpdateBoxesAndOk,
// directly or through ApplyContentRule.
void GridExportViewWindows::ChooseFormat(int format) {
    format_ = format;
    const bool independent = format == ExportRtf || format == ExportText;
    const bool exclusive = format == ExportHtml || format == ExportGridOnly;
    // Coming from a format that allowed both, the solution is the one that stays.
    if (exclusive && Checked(kPuzzle) && Checked(kSolution)) Item(kPuzzle).SetCheck(ui::Unchecked);
    Item(kFullSolution).Enable(independent);
    for (int id : {static_cast<int>(kContentGroup), static_cast<int>(kPuzzle), static_cast<int>(kSolution)})
        Item(id).Enable(independent || exclusive);
    ui::Control list = Item(kGridFormats);
    list.ClearItems();
    // Bit n stands for grid format n. HTML's 0x70 lists HTML, JPEG and PNG; a mask of 0, as for
    // ipuz, leaves the list empty and its group disabled.
    const int mask = AllowedGridFormats(format);
    for (int grid = 0; grid < GridPictureFormatCount; ++grid)
        if (mask & (1 << grid)) list.AddItem(kGridFormatEntries[grid]);
    for (int id : {static_cast<int>(kGridGroup), static_cast<int>(kGridLabel), static_cast<int>(kGridFormats)})
        Item(id).Enable(mask != 0);
    // The selection must be made before UpdateControls, which reads it back from the list into
    // gridFormat_.
    FillGridFormats(true);
    UpdateControls();
}

// Which grid format each entry of the list stands for.
void GridExportViewWindows::FillGridFormats(bool select) {
    const int mask = AllowedGridFormats(format_);
    std::vector<int> offered;
    for (int grid = 0; grid < GridPictureFormatCount; ++grid)
        if (mask & (1 << grid)) offered.push_back(grid);
    ui::Control list = Item(kGridFormats);
    // With select the member drives the list, otherwise the list drives the member. Positions are
    // not format numbers: under HTML the offered formats are 4, 5 and 6, so PNG, 6, is at position
    // 2.
    if (select) {
        const auto at = std::find(offered.begin(), offered.end(), gridFormat_);
        list.SetSelection(at == offered.end() ? -1 : static_cast<int>(at - offered.begin()));
        if (list.Selection() < 0 && !offered.empty()) {
            list.SetSelection(0);
            // A format with a single entry gives no choice, so gridFormat_ is left alone. PNG
            // chosen for HTML survives a switch to text, whose list shows just the text entry, and
            // is selected again on return.
            if (offered.size() > 1) gridFormat_ = offered.front();
        }
    } else if (offered.size() > 1 && list.Selection() >= 0) {
        gridFormat_ = offered[static_cast<std::size_t>(list.Selection())];
    }
}

void GridExportViewWindows::UpdateControls() {
    // The tests below and the file extensions depend on gridFormat_, so the list is read first.
    FillGridFormats(false);
    if (format_ == ExportGridOnly && IsGridPictureFile(gridFormat_)) {
        // destination_ is deliberately not changed here, so that the user's own choice can be put
        // back when the clipboard becomes possible again.
        Item(kFile).SetCheck(ui::Checked);
        Item(kClipboard).SetCheck(ui::Unchecked);
        Item(kClipboard).Enable(false);
    } else if (!Item(kClipboard).IsEnabled()) {
        // A disabled Clipboard radio is the sign that File was forced. Without that test, the
        // marks would be rewritten on every update.
        Item(kClipboard).SetCheck(destination_ == ExportToClipboard ? ui::Checked : ui::Unchecked);
        Item(kFile).SetCheck(destination_ == ExportToFile ? ui::Checked : ui::Unchecked);
        Item(kClipboard).Enable(true);
    }
    UpdateFile(true);
    UpdateFile(false);
}

// Moves one name between its member and its edit as it goes in and out of use. On going out of use
// the text is saved and the edit blanked; while in use, the name is given the right ending and
// shown. If it was already out of use nothing is read, or the blank edit would wipe the remembered
// name.
void GridExportViewWindows::UpdateFile(bool image) {
    // An HTML page needs a picture file only for JPEG or PNG; the output name is needed only while
    // File is marked.
    const bool inUse = image ? format_ == ExportHtml && IsGridPictureFile(gridFormat_) : Checked(kFile);
    PVWEdit& edit = image ? imageEdit_ : outputEdit_;
    std::string& name = image ? imageFile_ : outputFile_;
    ui::Control control = Item(image ? kImageFile : kOutputFile);
    if (control.IsEnabled() && !inUse) {
        name = control.Text();
        edit.SetText("");
    } else if (inUse) {
        if (!image) {
            const std::string tag = NameTag(format_, gridFormat_);
            // Going from Across text to the answer list turns "Foo-across.txt" into
            // "Foo-answers.txt". The old tag is needed to strip it, so outputTag_ is replaced
            // afterwards. The picture name got its tag from PictureName.
            name = Retagged(name, outputTag_, tag);
            outputTag_ = tag;
        }
        name = WithExtension(name, FileFilter(format_, gridFormat_, image).first);
        edit.SetText(name);
    }
    // Enabled last, because the test above relies on the state left by the previous call.
    control.Enable(inUse);
    Item(image ? kChangeImage : kChangeOutput).Enable(inUse);
    if (image) Item(kImageGroup).Enable(inUse);
}

void GridExportViewWindows::UpdateNumbersBoxes() {
    for (int part = 0; part < 3; ++part) {
        const ui::Control box = Item(kContentBoxes[part]);
        // Disabling leaves the mark in place, so the numbers choice returns with its part.
        Item(kNumbersBoxes[part]).Enable(box.IsEnabled() && box.Check() == ui::Checked);
    }
}

void GridExportViewWindows::ApplyContentRule(int clicked) {
    // A disabled Full solution box marks the formats without free mixing. Clearing a box does not
    // set the other, so both can be off, and UpdateBoxesAndOk then disables OK.
    if (!Item(kFullSolution).IsEnabled() && Checked(clicked)) {
        if (clicked == kPuzzle) Item(kSolution).SetCheck(ui::Unchecked);
        if (clicked == kSolution) Item(kPuzzle).SetCheck(ui::Unchecked);
    }
    UpdateBoxesAndOk();
}

void GridExportViewWindows::UpdateBoxesAndOk() {
    UpdateNumbersBoxes();
    // Where the Puzzle box is disabled there is nothing to choose and OK stays available.
    // Otherwise a part must be marked, and a full solution mark left over from another format does
    // not count while its box is disabled.
    Item(ui::IdOk).Enable(!Item(kPuzzle).IsEnabled() || Checked(kPuzzle) || Checked(kSolution) ||
                          (Item(kFullSolution).IsEnabled() && Checked(kFullSolution)));
}

void GridExportViewWindows::OnClicked(PVWControl& control, int id) {
    if (id >= kFirstFormat && id < kFirstFormat + static_cast<int>(ExportFormatCount)) {
        // Only the formats that make Puzzle and Solution exclusive change their marks; the
        // others keep them for the next format that offers the boxes.
        ChooseFormat(id - kFirstFormat);
        // ChooseFormat may have enabled, disabled or cleared part boxes, so the numbers boxes and
        // OK must follow.
        UpdateBoxesAndOk();
    } else if (id == kPuzzle || id == kSolution || id == kFullSolution) {
        ApplyContentRule(id);
    } else if (id == kFile || id == kClipboard) {
        // Records the user's own choice, which UpdateControls restores after a format that forced
        // File.
        destination_ = id == kFile ? ExportToFile : ExportToClipboard;
        UpdateFile(false);
    } else if (id == kChangeOutput || id == kChangeImage) {
        ChangeFile(id == kChangeImage);
    } else {
        PropertiesViewWindows::OnClicked(control, id);
    }
}

void GridExportViewWindows::OnEditChanged(PVWControl& control, int id) {
    if (id == kOutputFile) {
        outputFile_ = Item(kOutputFile).Text();
        // The picture name follows each change of the output name, replacing one picked
        // separately. UpdateFile(false) is not called, since it would rewrite the tag and
        // extension in the text being typed.
        imageFile_ = PictureName(outputFile_, outputTag_);
        UpdateFile(true);
    } else if (id == kImageFile) {
        imageFile_ = Item(kImageFile).Text();
    } else {
        PropertiesViewWindows::OnEditChanged(control, id);
    }
}

bool GridExportViewWindows::OnNotify(int controlId, ui::Notification what, ui::NotifyData& data) {
    if (controlId == kGridFormats && what == ui::Notification::SelectionChanged) {
        // The new grid format can change the extension, the tag, the need for a picture file and
        // whether the clipboard is possible, and UpdateControls covers them all.
        UpdateControls();
        return true;
    }
    // A double click on a format or a destination chooses it and closes as OK does.
    const bool formatRadio =
        controlId >= kFirstFormat && controlId < kFirstFormat + static_cast<int>(ExportFormatCount);
    if (what == ui::Notification::DoubleClicked && (formatRadio || controlId == kFile || controlId == kClipboard)) {
        CloseWindow(ui::IdOk);
        return true;
    }
    return PropertiesViewWindows::OnNotify(controlId, what, data);
}

void GridExportViewWindows::ChangeFile(bool image) {
    const auto [extension, filter] = FileFilter(format_, gridFormat_, image);
    ui::FileRequest request;
    request.title = image ? "HTML Image File" : "Export File";
    request.filter = filter;
    request.defaultExtension = extension;
    request.path = image ? imageFile_ : outputFile_;
    // "C:\out\" is handed to the dialog as "C:\out". The empty test comes first because back()
    // must not be called on an empty string.
    while (!request.path.empty() && (request.path.back() == '\\' || request.path.back() == '/'))
        request.path.pop_back();
    // Replacing is asked once, by OK.
    request.overwritePrompt = false;
    // Cancelling leaves both names as they were.
    if (!ui::ChooseFile(this, ui::FileDialogKind::Save, request)) return;
    if (image) {
        // The chosen picture name is used as it is, dots and extension included.
        imageFile_ = request.path;
        imageEdit_.SetText(imageFile_);
        return;
    }
    outputFile_ = request.path;
    // Choosing a new output file moves the picture name beside it, so this must come after
    // outputFile_ is set.
    imageFile_ = PictureName(outputFile_, outputTag_);
    outputEdit_.SetText(outputFile_);
    UpdateFile(true);
}

void GridExportViewWindows::StoreSettings() {
    // Takes what the radios show, so a grid exported as JPEG or PNG is stored with the file
    // destination.
    destination_ = Checked(kClipboard) ? ExportToClipboard : ExportToFile;
    answers_ = numbers_ = 0;
    for (int part = 0; part < 3; ++part) {
        const ui::Control box = Item(kContentBoxes[part]);
        // A full solution mark hidden behind a disabled box is dropped, while Puzzle and Solution
        // are remembered even under formats that do not offer them.
        const bool counted = box.Check() == ui::Checked && (kContentBoxes[part] != kFullSolution || box.IsEnabled());
        if (counted) answers_ |= 1 << part;
        if (Checked(kNumbersBoxes[part])) numbers_ |= 1 << part;
    }
    WriteSettingInt("OutputDestination", destination_);
    WriteSettingInt("OutputFormat", format_);
    WriteSettingInt("GridFormat", gridFormat_);
    WriteSettingInt("AnswersRequired", answers_);
    WriteSettingInt("NumbersRequired", numbers_);
    WriteSettingString("OutputFile", outputFile_);
    WriteSettingString("ImageFile", imageFile_);
}

// Returns false when the user declines to replace an existing file or the folder is not there. It
// only asks and looks; nothing is created or removed. For "C:\out\Foo.txt" the folder looked for
// is "C:\out".
bool GridExportViewWindows::CheckPath(const std::string& name, const char* replaceCaption) {
    if (platform::FileExists(name) &&
        ui::MessageBox(this, name + " already exists.\nDo you want to replace it?", replaceCaption,
                       ui::ButtonsYesNo | ui::IconExclamation | ui::DefaultButton2) != ui::IdYes)
        return false;
    const std::size_t slash = name.find_last_of("/\\");
    const std::string folder = slash == std::string::npos ? name : name.substr(0, slash);
    if (platform::FolderExists(folder) || platform::FileExists(folder)) return true;
    ui::MessageBox(this, folder + "\nPath does not exist.\nPlease verify the correct path was given.", "Export File",
                   ui::ButtonsOk | ui::IconExclamation);
    return false;
}

// The settings are written first: a close that is then refused, as a double click on a format may
// be with nothing to export, keeps them.
bool GridExportViewWindows::CanClose() {
    StoreSettings();
    if (!Item(ui::IdOk).IsEnabled()) return false;
    // UpdateFile enables an edit exactly while its name is in use, so the enabled state tells
    // which paths matter. The picture path is checked even when the page goes to the clipboard,
    // because its JPEG or PNG is still written to a file.
    if (Item(kOutputFile).IsEnabled() && !CheckPath(outputFile_, "Export File")) return false;
    if (Item(kImageFile).IsEnabled() && !CheckPath(imageFile_, "HTML Image File")) return false;
    return PropertiesViewWindows::CanClose();
}
