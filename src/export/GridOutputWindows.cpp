#include "export/GridOutputWindows.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <new>
#include <optional>
#include <vector>

#include "dictionary/ReplacementFile.h"
#include "document/Grid.h"
#include "export/ExportTexts.h"
#include "export/HtmlExport.h"
#include "export/MetafileFiles.h"
#include "export/PictureFiles.h"
#include "export/PuzzleText.h"
#include "gridedit/GridViewWindows.h"
#include "platform/gdi/EnhancedMetafileContext.h"
#include "platform/gdi/WindowsMetafileContext.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/MessageBox.h"

namespace {

constexpr int kTextArtMode = 1;
constexpr int kAnisotropic = 8;
constexpr int kPuzzleWanted = 0x01;
constexpr int kPuzzleNumbers = 0x03;
constexpr int kSolutionNumbers = 0x30;
// A bitmap beyond this many pixels is not attempted: it would not fit in memory anywhere.
constexpr long long kLargestBitmapPixels = 1LL << 28;

constexpr int kAllowedGridFormats[ExportFormatCount] = {0x01, 0x70, 0x08, 0, 0, 0x7f, 0};

int Hundredths(int twips) { return static_cast<int>(twips * 2540.0 / exporting::kTwipsPerInch + 0.5); }

const gdi::TextMeasure& MeasureOf(const GridViewWindows& view) {
    static const gdi::FixedTextMeasure fixed;
    return view.Measure() ? *view.Measure() : fixed;
}

// A Windows metafile of the grid: its bits and the grid's size in twips.
struct GridMetafile {
    std::vector<std::uint8_t> bits;
    ui::Size twips;
};

GridMetafile RecordGridMetafile(GridViewWindows& view, bool letters, bool numbers) {
    GridMetafile metafile;
    metafile.twips = view.GridExtent(1.0, 1.0);
    const int unitsPerInch = exporting::MetafileUnitsPerInch(metafile.twips.width, metafile.twips.height);
    gdi::WindowsMetafileContext dc(MeasureOf(view), exporting::kTwipsPerInch / unitsPerInch);
    view.MakeGridMetafile(dc, letters, numbers);
    metafile.bits = dc.Finish();
    return metafile;
}

// The enhanced metafile of the grid, in twips with y upwards, its frame in 0.01 mm.
std::string GridEnhancedMetafile(GridViewWindows& view, bool letters, bool numbers) {
    const ui::Size twips = view.GridExtent(1.0, 1.0);
    const std::string name = view.DocumentName(0);
    gdi::EnhancedMetafileContext dc(MeasureOf(view), ui::Size{Hundredths(twips.width), Hundredths(twips.height)},
                                    "Lorivane" + std::string(1, '\0') + name + std::string(1, '\0'));
    view.PaintGridTwips(dc, letters, numbers);
    const std::vector<std::uint8_t> bytes = dc.Finish();
    return std::string(bytes.begin(), bytes.end());
}

std::string PlaceableFileBytes(const GridMetafile& metafile) {
    std::vector<std::uint8_t> bytes = exporting::PlaceableMetafileHeader(metafile.twips.width, metafile.twips.height);
    bytes.insert(bytes.end(), metafile.bits.begin(), metafile.bits.end());
    return std::string(bytes.begin(), bytes.end());
}

// The bitmap of the grid, or none with the user told when it is too large to make.
std::optional<ui::Image> GridBitmap(GridViewWindows& view, bool letters, bool numbers) {
    const ui::Size size = view.GridExtent(view.XScale(), view.YScale());
    try {
        if (static_cast<long long>(size.width) * size.height > kLargestBitmapPixels) throw std::bad_alloc();
        return view.MakeGridBitmap(letters, numbers, view.Measure());
    } catch (const std::bad_alloc&) {
        ui::MessageBox(nullptr, "The grid is too large to export as a picture at this zoom.", "Export Error",
                       ui::IconExclamation);
        return std::nullopt;
    }
}

// Text or bytes, whole or not at all.
bool WriteTextFile(const std::string& text, const std::string& path) {
    ReplacementFile file(path);
    return file.IsOpen() && std::fwrite(text.data(), 1, text.size(), file.Stream()) == text.size() && file.Commit();
}

std::string ImageReference(const std::string& imagePath) {
    const std::size_t slash = imagePath.find_last_of("/\\");
    return slash == std::string::npos ? imagePath : imagePath.substr(slash + 1);
}

}  // namespace

int AllowedGridFormats(int format) {
    return format >= 0 && format < ExportFormatCount ? kAllowedGridFormats[format] : 0;
}

std::string ExportComment(const std::string& documentName) {
    if (documentName.empty()) return "Made with Lorivane";
    return "Made with Lorivane: " + documentName;
}

std::string GridToTextOrRtfPicture(Grid& grid, GridViewWindows& view, bool numbers, int kindOrLetters, int mode) {
    if (mode == kTextArtMode) return exporting::GridTextArt(grid, numbers, kindOrLetters != 0);
    const GridMetafile metafile = RecordGridMetafile(view, kindOrLetters != 0, numbers);
    const ui::Size size = view.LayoutGridExtent(kindOrLetters);
    return exporting::RtfPicture(metafile.bits, kAnisotropic, Hundredths(size.width), Hundredths(size.height));
}

GridOutputWindows::GridOutputWindows(Grid* grid, GridViewWindows* view) : GridOutput(grid), view_(view) {}

