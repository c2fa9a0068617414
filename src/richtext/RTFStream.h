#pragma once
#include <string>
#include <vector>

#include "richtext/CharFormat.h"

// Builds an RTF document from characters handed over one at a time with their formats. A run
// states only how it differs from the default format, in a group of its own; the font and colour
// tables are collected in order of first use.
class RTFStream {
public:
    // The code page named in the header: text is code page 1252 throughout.
    static constexpr int AnsiCodePage = 1252;

    explicit RTFStream(const CharFormat& defaultFormat);

    void Put(char c, const CharFormat& format);
    // Control words outside every character group, such as a paragraph's format: an open group is
    // closed first, and the next character states its own format again.
    void PutControlWords(const std::string& words);
    // The whole document; a stream is finished once.
    std::string Finish();

    // The mask bits in which two complete formats differ; 0 when either is incomplete.
    std::uint32_t FormatChanges(const CharFormat& a, const CharFormat& b) const;

private:
    void OpenGroup(const CharFormat& format, std::uint32_t changes);
    int FontNumber(const CharFormat& format);
    int ColourNumber(const CharFormat& format);

    CharFormat default_;
    ui::Colour defaultColour_;
    CharFormat last_;
    std::string body_;
    bool groupOpen_ = false;
    std::vector<std::string> fonts_;
    std::vector<ui::Colour> colours_;
};
