// lvexport DOCUMENT OUTDIR
//   Opens DOCUMENT as File > Open does and writes every export format through the program's
//   exporter into OUTDIR, one file per format, plus the picture of a 100 x 40 grid wider than a
//   metafile's 16 bits of twips; prints a line per file and exits 1 when an export fails.
//   An export whose layouts are empty is reported as a failure, not written.
//   Meant for outside programs to judge the files (scripts/check-exports); runs offscreen, with a
//   display or without one.
//   Works from the built-in defaults: the user's settings are neither read nor written.
//   An output folder that is missing or takes no files is reported once, and nothing is exported.
//   A file the system refuses to take (a full disk, a file size limit) is reported with the
//   system's reason, and the run goes on to the next; the earlier file of that name is kept. A web
//   page whose picture was refused is not written, and is reported too.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "document/Grid.h"
#include "export/GridOutputWindows.h"
#include "gridedit/GridViewWindows.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/SettingsStore.h"
#include "platform/ui/Application.h"
#include "shell/PuzzleTypes.h"

namespace {

struct ExportJob {
    const char* file;
    const char* image;  // the picture beside a web page, or nullptr
    int format;
    int gridFormat;
    int contentFlags;
};

// Puzzle with numbers, solution, full solution; the picture formats take one part.
constexpr int kAllParts = 0x01 | 0x02 | 0x10 | 0x04;
constexpr int kPuzzleWithNumbers = 0x01 | 0x02;

const ExportJob kJobs[] = {
    {"puzzle.rtf", nullptr, ExportRtf, GridPictureWmf, kAllParts},
    {"puzzle.txt", nullptr, ExportText, GridPictureText, kAllParts},
    {"page.htm", "page.png", ExportHtml, GridPicturePng, kPuzzleWithNumbers},
    {"page-table.htm", nullptr, ExportHtml, GridPictureHtml, kPuzzleWithNumbers},
    {"across.txt", nullptr, ExportAcrossText, 0, 0},
    {"answers.txt", nullptr, ExportAnswerList, 0, 0},
    {"grid.wmf", nullptr, ExportGridOnly, GridPictureWmf, kPuzzleWithNumbers},
    {"grid.emf", nullptr, ExportGridOnly, GridPictureEmf, kPuzzleWithNumbers},
    {"grid.bmp", nullptr, ExportGridOnly, GridPictureBmp, kPuzzleWithNumbers},
    {"grid-art.txt", nullptr, ExportGridOnly, GridPictureText, kPuzzleWithNumbers},
    {"grid-table.htm", nullptr, ExportGridOnly, GridPictureHtml, kPuzzleWithNumbers},
    {"grid.jpg", nullptr, ExportGridOnly, GridPictureJpeg, kPuzzleWithNumbers},
    {"grid.png", nullptr, ExportGridOnly, GridPicturePng, kPuzzleWithNumbers},
    {"puzzle.ipuz", nullptr, ExportIpuz, 0, 0},
};

// A message meant for a box, its paragraphs joined on one line of the report.
std::string OneLine(std::string text) {
    for (std::size_t gap; (gap = text.find("\n\n")) != std::string::npos;) text.replace(gap, 2, ": ");
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

bool Export(Grid& grid, const GridOutputWindows& output, const std::string& folder, const ExportJob& job) {
    GridOutputRequest request;
    request.destination = ExportToFile;
    request.outputPath = folder + "/" + job.file;
    request.imagePath = job.image ? folder + "/" + job.image : std::string();
    request.format = job.format;
    request.gridFormat = job.gridFormat;
    request.contentFlags = job.contentFlags;
    const bool written = grid.Output(request);
    // A web page whose picture was refused names the picture: the file that failed.
    const std::string failed = output.FailedPath().empty() ? job.file : platform::FileNameOfPath(output.FailedPath());
    std::printf("%s %s\n", written ? "wrote" : "FAILED", written ? job.file : failed.c_str());
    if (!output.Failure().empty()) std::printf("  %s\n", OneLine(output.Failure()).c_str());
    // The page is not written without its picture, and has its own line.
    if (!written && failed != job.file)
        std::printf("FAILED %s\n  %s: The file could not be exported: its picture %s was not written.\n", job.file,
                    request.outputPath.c_str(), failed.c_str());
    return written;
}

// Why no file can be written into the folder; null when one can.
const char* FolderProblem(const std::string& folder) {
    if (!platform::FolderExists(folder)) return "is not a folder that exists";
    if (!platform::TemporaryFile::Create(folder, "lvexport")) return "is a folder where no file can be made";
    return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: lvexport DOCUMENT OUTDIR\n");
        return 2;
    }
    platform::SettingsStore::KeepInMemory();
    ui::Application application(argc, argv, ui::Application::Screen::None);
    const std::string document = platform::PathFromSystem(argv[1]);
    const std::string folder = platform::PathFromSystem(argv[2]);
    if (const char* problem = FolderProblem(folder)) {
        std::fprintf(stderr, "lvexport: %s %s\n", argv[2], problem);
        return 1;
    }
    bool allWritten = true;
    {
        Grid grid;
        GridViewWindows view(&grid);
        GridOutputWindows output(&grid, &view);
        constexpr int kLoadFailed = 0x3f;  // the failure bits; the others are warnings
        if (grid.Open(document, true, puzzletypes::OpeningContext(), false) & kLoadFailed) {
            std::fprintf(stderr, "lvexport: cannot open %s\n", argv[1]);
            return 1;
        }
        view.UpdateGeometry();
        for (const ExportJob& job : kJobs) allWritten = Export(grid, output, folder, job) && allWritten;
    }
    {
        constexpr int kWideColumns = 100;
        constexpr int kWideRows = 40;
        Grid grid;
        GridViewWindows view(&grid);
        GridOutputWindows output(&grid, &view);
        grid.AllocateCells(kWideColumns, kWideRows);
        grid.CreateLightPattern(1);
        grid.Refresh();
        view.UpdateGeometry();
        allWritten =
            Export(grid, output, folder, {"wide.wmf", nullptr, ExportGridOnly, GridPictureWmf, kPuzzleWithNumbers}) &&
            allWritten;
    }
    return allWritten ? 0 : 1;
}
