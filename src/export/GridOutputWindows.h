#pragma once
// The crossword's one exporter: turns the grid into the format the Export dialog chose and
// delivers it to a file or to the clipboard.
#include <string>

#include "document/GridOutput.h"

class GridViewWindows;

// ExportDestination.
enum ExportDestination : int { ExportToFile = 0, ExportToClipboard = 2 };

// ExportFormat: the Export dialog's radio buttons in order.
enum ExportFormat : int {
    ExportRtf = 0,
    ExportHtml = 1,
    ExportText = 2,
    ExportAcrossText = 3,
    ExportAnswerList = 4,
    ExportGridOnly = 5,
    ExportIpuz = 6,
    ExportFormatCount = 7
};

// ExportGridFormat: the Export dialog's list of grid pictures.
enum ExportGridFormat : int {
    GridPictureWmf = 0,
    GridPictureEmf = 1,
    GridPictureBmp = 2,
    GridPictureText = 3,
    GridPictureHtml = 4,
    GridPictureJpeg = 5,
    GridPicturePng = 6,
    GridPictureFormatCount = 7
};

// The grid picture formats each export format allows, bit n for ExportGridFormat n.
int AllowedGridFormats(int format);

class GridOutputWindows : public GridOutput {
public:
    GridOutputWindows(Grid* grid, GridViewWindows* view);

    bool Output(const GridOutputRequest& request) override;
    // Why the last export failed, where the exporter knows and has not told the user yet.
    const std::string& Failure() const { return failure_; }
    // The file the last export could not write (a web page's picture, say); empty when none.
    const std::string& FailedPath() const { return failedPath_; }

private:
    struct Made;
    bool MakeTexts(const GridOutputRequest& request, Made& made);
    bool MakePicture(const GridOutputRequest& request, bool letters, bool numbers, Made& made);
    bool ToClipboard(const GridOutputRequest& request, bool letters, bool numbers, const Made& made);
    bool WritePictureFile(int gridFormat, const std::string& target, const std::string& comment, const Made& made);
    bool WriteTextFile(const std::string& target, const std::string& text);

    void RefuseFile(const std::string& target, const std::string& refused);

    GridViewWindows* view_;
    std::string failure_;
    std::string failedPath_;
};

// The grid as text art or as an RTF picture group. kindOrLetters is the part's layout kind where
// the caller has one: any value but 0 shows letters, and the RTF picture takes its size from that
// kind's layout.
enum class GridTextForm { TextArt, RtfPicture };
std::string GridToTextOrRtfPicture(Grid& grid, GridViewWindows& view, bool numbers, int kindOrLetters,
                                   GridTextForm form);

// The comment that HTML, PNG and JPEG exports carry: the program's and the document's names.
std::string ExportComment(const std::string& documentName);
