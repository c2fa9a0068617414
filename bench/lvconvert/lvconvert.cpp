// lvconvert: converts a crossword between the native format and ipuz, so setters can convert files
// in bulk and anyone can check the ipuz reader on real files without a window.
//
//   lvconvert IN OUT   reads IN (native document, template or ipuz) as File > Open does, prints the
//                      load result and the reader's report lines on standard error, and writes OUT
//                      by its extension: .lvm native, .ipuz ipuz. Exits 1 when reading or writing
//                      fails, 2 on a wrong command line. A file it cannot write (a full disk, a
//                      file size limit) is named with the system's reason, and the earlier file
//                      of that name is kept.

#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>

#include "document/Grid.h"
#include "document/HeadlessGridView.h"
#include "document/NewCrosswordContext.h"
#include "persist/FileUtilities.h"
#include "platform/Files.h"
#include "platform/ReplacementFile.h"

namespace {

constexpr int kFailed = 1;
constexpr int kUsage = 2;
// Load-result bits 0x01 to 0x20 say that nothing was read.
constexpr int kFailureBits = 0x3F;

int Convert(const std::string& in, const std::string& out) {
    const bool ipuz = IsIpuzFileName(out);
    if (!ipuz && !EndsWithIgnoreCase(out, ".lvm")) {
        std::cerr << out << ": the output name must end in .lvm or .ipuz\n";
        return kUsage;
    }
    Grid grid;
    HeadlessGridView view(&grid);
    const int result = grid.Open(in, true, NewCrosswordContext{}, false);
    std::fprintf(stderr, "load result 0x%02x\n", static_cast<unsigned>(result));
    const std::string reports = grid.UnrecognisedPartsText();
    if (!reports.empty()) std::cerr << reports << '\n';
    if ((result & kFailureBits) != 0) return kFailed;
    std::string text;
    if (ipuz) {
        grid.WriteIpuz(view, text);
    } else {
        std::ostringstream native;
        grid.WriteNative(native, Grid::WriteComplete);
        text = native.str();
    }
    std::string failure;
    if (!ReplacementFile::WriteWhole(out, text, &failure)) {
        std::cerr << out << ": could not be written" << (failure.empty() ? "" : ": " + failure) << '\n';
        return kFailed;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    platform::TakeFileSizeLimitAsWriteFailure();
    if (argc != 3) {
        std::cerr << "usage: lvconvert IN OUT   (OUT ending in .lvm or .ipuz)\n";
        return kUsage;
    }
    return Convert(argv[1], argv[2]);
}
