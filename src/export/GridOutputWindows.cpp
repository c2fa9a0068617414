#include "export/GridOutputWindows.h"

// The crossword's one exporter: the grid drawn as a metafile, bitmap or text, the texts assembled
// for the chosen format, and the result written whole to a file or put on the clipboard in every
// form other programs can take.

#include <array>
#include <cmath>
#include <cstdio>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "document/Grid.h"
#include "export/ExportTexts.h"
#include "export/HtmlExport.h"
#include "export/MetafileFiles.h"
#include "export/PictureFiles.h"
#include "export/PuzzleText.h"
#include "gridedit/GridViewWindows.h"
#include "platform/Paths.h"
#include "platform/ReplacementFile.h"
#include "platform/gdi/EnhancedMetafileContext.h"
#include "platform/gdi/ScreenTextMeasure.h"
#include "platform/gdi/WindowsMetafileContext.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/MessageBox.h"

namespace {

constexpr int kAnisotropic = 8;
constexpr int kPuzzleWanted = 0x01;
constexpr int kPuzzleNumbers = 0x03;
constexpr int kSolutionNumbers = 0x30;
// A bitmap beyond this many pixels is not attempted: it would not fit in memory anywhere.
constexpr long long kLargestBitmapPixels = 1LL << 28;

// The mark every HTML, PNG and JPEG export carries is kept scrambled, so that a text search of the
// program file neither finds nor changes it; the short form, for a crossword without a name, is
// its leading part.
constexpr char kCommentKey = 0x5A;
template <std::size_t N>
consteval std::array<char, N - 1> Scrambled(const char (&text)[N]) {
    std::array<char, N - 1> bytes{};
    for (std::size_t i = 0; i + 1 < N; ++i) bytes[i] = static_cast<char>(text[i] ^ kCommentKey);
    return bytes;
}
constexpr auto kScrambledComment = Scrambled("Made with Lorivane: ");
constexpr std::size_t kShortCommentLength = kScrambledComment.size() - 2;

std::string UnscrambledComment(std::size_t length) {
    // Read as the program runs, so that the compiler cannot put the plain text back.
    static volatile char key = kCommentKey;
    std::string text(length, '\0');
    for (std::size_t i = 0; i < length; ++i) text[i] = static_cast<char>(kScrambledComment[i] ^ key);
    return text;
}

constexpr const char* kNotWritten = "The file could not be exported";
constexpr const char* kEmptyLayouts = "The crossword's layouts are empty, so there is no puzzle text to export.";

constexpr int kAllowedGridFormats[ExportFormatCount] = {0x01, 0x70, 0x08, 0, 0, 0x7f, 0};

int Hundredths(int twips) { return static_cast<int>(twips * 2540.0 / exporting::kTwipsPerInch + 0.5); }

// What a metafile measures its numbers and letters with: the view's own measure when it has one,
// else the installed fonts, as the windows draw them.
class MetafileMeasure {
public:
    explicit MetafileMeasure(const GridViewWindows& view) : own_(view.Measure()) {
        if (own_ == nullptr) fonts_.emplace();
    }
    const gdi::TextMeasure& Get() const { return own_ != nullptr ? *own_ : *fonts_; }

private:
    const gdi::TextMeasure* own_;
    std::optional<gdi::ScreenTextMeasure> fonts_;
};

// A Windows metafile of the grid: its bits and the grid's size in twips.
struct GridMetafile {
    std::vector<std::uint8_t> bits;
    ui::Size twips;
};

GridMetafile RecordGridMetafile(GridViewWindows& view, bool letters, bool numbers) {
    GridMetafile metafile;
    metafile.twips = view.GridExtent(1.0, 1.0);
    const int unitsPerInch = exporting::MetafileUnitsPerInch(metafile.twips.width, metafile.twips.height);
    const MetafileMeasure measure(view);
    gdi::WindowsMetafileContext dc(measure.Get(), exporting::kTwipsPerInch / unitsPerInch);
    view.MakeGridMetafile(dc, letters, numbers);
    metafile.bits = dc.Finish();
    return metafile;
}

// The enhanced metafile of the grid, in twips with y upwards, its frame in 0.01 mm.
std::string GridEnhancedMetafile(GridViewWindows& view, bool letters, bool numbers) {
    const ui::Size twips = view.GridExtent(1.0, 1.0);
    const std::string name = view.DocumentName(GridViewWindows::NameOnly);
    const MetafileMeasure measure(view);
    gdi::EnhancedMetafileContext dc(measure.Get(), ui::Size{Hundredths(twips.width), Hundredths(twips.height)},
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

}  // namespace

int AllowedGridFormats(int format) {
    return format >= 0 && format < ExportFormatCount ? kAllowedGridFormats[format] : 0;
}

std::string ExportComment(const std::string& documentName) {
    if (documentName.empty()) return UnscrambledComment(kShortCommentLength);
    return UnscrambledComment(kScrambledComment.size()) + documentName;
}

std::string GridToTextOrRtfPicture(Grid& grid, GridViewWindows& view, bool numbers, int kindOrLetters,
                                   GridTextForm form) {
    if (form == GridTextForm::TextArt) return exporting::GridTextArt(grid, numbers, kindOrLetters != 0);
    const GridMetafile metafile = RecordGridMetafile(view, kindOrLetters != 0, numbers);
    const ui::Size size = view.LayoutGridExtent(kindOrLetters);
    return exporting::RtfPicture(metafile.bits, kAnisotropic, Hundredths(size.width), Hundredths(size.height));
}

GridOutputWindows::GridOutputWindows(Grid* grid, GridViewWindows* view) : GridOutput(grid), view_(view) {}

namespace {

// The page settings count in 1/365760 of an inch, RTF in twips (1/1440).
constexpr int kSettingUnitsPerTwip = 365760 / 1440;

// The document's paper and margins as RTF's document formatting, put after the opening "{\rtf1",
// so that a word processor lays the text out on the paper it was set up on, not its own default.
std::string WithPageFormat(std::string rtf, const GridViewWindows& view) {
    const auto twips = [&view](int setting) {
        return std::to_string((view.GetIntSetting(setting) + kSettingUnitsPerTwip / 2) / kSettingUnitsPerTwip);
    };
    const bool landscape = view.GetIntSetting(PaperWidth) > view.GetIntSetting(PaperHeight);
    const std::string format = "\\paperw" + twips(PaperWidth) + "\\paperh" + twips(PaperHeight) + "\\margl" +
                               twips(MarginLeft) + "\\margr" + twips(MarginRight) + "\\margt" + twips(MarginTop) +
                               "\\margb" + twips(MarginBottom) + (landscape ? "\\landscape" : "");
    constexpr std::string_view kOpener = "{\\rtf1";
    if (rtf.starts_with(kOpener)) rtf.insert(kOpener.size(), format);
    return rtf;
}

}  // namespace

// What one export makes before it delivers: the texts and the grid's picture in its one form.
struct GridOutputWindows::Made {
    std::string main;
    std::string rtf;
    std::optional<GridMetafile> metafile;
    std::string enhanced;
    std::optional<ui::Image> bitmap;
};

bool GridOutputWindows::MakeTexts(const GridOutputRequest& request, Made& made) {
    Grid& grid = *ExportedGrid();
    const auto puzzleText = [&](OutputMode mode) {
        return exporting::WritePuzzleText(grid, request.contentFlags, mode, [&](int kind, bool numbers) {
            return GridToTextOrRtfPicture(grid, *view_, numbers, kind,
                                          mode == OutputPlainText ? GridTextForm::TextArt : GridTextForm::RtfPicture);
        });
    };
    const bool puzzleTextWanted = request.format == ExportRtf || request.format == ExportText;
    if (puzzleTextWanted && !exporting::HasPuzzleText(grid, request.contentFlags)) {
        failure_ = kEmptyLayouts;
        return false;
    }
    switch (request.format) {
        case ExportRtf:
            made.rtf = WithPageFormat(puzzleText(OutputRtfGroup), *view_);
            made.main = puzzleText(OutputPlainText);
            return true;
        case ExportText:
            made.main = puzzleText(OutputPlainText);
            return true;
        case ExportAcrossText: {
            std::string error;
            if (exporting::WriteAcrossText(grid, made.main, &error)) return true;
            ui::MessageBox(nullptr, error, "Export Error", ui::IconExclamation);
            return false;
        }
        case ExportAnswerList:
            exporting::WriteAnswerList(grid, made.main);
            return true;
        case ExportIpuz:
            grid.WriteIpuz(*view_, made.main);
            return true;
        default:
            return true;
    }
}

bool GridOutputWindows::MakePicture(const GridOutputRequest& request, bool letters, bool numbers, Made& made) {
    switch (request.gridFormat) {
        case GridPictureWmf:
            made.metafile = RecordGridMetafile(*view_, letters, numbers);
            return true;
        case GridPictureEmf:
            made.enhanced = GridEnhancedMetafile(*view_, letters, numbers);
            return true;
        case GridPictureBmp:
        case GridPictureJpeg:
        case GridPicturePng:
            made.bitmap = GridBitmap(*view_, letters, numbers);
            return made.bitmap.has_value();
        case GridPictureText:
            made.main = exporting::GridTextArt(*ExportedGrid(), numbers, letters);
            return true;
        default:
            return true;
    }
}

bool GridOutputWindows::ToClipboard(const GridOutputRequest& request, bool letters, bool numbers, const Made& made) {
    std::vector<ui::ClipboardForm> forms;
    const ui::Image* picture = nullptr;
    std::optional<ui::Image> shown;
    const bool gridOnly = request.format == ExportGridOnly;
    const int gridFormat = request.gridFormat;
    if (gridOnly && (gridFormat == GridPictureWmf || gridFormat == GridPictureEmf)) {
        if (gridFormat == GridPictureWmf)
            forms.push_back({"image/x-wmf", PlaceableFileBytes(*made.metafile)});
        else
            forms.push_back({"image/x-emf", made.enhanced});
        // Programs that read no metafile still get the picture.
        shown = GridBitmap(*view_, letters, numbers);
        picture = shown ? &*shown : nullptr;
    } else if (gridOnly && gridFormat == GridPictureBmp) {
        const std::vector<std::uint8_t> bmp = exporting::BmpFileBytes(*made.bitmap);
        forms.push_back({"image/bmp", std::string(bmp.begin(), bmp.end())});
        picture = &*made.bitmap;
    } else if (!(gridOnly && (gridFormat == GridPictureJpeg || gridFormat == GridPicturePng))) {
        if (!made.main.empty()) forms.push_back({"text/plain", made.main});
        if (!made.rtf.empty()) forms.push_back({"text/rtf", made.rtf});
    }
    return ui::SetClipboardForms(forms, picture);
}

bool GridOutputWindows::WritePictureFile(int gridFormat, const std::string& target, const std::string& comment,
                                         const Made& made) {
    std::string refused;
    const bool written = [&] {
        switch (gridFormat) {
            case GridPictureWmf:
                return exporting::WritePlaceableMetafile(made.metafile->bits, made.metafile->twips.width,
                                                         made.metafile->twips.height, target, &refused);
            case GridPictureEmf:
                return ReplacementFile::WriteWhole(target, made.enhanced, &refused);
            case GridPictureBmp:
                return exporting::WriteBmpFile(*made.bitmap, target, &refused);
            case GridPictureJpeg:
                return exporting::WriteJpegFile(*made.bitmap, target, comment, &refused);
            case GridPicturePng:
                return exporting::WritePngFile(*made.bitmap, view_->ViewColour(WindowBackgroundColor), target, comment,
                                               &refused);
            default:
                return true;
        }
    }();
    if (!written) RefuseFile(target, refused);
    return written;
}

bool GridOutputWindows::WriteTextFile(const std::string& target, const std::string& text) {
    std::string refused;
    if (ReplacementFile::WriteWhole(target, text, &refused)) return true;
    RefuseFile(target, refused);
    return false;
}

void GridOutputWindows::RefuseFile(const std::string& target, const std::string& refused) {
    failedPath_ = target;
    if (!refused.empty()) failure_ = FileNotWrittenMessage(target, kNotWritten, refused);
}

bool GridOutputWindows::Output(const GridOutputRequest& request) {
    const int format = request.format;
    const int gridFormat = request.gridFormat;
    const int flags = request.contentFlags;
    const bool toFile = request.destination == ExportToFile;
    const std::string comment = ExportComment(view_->DocumentName(GridViewWindows::NameOnly));
    failure_.clear();
    failedPath_.clear();
    Made made;
    if (!MakeTexts(request, made)) return false;

    // The picture shows the solution unless the puzzle is wanted, and numbers where its part wants them.
    const bool letters = (flags & kPuzzleWanted) == 0;
    const bool numbers = (flags & kPuzzleNumbers) == kPuzzleNumbers || (flags & kSolutionNumbers) == kSolutionNumbers;
    if ((format == ExportHtml || format == ExportGridOnly) && !MakePicture(request, letters, numbers, made))
        return false;
    if (format == ExportHtml || (format == ExportGridOnly && gridFormat == GridPictureHtml)) {
        exporting::HtmlRequest html;
        html.numbers = numbers;
        html.letters = letters;
        html.clueLists = format == ExportHtml;
        html.comment = comment;
        if (format == ExportHtml && made.bitmap) {
            html.imageReference = platform::FileNameOfPath(request.imagePath);
            html.pictureWidth = made.bitmap->Width();
            html.pictureHeight = made.bitmap->Height();
        }
        exporting::WriteHtml(*ExportedGrid(), view_->Appearance(), html, made.main);
    }
    if (request.destination == ExportToClipboard && !ToClipboard(request, letters, numbers, made)) return false;

    const bool pictureFile =
        (toFile && format == ExportGridOnly && gridFormat != GridPictureText && gridFormat != GridPictureHtml) ||
        (format == ExportHtml && gridFormat != GridPictureHtml);
    if (pictureFile &&
        !WritePictureFile(gridFormat, format == ExportHtml ? request.imagePath : request.outputPath, comment, made))
        return false;
    const bool textFile =
        toFile && (format != ExportGridOnly || gridFormat == GridPictureText || gridFormat == GridPictureHtml);
    return !textFile || WriteTextFile(request.outputPath, made.rtf.empty() ? made.main : made.rtf);
}
