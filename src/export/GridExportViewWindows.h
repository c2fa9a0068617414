#pragma once
#include <memory>
#include <string>
#include <vector>

#include "propview/PVWButtons.h"
#include "propview/PVWEdit.h"
#include "propview/PropertiesViewWindows.h"

class GridViewWindows;

// The modal "Export Crossword" dialog: the output format, the parts wanted and their numbers, the
// grid picture's format and where the result goes. It remembers every choice under "Exporting";
// the frame's Export command hands the choices to the exporter.
class GridExportViewWindows : public PropertiesViewWindows {
public:
    enum : int {
        kDialogId = 1440,
        kFirstFormat = 10590,  // to 10596, ExportFormat order
        kContentGroup = 3390,
        kPuzzle = 7780,
        kSolution = 7770,
        kFullSolution = 10620,
        kPuzzleNumbers = 14740,
        kSolutionNumbers = 14750,
        kFullSolutionNumbers = 14760,
        kGridGroup = 10600,
        kGridLabel = 14540,
        kGridFormats = 10610,
        kClipboard = 3530,
        kFile = 3520,
        kOutputFile = 11170,
        kChangeOutput = 10710,
        kImageGroup = 10760,
        kImageFile = 11180,
        kChangeImage = 10730,
    };

    GridExportViewWindows(ui::Window* parent, GridViewWindows* view, const std::string& proposedName);

    int Destination() const { return destination_; }
    const std::string& OutputFile() const { return outputFile_; }
    const std::string& ImageFile() const { return imageFile_; }
    int Format() const { return format_; }
    int GridFormat() const { return gridFormat_; }
    int ContentFlags() const;

    // The extension and save-dialog filter of the output file, or of the image file.
    static std::pair<std::string, std::string> FileFilter(int format, int gridFormat, bool image);
    // The name with its file part's extension, from its first dot on, replaced.
    static std::string WithExtension(const std::string& name, const std::string& extension);
    // What the output file's name ends with before its extension, so that outputs sharing an
    // extension (the puzzle text, Across text, the answer list) are not proposed one file.
    static std::string NameTag(int format, int gridFormat);
    // The name for another output: its file part loses the tag it carries and gets the new one.
    static std::string Retagged(const std::string& name, const std::string& from, const std::string& to);
    // The name of an HTML page's picture beside the output file the name was given for: a name of
    // its own, so that the page's export never writes over a picture the grid was exported to.
    static std::string PictureName(const std::string& output, const std::string& outputTag);

protected:
    void SetupWindow() override;
    // OK writes the settings, then checks the paths, which may keep the dialog open.
    bool CanClose() override;
    void OnClicked(PVWControl& control, int id) override;
    void OnEditChanged(PVWControl& control, int id) override;
    bool OnNotify(int controlId, ui::Notification what, ui::NotifyData& data) override;

private:
    void ChooseFormat(int format);
    void ApplyContentRule(int clicked);
    void UpdateBoxesAndOk();
    void UpdateControls();
    void UpdateFile(bool image);
    void UpdateNumbersBoxes();
    void FillGridFormats(bool select);
    void ChangeFile(bool image);
    void StoreSettings();
    bool CheckPath(const std::string& name, const char* replaceCaption);
    bool Checked(int id) { return Item(id).Check() == ui::Checked; }

    std::vector<std::unique_ptr<PVWRadioButton>> formatRadios_;
    PVWCheckBox puzzle_, solution_, fullSolution_;
    PVWRadioButton clipboard_, file_;
    PVWEdit outputEdit_, imageEdit_;
    PVWPushButton changeOutput_, changeImage_;
    int destination_ = 2;
    int format_ = 0;
    int gridFormat_ = 0;
    int answers_ = 1;
    int numbers_ = 7;
    std::string outputFile_;
    std::string imageFile_;
    std::string outputTag_;  // the tag the output name was last given
};
