/*
 * Byte counts become codes, and codes become bits in a file. BuildHuffmanCodes fills a table's
 * lengths and codes from its frequencies, ReverseCodeBits turns the codes round for a writer that
 * sends low bits first, and BitWriter packs them into 16-bit units that go out through
 * DictionaryOutput. That output remembers a failed write, so the calls in between need not pass it
 * on. DefinitionPlainText and RecordFirstWord work on strings alone.
 */
#include "dictionary/DictionaryCoding.h"

// The bit-level helpers the dictionary builder writes with: a Huffman code with a fixed tie-break,
// so that the same word list always gives the same file, the bit writer, an output that remembers a
// failed write, letter scores and the reduction of definition texts.

#include "dictionary/DictionaryFormat.h"
#include "platform/Letters1252.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

// A leaf holds its byte and no children; a joined node keeps byte at -1 and owns two. Only leaves
// collect code and length.
struct HuffmanNode {
    std::unique_ptr<HuffmanNode> zero;
    std::unique_ptr<HuffmanNode> one;
    int byte = -1;
    int number = 0;
    std::uint32_t weight = 0;
    int length = 0;
    std::uint32_t code = 0;
};

using Tree = std::unique_ptr<HuffmanNode>;

// Heaviest first; among equal weights the higher tree number first, so the order is total.
bool CompareByWeight(const Tree& a, const Tree& b) {
    if (a->weight != b->weight) return a->weight > b->weight;
    return a->number > b->number;
}

// Prepends one bit to every code under the tree.
void PrependBit(HuffmanNode& node, std::uint32_t bit) {
    if (node.byte >= 0) {
        // Each join puts its bit above the earlier ones, so the root's branch ends up highest.
        // Past 32 bits the code is full, but length goes on counting so that StoreCodes can reject
        // it.
        if (node.length < 32) node.code |= bit << node.length;
        ++node.length;
        return;
    }
    PrependBit(*node.zero, bit);
    PrependBit(*node.one, bit);
}

// Returns false when some code is longer than the file allows.
bool StoreCodes(const HuffmanNode& node, CodeTable& table) {
    if (node.byte >= 0) {
        table.length[node.byte] = static_cast<std::uint8_t>(std::min(node.length, 255));
        table.code[node.byte] = node.code;
        return node.length <= kzd::kMaxCodeLength;
    }
    const bool zeroFits = StoreCodes(*node.zero, table);
    return StoreCodes(*node.one, table) && zeroFits;
}

// Each byte stands for itself in eight bits, even one with no count, which a Huffman table leaves
// at length 0.
void SetFixedCode(CodeTable& table) {
    for (int i = 0; i < 256; ++i) {
        table.length[i] = 8;
        table.code[i] = static_cast<std::uint32_t>(i);
    }
}

bool IsHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

int HexValue(char c) {
    if (c <= '9') return c - '0';
    return (c | 0x20) - 'a' + 10;
}

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool IsRecordSeparator(char c) { return c == ':' || c == ';' || c == '|' || c == '\\' || c == '\n'; }

// Control words that stand for a gap between words.
bool IsBlankControlWord(std::string_view name) {
    static constexpr std::string_view kNames[] = {"bin",    "par",    "line",   "tab",       "emdash",   "endash",
                                                  "bullet", "lquote", "rquote", "ldblquote", "rdblquote"};
    return std::find(std::begin(kNames), std::end(kNames), name) != std::end(kNames);
}

