#pragma once
// The grid's bitmap as a file: BMP by our own code, PNG through libpng and JPEG through libjpeg.
// Each file is written whole or not at all. Errors inside the libraries are shown once in a
// message box ("PNG Library Error", "JPEG Library Error") and end the writer with false; a write
// the system refused (a full disk) is no library error: its reason goes to failure, when given,
// for the caller to report with the file's name.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/Colour.h"
#include "platform/ui/Image.h"

namespace exporting {

// A 24-bit bottom-up BMP file: file header, information header and the rows.
std::vector<std::uint8_t> BmpFileBytes(const ui::Image& image);
bool WriteBmpFile(const ui::Image& image, const std::string& path, std::string* failure = nullptr);

// Interlaced RGB with the comment as a "Comment" text and the transparent colour as its one
// transparent value.
bool WritePngFile(const ui::Image& image, ui::Colour transparent, const std::string& path, const std::string& comment,
                  std::string* failure = nullptr);

// Quality 85 with baseline tables, the comment in a comment marker.
bool WriteJpegFile(const ui::Image& image, const std::string& path, const std::string& comment,
                   std::string* failure = nullptr);

}  // namespace exporting
