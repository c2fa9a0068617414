#pragma once
// What poppler's tools read from a PDF, each run with a time limit.
#include <cstdio>
#include <regex>
#include <string>
#include <vector>

namespace shell_test {

// What a program prints on its standard output, run with a time limit in seconds.
inline std::string Capture(const std::string& command, int limit = 60) {
    std::string output;
    if (FILE* pipe = ::popen(("timeout " + std::to_string(limit) + " " + command + " 2>/dev/null").c_str(), "r")) {
        char buffer[4096];
        std::size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
        ::pclose(pipe);
    }
    return output;
}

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
