// rtfbench --to text|html|rtf FILE   prints the conversion of an RTF file, bytes as they are
// rtfbench time                      prints conversion throughput for a large generated text
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <string>

#include "richtext/DocumentRtfWriter.h"
#include "richtext/Outputter.h"
#include "richtext/RTFMergeContext.h"
#include "richtext/TextConversions.h"

namespace {

int Usage() {
    std::cerr << "usage: rtfbench --to text|html|rtf FILE\n       rtfbench time\n";
    return 2;
}

// The text as one RTF document of its own: a group renumbered through fresh tables, with the
// merged tables written in front.
std::string NormalisedRtf(const std::string& text) {
    // Plain text has no tables to merge and goes back unchanged, without an RTF wrapper.
    if (!IsRtf(text)) return text;
    RTFMergeContext merge;
    // The conversion has to come first: it fills the merge context with the fonts and colours the
    // group uses, and only then can the tables be written in behind the opening {\rtf1.
    std::string document = "{\\rtf1" + ConvertRtf(text, OutputRtfGroup, 0, &merge) + "}";
    merge.WriteTables(document, RTFMergeContext::TablePlacement::AfterOpener);
    return document;
}

int Convert(const std::string& target, const char* path) {
    // Binary mode keeps line ends and other bytes exactly as they are in the file.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::cerr << "rtfbench: cannot read " << path << "\n";
        return 1;
    }
    // The file is read before the target is checked, so an unreadable file returns 1 even when the
    // target is unknown too.
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::string result;
    if (target == "text")
        result = ConvertRtf(text, OutputPlainText);
    else if (target == "html")
        result = ConvertRtf(text, OutputHtml);
    else if (target == "rtf")
        result = NormalisedRtf(text);
    else
        return Usage();
    // Written by length and with no line end added, so zero bytes in the result do not cut it
    // short.
    std::fwrite(result.data(), 1, result.size(), stdout);
    return 0;
}

// Clue-list-like text: paragraphs with tabs, runs in several fonts, colours and effects,
// special characters and hex escapes.
std::string GeneratedRtf(std::size_t paragraphs) {
    // The colour table opens with an empty entry, the default colour, so \cf1 in the paragraphs is
    // red and \cf0 goes back to the default. The second tab stop is right-aligned, for the (4,5)
    // at the end of each line.
    std::string rtf =
        "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}"
        "{\\f1\\froman\\fcharset0 Times New Roman;}}{\\colortbl ;\\red255\\green0\\blue0;"
        "\\red0\\green0\\blue255;}\\pard\\tx720\\tqr\\tx5000\\f0\\fs20 ";
    for (std::size_t i = 0; i < paragraphs; ++i) {
        // The clue numbers run from 1 to 40 and start again: index 39 gives 40 and index 40 gives
        // 1.
        rtf += std::to_string(i % 40 + 1) + "\\tab {\\b Bird} flies {\\i home} \\cf1 caf\\'e9\\cf0  \\emdash  ";
        rtf += "{\\f1\\ul to the \\ldblquote nest\\rdblquote }\\tab (4,5)\\par\r\n";
    }
    return rtf + "}";
}

double Seconds(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

int Time() {
    const std::string rtf = GeneratedRtf(50000);
    const double megabytes = static_cast<double>(rtf.size()) / (1024.0 * 1024.0);
    std::printf("%-16s %8s %10s %8s\n", "conversion", "input MB", "ms", "MB/s");
    // Every row is rated against the size of the same generated RTF, also the one that writes from
    // a document, so the rates can be compared. An input of 5 MB done in 0.1 s shows 100.0 ms and
    // 50.0 MB/s.
    const auto report = [megabytes](const char* name, double seconds) {
        std::printf("%-16s %8.2f %10.1f %8.1f\n", name, megabytes, seconds * 1000.0, megabytes / seconds);
    };
    report("text", Seconds([&] { ConvertRtf(rtf, OutputPlainText); }));
    report("html", Seconds([&] { ConvertRtf(rtf, OutputHtml); }));
    // The merge context is made inside the timed step, so its cost counts, but no tables are
    // written out here.
    report("rtf group", Seconds([&] {
               RTFMergeContext merge;
               ConvertRtf(rtf, OutputRtfGroup, 0, &merge);
           }));
    // Filled by the "document" step and read by the "write document" step, so those two must stay
    // in this order.
    FormattedTextDocument document;
    report("document", Seconds([&] { ConvertRtf(rtf, OutputDocument, 0, nullptr, &document); }));
    report("write document", Seconds([&] { WriteDocumentRtf(document, 1, 0, 0, FormattedTextDocument::ToEnd); }));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Without arguments the command is empty, matches neither form and ends in the usage text.
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "--to" && argc == 4) return Convert(argv[2], argv[3]);
    if (command == "time" && argc == 2) return Time();
    return Usage();
}