bool GridOutputWindows::Output(const GridOutputRequest& request) {
    Grid& grid = *ExportedGrid();
    GridViewWindows& view = *view_;
    const int format = request.format;
    const int gridFormat = request.gridFormat;
    const int flags = request.contentFlags;
    const bool toFile = request.destination == ExportToFile;
    const bool toClipboard = request.destination == ExportToClipboard;
    const std::string comment = ExportComment(view.DocumentName(0));
    std::string main;
    std::string rtf;
    const auto puzzleText = [&](OutputMode mode) {
        return exporting::WritePuzzleText(grid, flags, mode, [&](int kind, bool numbers) {
            return GridToTextOrRtfPicture(grid, view, numbers, kind, mode == OutputPlainText ? kTextArtMode : 3);
        });
    };
    switch (format) {
        case ExportRtf:
            rtf = puzzleText(OutputRtfGroup);
            main = puzzleText(OutputPlainText);
            break;
        case ExportText:
            main = puzzleText(OutputPlainText);
            break;
        case ExportAcrossText: {
            std::string error;
            if (!exporting::WriteAcrossText(grid, main, &error)) {
                ui::MessageBox(nullptr, error, "Export Error", ui::IconExclamation);
                return false;
            }
            break;
        }
        case ExportAnswerList:
            exporting::WriteAnswerList(grid, main);
            break;
        case ExportIpuz:
            grid.WriteIpuz(view, main);
            break;
        default:
            break;
    }

    // The grid picture of the web page and of the grid alone.
    const bool pictureFormat = format == ExportHtml || format == ExportGridOnly;
    const bool letters = (flags & kPuzzleWanted) == 0;
    const bool numbers = (flags & kPuzzleNumbers) == kPuzzleNumbers || (flags & kSolutionNumbers) == kSolutionNumbers;
    std::optional<GridMetafile> metafile;
    std::string enhanced;
    std::optional<ui::Image> bitmap;
    if (pictureFormat) {
        switch (gridFormat) {
            case GridPictureWmf:
                metafile = RecordGridMetafile(view, letters, numbers);
                break;
            case GridPictureEmf:
                enhanced = GridEnhancedMetafile(view, letters, numbers);
                break;
            case GridPictureBmp:
            case GridPictureJpeg:
            case GridPicturePng:
                bitmap = GridBitmap(view, letters, numbers);
                if (!bitmap) return false;
                break;
            case GridPictureText:
                main = exporting::GridTextArt(grid, numbers, letters);
                break;
            default:
                break;
        }
    }
    if (format == ExportHtml || (format == ExportGridOnly && gridFormat == GridPictureHtml)) {
        exporting::HtmlRequest html;
        html.numbers = numbers;
        html.letters = letters;
        html.clueLists = format == ExportHtml;
        html.comment = comment;
        if (format == ExportHtml && gridFormat != GridPictureHtml && bitmap) {
            html.imageReference = ImageReference(request.imagePath);
            html.pictureWidth = bitmap->Width();
            html.pictureHeight = bitmap->Height();
        }
        exporting::WriteHtml(grid, view.Appearance(), html, main);
    }

    if (toClipboard) {
        std::vector<ui::ClipboardForm> forms;
        const ui::Image* picture = nullptr;
        std::optional<ui::Image> shown;
        if (format == ExportGridOnly && (gridFormat == GridPictureWmf || gridFormat == GridPictureEmf)) {
            if (gridFormat == GridPictureWmf)
                forms.push_back({"image/x-wmf", PlaceableFileBytes(*metafile)});
            else
                forms.push_back({"image/x-emf", enhanced});
            shown = GridBitmap(view, letters, numbers);
            picture = shown ? &*shown : nullptr;
        } else if (format == ExportGridOnly && gridFormat == GridPictureBmp) {
            const std::vector<std::uint8_t> bmp = exporting::BmpFileBytes(*bitmap);
            forms.push_back({"image/bmp", std::string(bmp.begin(), bmp.end())});
            picture = &*bitmap;
        } else if (!(format == ExportGridOnly &&
                     (gridFormat == GridPictureJpeg || gridFormat == GridPicturePng || gridFormat == GridPictureEmf))) {
            if (!main.empty()) forms.push_back({"text/plain", main});
            if (!rtf.empty()) forms.push_back({"text/rtf", rtf});
        }
        if (!ui::SetClipboardForms(forms, picture)) return false;
    }

    const bool pictureFile =
        (toFile && format == ExportGridOnly && gridFormat != GridPictureText && gridFormat != GridPictureHtml) ||
        (format == ExportHtml && gridFormat != GridPictureHtml);
    if (pictureFile) {
        const std::string& target = format == ExportHtml ? request.imagePath : request.outputPath;
        switch (gridFormat) {
            case GridPictureWmf:
                if (!exporting::WritePlaceableMetafile(metafile->bits, metafile->twips.width, metafile->twips.height,
                                                       target))
                    return false;
                break;
            case GridPictureBmp:
                if (!exporting::WriteBmpFile(*bitmap, target)) return false;
                break;
            case GridPictureJpeg:
                if (!exporting::WriteJpegFile(*bitmap, target, comment)) return false;
                break;
            case GridPicturePng:
                if (!exporting::WritePngFile(*bitmap, view.ViewColour(WindowBackgroundColor), target, comment))
                    return false;
                break;
            case GridPictureEmf:
                if (!WriteTextFile(enhanced, target)) return false;
                break;
            default:
                break;
        }
    }

    const bool textFile =
        toFile && (format != ExportGridOnly || gridFormat == GridPictureText || gridFormat == GridPictureHtml);
    if (textFile && !WriteTextFile(rtf.empty() ? main : rtf, request.outputPath)) return false;
    return true;
}
