#include "export/PictureFiles.h"

// The grid's bitmap written as BMP by hand and as PNG and JPEG through their libraries, whose
// errors are caught and reported once; every file is written whole or not at all.

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>
#include <png.h>

#include "platform/ReplacementFile.h"
#include "platform/ui/MessageBox.h"

namespace exporting {
namespace {

constexpr int kBytesPerPixel = 3;
constexpr std::uint32_t kBmpFileHeaderSize = 14;
constexpr std::uint32_t kBmpInfoHeaderSize = 40;
constexpr std::uint16_t kBmpBitCount = 24;
constexpr int kPixelsPerMetre = 3780;  // 96 dots an inch
constexpr int kJpegQuality = 85;

void PutLittleEndian(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>((value >> (8 * i)) & 0xff));
}

// One row of the picture as red, green and blue bytes.
void FillRgbRow(const ui::Image& image, int y, std::uint8_t* row) {
    for (int x = 0; x < image.Width(); ++x) {
        const ui::Colour colour = image.Pixel(x, y);
        row[kBytesPerPixel * x] = static_cast<std::uint8_t>(ui::RedOf(colour));
        row[kBytesPerPixel * x + 1] = static_cast<std::uint8_t>(ui::GreenOf(colour));
        row[kBytesPerPixel * x + 2] = static_cast<std::uint8_t>(ui::BlueOf(colour));
    }
}

void LibraryErrorBox(const char* caption, const char* text) { ui::MessageBox(nullptr, text, caption, ui::IconStop); }

constexpr const char* kPngCaption = "PNG Library Error";

// A warning is told at once, and the library goes on writing.
void PngWarningBox(png_structp, png_const_charp text) { LibraryErrorBox(kPngCaption, text); }

// The error waits for the end of the writing, which shows whether the system refused a write.
[[noreturn]] void PngErrorHandler(png_structp png, png_const_charp text) {
    auto* said = static_cast<std::string*>(png_get_error_ptr(png));
    *said += std::string(said->empty() ? "" : "\n") + text;
    png_longjmp(png, 1);
}

// The libpng part of the PNG writer; only plain data lives in this frame, so that the library's
// longjmp skips no destructor.
bool WritePng(png_structp png, png_infop info, std::FILE* file, const ui::Image& image, ui::Colour transparent,
              const std::string& comment, std::uint8_t* row) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.Width()), static_cast<png_uint_32>(image.Height()), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_ADAM7, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_text text{};
    text.compression = PNG_TEXT_COMPRESSION_NONE;
    text.key = const_cast<char*>("Comment");
    text.text = const_cast<char*>(comment.c_str());
    text.text_length = comment.size();
    png_set_text(png, info, &text, 1);
    png_color_16 clear{};
    clear.red = static_cast<png_uint_16>(ui::RedOf(transparent));
    clear.green = static_cast<png_uint_16>(ui::GreenOf(transparent));
    clear.blue = static_cast<png_uint_16>(ui::BlueOf(transparent));
    png_set_tRNS(png, info, nullptr, 0, &clear);
    png_write_info(png, info);
    const int passes = png_set_interlace_handling(png);
    for (int pass = 0; pass < passes; ++pass)
        for (int y = 0; y < image.Height(); ++y) {
            FillRgbRow(image, y, row);
            png_write_row(png, row);
        }
    png_write_end(png, info);
    return true;
}

struct JpegError {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    std::string* said;
};

// Kept, as PNG's are, until the writing ends and shows whether the system refused a write.
void JpegOutputMessage(j_common_ptr info) {
    char text[JMSG_LENGTH_MAX];
    (*info->err->format_message)(info, text);
    std::string& said = *reinterpret_cast<JpegError*>(info->err)->said;
    said += std::string(said.empty() ? "" : "\n") + text;
}

[[noreturn]] void JpegErrorExit(j_common_ptr info) {
    (*info->err->output_message)(info);
    std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1);
}

// The libjpeg part of the JPEG writer, with plain data only, as for PNG.
bool WriteJpeg(jpeg_compress_struct& jpeg, JpegError& error, std::FILE* file, const ui::Image& image,
               const std::string& comment, std::uint8_t* row) {
    if (setjmp(error.jump)) return false;
    jpeg_create_compress(&jpeg);
    jpeg_stdio_dest(&jpeg, file);
    jpeg.image_width = static_cast<JDIMENSION>(image.Width());
    jpeg.image_height = static_cast<JDIMENSION>(image.Height());
    jpeg.input_components = kBytesPerPixel;
    jpeg.in_color_space = JCS_RGB;
    jpeg_set_defaults(&jpeg);
    jpeg_set_quality(&jpeg, kJpegQuality, TRUE);
    jpeg_start_compress(&jpeg, TRUE);
    jpeg_write_marker(&jpeg, JPEG_COM, reinterpret_cast<const JOCTET*>(comment.data()),
                      static_cast<unsigned>(comment.size()));
    for (int y = 0; y < image.Height(); ++y) {
        FillRgbRow(image, y, row);
        JSAMPROW rows[1] = {row};
        jpeg_write_scanlines(&jpeg, rows, 1);
    }
    jpeg_finish_compress(&jpeg);
    return true;
}

