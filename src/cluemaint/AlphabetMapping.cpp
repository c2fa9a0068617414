#include "cluemaint/AlphabetMapping.h"

// The reading of alphabet mapping files in chunks of bounded length, with chains of mappings
// followed and cycles left alone, so that any file, however written, gives a table or a line number
// to report.

#include "persist/FileUtilities.h"
#include "platform/Files.h"

#include <algorithm>
#include <array>
#include <optional>
#include <sstream>

namespace {

constexpr std::size_t kCodes = 256;
constexpr char kEquals = '=';
constexpr std::size_t kDropLine = 2;
constexpr std::size_t kMapLine = 3;
const char* const kShippedMappingName = "default.kzm";

// The next piece of a line: up to the line feed or kMappingPieceLength characters, without its
// line end; false at the end of the stream.
bool ReadPiece(std::istream& in, std::string& piece) {
    piece.clear();
    bool any = false;
    char c = 0;
    while (piece.size() < kMappingPieceLength && in.get(c)) {
        any = true;
        if (c == '\n') {
            if (!piece.empty() && piece.back() == '\r') piece.pop_back();
            return true;
        }
        piece += c;
    }
    return any;
}

// Where the chain from code c ends: at a dropped character or at one already passed.
unsigned char FollowChain(const std::array<unsigned char, kCodes>& working, std::size_t c) {
    std::array<bool, kCodes> passed{};
    auto ch = static_cast<unsigned char>(c);
    while (ch != 0 && !passed[ch]) {
        passed[ch] = true;
        ch = working[ch];
    }
    return ch;
}

}  // namespace

bool ReadAlphabetMapping(std::istream& in, unsigned char* table, std::size_t tableSize, int& lineNumber) {
    lineNumber = 0;
    std::array<unsigned char, kCodes> working{};
    for (std::size_t c = 0; c < kCodes; ++c) working[c] = static_cast<unsigned char>(c);
    std::string line;
    while (ReadPiece(in, line)) {
        ++lineNumber;
        if ((line.size() != kDropLine && line.size() != kMapLine) || line[1] != kEquals) return false;
        working[static_cast<unsigned char>(line[0])] =
            line.size() == kDropLine ? 0 : static_cast<unsigned char>(line[2]);
    }
    if (in.bad()) return false;
    std::array<unsigned char, kCodes> result{};
    for (std::size_t c = 0; c < kCodes; ++c) result[c] = FollowChain(working, c);
    // Ends of lines and the string end never stand for letters, whatever the file says.
    for (const unsigned char never : {'\0', '\n', '\r'}) result[never] = 0;
    std::copy_n(result.begin(), std::min(tableSize, kCodes), table);
    return true;
}

const char* MappingFaultText(MappingFault fault) {
    switch (fault) {
        case MappingFault::Unreadable:
            return "the file cannot be read";
        case MappingFault::LostCharacter:
            return "it holds a character that the clue database cannot store";
        case MappingFault::MalformedLine:
            return "a line is a character and =, then the letter it stands for or nothing";
        case MappingFault::None:
            break;
    }
    return "";
}

bool ReadAlphabetMapping(const std::string& path, unsigned char* table, std::size_t tableSize, int& lineNumber,
                         MappingFault* fault) {
    const auto fails = [fault](MappingFault why) {
        if (fault) *fault = why;
        return false;
    };
    lineNumber = 0;
    if (fault) *fault = MappingFault::None;
    const std::optional<platform::TextIn1252> text = platform::ReadOutsideTextFile(path);
    if (!text) return fails(MappingFault::Unreadable);
    // A character the code page cannot hold can be neither kept nor mapped: its line is wrong.
    if (!text->linesWithLostCharacters.empty()) {
        lineNumber = text->linesWithLostCharacters.front();
        return fails(MappingFault::LostCharacter);
    }
    std::istringstream in(text->text);
    return ReadAlphabetMapping(in, table, tableSize, lineNumber) || fails(MappingFault::MalformedLine);
}

std::string ShippedAlphabetMapping() { return ProgramFolder() + kShippedMappingName; }
