/*
 * Reads test inputs from the richtext fixtures directory, either one file byte for byte or the
 * sorted names of its RTF files.
 */
#pragma once
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

inline std::string ReadFixture(const std::string& name) {
    std::ifstream in(std::string(LV_FIXTURES_DIR) + "/richtext/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::vector<std::string> RtfFixtureNames() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(LV_FIXTURES_DIR) + "/richtext"))
        if (entry.path().extension() == ".rtf") names.push_back(entry.path().filename().string());
    /* directory_iterator promises no order; sorting keeps test runs repeatable. */
    std::sort(names.begin(), names.end());
    return names;
}