// Reads the control symbol or word after the backslash at i; returns the index after it.
std::size_t ReduceControl(std::string_view text, std::size_t i, std::string& out) {
    ++i;
    if (i >= text.size()) return i;
    const char c = text[i];
    if (c == '\'' && i + 2 < text.size() && IsHex(text[i + 1]) && IsHex(text[i + 2])) {
        out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
        return i + 3;
    }
    if (c == '-' || c == '_') {
        out += '-';
        return i + 1;
    }
    if (c == '\\' || c == '{' || c == '}') {
        out += c;
        return i + 1;
    }
    if (!IsAsciiLetter(c)) return i + 1;
    const std::size_t start = i;
    while (i < text.size() && IsAsciiLetter(text[i])) ++i;
    const std::string_view name = text.substr(start, i - start);
    if (i < text.size() && text[i] == '-') ++i;
    while (i < text.size() && platform::IsDigit1252(text[i])) ++i;
    // i now stands after any sign and digits, so the limit covers name and number together: \par
    // has 3 characters and passes, \bin1234567 has 10 and gives no blank.
    if (i - start < 10 && IsBlankControlWord(name)) out += ' ';
    if (i < text.size() && text[i] == ' ') ++i;
    return i;
}

}  // namespace

int BuildHuffmanCodes(CodeTable& table) {
    std::vector<Tree> trees;
    for (int i = 0; i < 256; ++i) {
        table.length[i] = 0;
        table.code[i] = 0;
        if (table.frequency[i] == 0) continue;
        auto leaf = std::make_unique<HuffmanNode>();
        leaf->byte = i;
        leaf->number = i;
        leaf->weight = table.frequency[i];
        trees.push_back(std::move(leaf));
    }
    if (trees.empty()) return kNoFrequencies;
    int nextNumber = 256;
    while (trees.size() > 1) {
        // With counts A 5, B 2 and C 1, C and B are joined first, B taking 0 and C taking 1; their
        // node of weight 3 then joins A, which gives A 0, B 10 and C 11.
        std::sort(trees.begin(), trees.end(), CompareByWeight);
        Tree last = std::move(trees.back());
        trees.pop_back();
        Tree nextToLast = std::move(trees.back());
        trees.pop_back();
        PrependBit(*nextToLast, 0);
        PrependBit(*last, 1);
        auto joined = std::make_unique<HuffmanNode>();
        // Weights are counts of bytes in a file below 4 GB, so the sum cannot wrap.
        joined->weight = nextToLast->weight + last->weight;
        joined->number = nextNumber++;
        joined->zero = std::move(nextToLast);
        joined->one = std::move(last);
        trees.push_back(std::move(joined));
    }
    if (StoreCodes(*trees.front(), table)) return kHuffmanCode;
    SetFixedCode(table);
    return kFixedCode;
}

// Moves the root's branch to bit 0, the first bit BitWriter sends: 110 of length 3 becomes 011. A
// second call would undo the first.
void ReverseCodeBits(CodeTable& table) {
    for (int i = 0; i < 256; ++i) {
        const int length = table.length[i];
        std::uint32_t reversed = 0;
        for (int j = 0; j < length; ++j) {
            if (table.code[i] & (std::uint32_t(1) << j)) reversed |= std::uint32_t(1) << (length - 1 - j);
        }
        table.code[i] = reversed;
    }
}

// The result covers this write alone; reaching the offset limit shows only in failed_, which later
// good writes leave set.
bool DictionaryOutput::Write(const void* data, std::size_t size) {
    const bool written = std::fwrite(data, 1, size, file_) == size;
    offset_ += size;
    // Offsets are 31-bit in the file: bit 31 marks the ends of lists.
    if (!written || offset_ >= kzd::kLastEntryBit) failed_ = true;
    return written;
}

void DictionaryOutput::WriteU32(std::uint32_t value) {
    unsigned char bytes[4];
    kzd::PutU32(bytes, value);
    Write(bytes, sizeof bytes);
}

void DictionaryOutput::WriteU16(std::uint16_t value) {
    unsigned char bytes[2];
    kzd::PutU16(bytes, value);
    Write(bytes, sizeof bytes);
}

// The flush brings out errors of writes the C library still buffers. failed_ is not cleared.
void DictionaryOutput::Rewind() {
    if (std::fflush(file_) != 0 || std::fseek(file_, 0, SEEK_SET) != 0) failed_ = true;
    offset_ = 0;
}

void BitWriter::WriteUnit(std::uint16_t unit) { file_.WriteU16(unit); }

