#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

// The bit-level helpers of the dictionary builder: the Huffman code over byte frequencies, the
// output file with its sticky error flag, the bit writer, letter scores and definition strings.

struct CodeTable {
    std::array<std::uint32_t, 256> frequency{};
    std::array<std::uint8_t, 256> length{};
    std::array<std::uint32_t, 256> code{};
};

// Result of BuildHuffmanCodes.
enum HuffmanResult { kFixedCode = 0, kHuffmanCode = 1, kNoFrequencies = -1 };

// Fills lengths and codes from the frequencies, the bit nearest the root at position length-1.
// Equal weights are ordered by tree number (leaves by byte value, merged trees numbered from 256
// in order of making), higher numbers first, so the two lightest with the lowest numbers join.
int BuildHuffmanCodes(CodeTable& table);

// Turns every code end for end so that the bit nearest the root is written first.
void ReverseCodeBits(CodeTable& table);

// A binary output file that tracks its offset and remembers any failed write.
class DictionaryOutput {
public:
    explicit DictionaryOutput(std::FILE* file) : file_(file) {}

    // False when this write fell short.
    bool Write(const void* data, std::size_t size);
    void WriteU32(std::uint32_t value);
    void WriteU16(std::uint16_t value);
    void Rewind();
    std::uint32_t Offset() const { return static_cast<std::uint32_t>(offset_); }
    bool Failed() const { return failed_; }
    void SetFailed() { failed_ = true; }

private:
    std::FILE* file_;
    std::uint64_t offset_ = 0;
    bool failed_ = false;
};

// Packs codes into 16-bit little-endian units, least significant bit first.
class BitWriter {
public:
    BitWriter(DictionaryOutput& file, const CodeTable& codes) : file_(file), codes_(codes) {}

    void Put(int count, std::uint32_t value);
    void PutText(const unsigned char* bytes, std::size_t count);
    void PutEnd();
    void Flush();

private:
    void WriteUnit(std::uint16_t unit);

    DictionaryOutput& file_;
    const CodeTable& codes_;
    std::uint32_t buffer_ = 0;
    int held_ = 0;
};

// log2(n * k / total) rounded half away from zero; -128 when n is 0.
std::int8_t LetterScoreValue(std::uint32_t n, std::uint32_t total, std::uint32_t nonZero);

bool WriteScrambled(DictionaryOutput& file, std::string_view text);

// The definition reduced to the characters its words are indexed from.
std::string DefinitionPlainText(std::string_view text);

// The first word of a record, shown in progress texts.
std::string RecordFirstWord(std::string_view record);
