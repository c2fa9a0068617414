#pragma once
#include <string>
#include <vector>

// The merged font and colour tables of one RTF text built from several RTF pieces: the host's
// own entries first (so that its numbers stay valid), then every entry a piece brings that the
// host lacks. Entries are raw table texts and are the same entry only when equal byte for byte.
class RTFMergeContext {
public:
    // Just after the "{\rtf1" opener: where tables go when the host has none.
    static constexpr int OpenerEnd = 6;

    // Takes over the host's tables as the reader found them. An offset of 0 means the host has
    // no such table; a negative offset means the reader could not place it.
    void AdoptTables(int colourStart, int colourEnd, int fontStart, int fontEnd,
                     const std::vector<std::string>& colours, const std::vector<std::string>& fonts);

    int ColourIndex(const std::string& entry);
    int FontIndex(const std::string& entry);

    // Where the merged tables go: after the host's opener, or in place of the host's own tables.
    enum class TablePlacement { AfterOpener, ReplaceHostTables };
    void WriteTables(std::string& text, TablePlacement placement) const;

    const std::vector<std::string>& Colours() const { return colours_; }
    const std::vector<std::string>& Fonts() const { return fonts_; }

private:
    int colourStart_ = OpenerEnd;
    int colourEnd_ = OpenerEnd;
    int fontStart_ = OpenerEnd;
    int fontEnd_ = OpenerEnd;
    std::vector<std::string> colours_;
    std::vector<std::string> fonts_;
};
