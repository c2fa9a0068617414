#pragma once
// What poppler's tools read from a PDF, each run with a time limit.
#include <regex>
#include <string>
#include <vector>

#include "../JudgeProgram.h"

namespace shell_test {

// What a program prints on its standard output, run with a time limit in seconds; a program that
// hangs is killed and fails the test (JudgeProgram.h).
inline std::string Capture(const std::string& command, int limit = 60) { return judge::Capture(command, limit); }

inline int PdfPages(const std::string& path) {
    std::smatch match;
    const std::string info = Capture("pdfinfo '" + path + "'");
    return std::regex_search(info, match, std::regex("Pages:\\s+(\\d+)")) ? std::stoi(match[1]) : -1;
}

// The text of each page, as poppler reads it keeping the layout.
inline std::vector<std::string> PdfPageTexts(const std::string& path) {
    const std::string text = Capture("pdftotext -layout '" + path + "' -");
    std::vector<std::string> pages;
    std::size_t start = 0;
    for (std::size_t at = text.find('\f'); at != std::string::npos; at = text.find('\f', start)) {
        pages.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    return pages;
}

}  // namespace shell_test