// Takes up to 32 bits, lowest first. With 10 bits held, a 12-bit value fills the unit with its low
// 6 bits and leaves the other 6 in the buffer. A unit filled exactly waits for the next Put or
// Flush.
void BitWriter::Put(int count, std::uint32_t value) {
    if (count < 32) value &= (std::uint32_t(1) << count) - 1;
    if (held_ >= 16) {
        WriteUnit(static_cast<std::uint16_t>(buffer_));
        buffer_ = 0;
        held_ = 0;
    }
    buffer_ = (buffer_ | (value << held_)) & 0xFFFF;
    const int free = 16 - held_;
    if (count <= free) {
        held_ += count;
        return;
    }
    WriteUnit(static_cast<std::uint16_t>(buffer_));
    value >>= free;
    int remaining = count - free;
    if (remaining > 16) {
        WriteUnit(static_cast<std::uint16_t>(value & 0xFFFF));
        value >>= 16;
        remaining -= 16;
    }
    buffer_ = value & 0xFFFF;
    held_ = remaining;
}

void BitWriter::PutText(const unsigned char* bytes, std::size_t count) {
    // A byte of length 0 writes nothing, so the bytes of the text and the end mark must be counted
    // before a Huffman table is built.
    for (std::size_t i = 0; i < count; ++i) Put(codes_.length[bytes[i]], codes_.code[bytes[i]]);
}

void BitWriter::PutEnd() {
    const unsigned char end = kzd::kEndOfText;
    PutText(&end, 1);
}

// Pads the last unit with zero bits, or writes the full one that Put held back.
void BitWriter::Flush() {
    if (held_ > 0) WriteUnit(static_cast<std::uint16_t>(buffer_));
    buffer_ = 0;
    held_ = 0;
}

// The rounded base-2 logarithm of n against an even share, total / nonZero: with total 100 and
// nonZero 25, n 8 scores 1 and n 1 scores -2. Counted letters stay far above -128, which marks
// those without a count. nonZero must be above 0 when n is.
std::int8_t LetterScoreValue(std::uint32_t n, std::uint32_t total, std::uint32_t nonZero) {
    if (n == 0 || total == 0) return -128;
    const double ratio = double(n) * double(nonZero) / double(total);
    return static_cast<std::int8_t>(static_cast<int>(std::round(std::log2(ratio))));
}

bool WriteScrambled(DictionaryOutput& file, std::string_view text) {
    std::string scrambled(text);
    for (char& c : scrambled) c = static_cast<char>(static_cast<unsigned char>(c) ^ kzd::kDefinitionConstant);
    // A zero byte under the same XOR, so undoing it gives a zero after the text.
    scrambled += static_cast<char>(kzd::kDefinitionConstant);
    return file.Write(scrambled.data(), scrambled.size());
}

// Braces go but the text between them stays, font names included: {\rtf1\ansi a\'e9\par b} gives
// a, the byte E9, a blank and b.
std::string DefinitionPlainText(std::string_view text) {
    if (text.substr(0, 6) != "{\\rtf1") {
        if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
        return std::string(text);
    }
    std::string out;
    std::size_t i = 0;
    while (i < text.size() && text[i] != '\n') {
        const char c = text[i];
        if (c == '{' || c == '}') {
            ++i;
        } else if (c == '\\') {
            i = ReduceControl(text, i, out);
        } else {
            const std::size_t end = std::min(text.find_first_of("\\{}", i), text.size());
            out.append(text.substr(i, end - i));
            i = end;
        }
    }
    return out;
}

// The word counts only with a separator after it: ":cat;dog" gives cat, "cat" alone an empty text.
std::string RecordFirstWord(std::string_view record) {
    std::size_t start = 0;
    while (start < record.size() && IsRecordSeparator(record[start])) ++start;
    std::size_t end = start;
    while (end < record.size() && !IsRecordSeparator(record[end])) ++end;
    if (end == record.size()) return {};
    return std::string(record.substr(start, end - start));
}