// A write the system refused is told by the caller, with the file and the system's reason, in
// place of the library's guess at it; anything else the library said is shown as its own.
bool Finish(ReplacementFile& file, bool written, const char* caption, const std::string& said, std::string* failure) {
    const bool committed = written && file.Commit();
    const std::string refused = file.Failure();
    if (!refused.empty()) {
        if (failure != nullptr) *failure = refused;
    } else if (!said.empty()) {
        LibraryErrorBox(caption, said.c_str());
    }
    return committed;
}

std::vector<std::uint8_t> RowBuffer(const ui::Image& image) {
    return std::vector<std::uint8_t>(static_cast<std::size_t>(image.Width()) * kBytesPerPixel + 4);
}

}  // namespace

std::vector<std::uint8_t> BmpFileBytes(const ui::Image& image) {
    const auto width = static_cast<std::uint32_t>(image.Width());
    const auto height = static_cast<std::uint32_t>(image.Height());
    const std::uint32_t stride = (width * kBytesPerPixel + 3) / 4 * 4;
    const std::uint32_t offset = kBmpFileHeaderSize + kBmpInfoHeaderSize;
    std::vector<std::uint8_t> out;
    out.reserve(offset + static_cast<std::size_t>(stride) * height);
    out.push_back('B');
    out.push_back('M');
    PutLittleEndian(out, offset + stride * height, 4);
    PutLittleEndian(out, 0, 4);  // reserved
    PutLittleEndian(out, offset, 4);
    PutLittleEndian(out, kBmpInfoHeaderSize, 4);
    PutLittleEndian(out, width, 4);
    PutLittleEndian(out, height, 4);  // positive: rows from the bottom
    PutLittleEndian(out, 1, 2);       // planes
    PutLittleEndian(out, kBmpBitCount, 2);
    PutLittleEndian(out, 0, 4);  // no compression
    PutLittleEndian(out, stride * height, 4);
    PutLittleEndian(out, kPixelsPerMetre, 4);
    PutLittleEndian(out, kPixelsPerMetre, 4);
    PutLittleEndian(out, 0, 4);  // colours used
    PutLittleEndian(out, 0, 4);  // colours important
    for (int y = image.Height() - 1; y >= 0; --y) {
        for (int x = 0; x < image.Width(); ++x) {
            const ui::Colour colour = image.Pixel(x, y);
            out.push_back(static_cast<std::uint8_t>(ui::BlueOf(colour)));
            out.push_back(static_cast<std::uint8_t>(ui::GreenOf(colour)));
            out.push_back(static_cast<std::uint8_t>(ui::RedOf(colour)));
        }
        out.resize(out.size() + stride - width * kBytesPerPixel, 0);
    }
    return out;
}

bool WriteBmpFile(const ui::Image& image, const std::string& path, std::string* failure) {
    if (image.Width() <= 0 || image.Height() <= 0) return false;
    const std::vector<std::uint8_t> bytes = BmpFileBytes(image);
    return ReplacementFile::WriteWhole(
        path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), failure);
}

bool WritePngFile(const ui::Image& image, ui::Colour transparent, const std::string& path, const std::string& comment,
                  std::string* failure) {
    ReplacementFile file(path);
    if (!file.IsOpen()) return Finish(file, false, "", "", failure);
    std::vector<std::uint8_t> row = RowBuffer(image);
    std::string said;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &said, PngErrorHandler, PngWarningBox);
    if (png == nullptr) return false;
    png_infop info = png_create_info_struct(png);
    const bool written = info != nullptr && WritePng(png, info, file.Stream(), image, transparent, comment, row.data());
    png_destroy_write_struct(&png, info ? &info : nullptr);
    return Finish(file, written, kPngCaption, said, failure);
}

bool WriteJpegFile(const ui::Image& image, const std::string& path, const std::string& comment, std::string* failure) {
    ReplacementFile file(path);
    if (!file.IsOpen()) return Finish(file, false, "", "", failure);
    std::vector<std::uint8_t> row = RowBuffer(image);
    std::string said;
    jpeg_compress_struct jpeg{};
    JpegError error{};
    error.said = &said;
    jpeg.err = jpeg_std_error(&error.manager);
    error.manager.output_message = JpegOutputMessage;
    error.manager.error_exit = JpegErrorExit;
    const bool written = WriteJpeg(jpeg, error, file.Stream(), image, comment, row.data());
    jpeg_destroy_compress(&jpeg);
    return Finish(file, written, "JPEG Library Error", said, failure);
}

}  // namespace exporting
