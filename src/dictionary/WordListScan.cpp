#include "dictionary/WordListScan.h"

// The check of a dictionary's word lists against its header as the file is opened: a file cut
// short, a list that runs into the next section or a count that was changed would otherwise be
// streamed as if whole, giving fills and searches fewer or other words without a word said.

#include "dictionary/DictionaryFormat.h"
#include "dictionary/KZDictionary.h"

#include <vector>

namespace {

constexpr std::size_t kBufferSize = 65536;
constexpr std::size_t kBitsPerByte = 8;
constexpr unsigned kByteMask = 0xFF;
constexpr std::uint64_t kBitsPerUnit = 16;
constexpr std::uint64_t kBytesPerUnit = 2;

// The section's bits, least significant first within each byte, as the writer puts them.
class SectionBits {
public:
    SectionBits(std::FILE* file, std::uint64_t start, std::uint64_t bound)
        : file_(file), remaining_(bound > start ? bound - start : 0) {
        if (std::fseek(file_, long(start), SEEK_SET) != 0) remaining_ = 0;
    }

    // False when the section has no bit left.
    bool Next(int& bit) {
        if (bitIndex_ == kBitsPerByte * held_ && !Fill()) return false;
        bit = (buffer_[bitIndex_ / kBitsPerByte] >> (bitIndex_ % kBitsPerByte)) & 1;
        ++bitIndex_;
        return true;
    }

    // The next eight bits without taking them; false when the buffer holds fewer.
    bool PeekByte(unsigned& value) const {
        if (bitIndex_ + kBitsPerByte > kBitsPerByte * held_) return false;
        const std::size_t at = bitIndex_ / kBitsPerByte;
        const std::size_t shift = bitIndex_ % kBitsPerByte;
        value = buffer_[at] >> shift;
        if (shift != 0) value |= unsigned(buffer_[at + 1]) << (kBitsPerByte - shift);
        value &= kByteMask;
        return true;
    }

    void Skip(int bits) { bitIndex_ += std::size_t(bits); }

    // The lists end with zero bits up to the end of a 16-bit unit: whether the unit holding the
    // last bit taken lies whole inside the section, as it does unless the file was cut inside it.
    bool LastUnitWhole() const {
        const std::uint64_t taken = kBitsPerByte * before_ + bitIndex_;
        const std::uint64_t units = (taken + kBitsPerUnit - 1) / kBitsPerUnit;
        return units * kBytesPerUnit <= before_ + held_ + remaining_;
    }

private:
    bool Fill() {
        before_ += held_;
        const std::size_t wanted = remaining_ < kBufferSize ? std::size_t(remaining_) : kBufferSize;
        held_ = wanted == 0 ? 0 : std::fread(buffer_.data(), 1, wanted, file_);
        remaining_ = held_ == wanted ? remaining_ - held_ : 0;
        bitIndex_ = 0;
        return held_ > 0;
    }

    std::FILE* file_;
    std::uint64_t remaining_;
    std::vector<unsigned char> buffer_ = std::vector<unsigned char>(kBufferSize);
    std::size_t held_ = 0;
    std::size_t bitIndex_ = 0;
    std::uint64_t before_ = 0;  // the section's bytes read into the buffer before its present ones
};

using Dictionary = KZDictionaryList::Dictionary;

enum class Step { kWord, kEnd, kOutOfBits, kNoSuchCode };

// One character: codes of up to eight bits looked up at once, as the streaming reader does, and
// longer ones, or those at the end of the buffer, walked bit by bit down the code tree.
Step DecodeByte(SectionBits& bits, const Dictionary& dictionary, int& byte) {
    int node = Dictionary::kRoot;
    if (unsigned window = 0; bits.PeekByte(window)) {
        node = dictionary.FastEntry(window);
        if (node < 0) return Step::kNoSuchCode;
        bits.Skip(node < Dictionary::kRoot ? dictionary.CodeLength(static_cast<unsigned char>(node))
                                           : int(kBitsPerByte));
    }
    while (node >= Dictionary::kRoot) {
        int bit = 0;
        if (!bits.Next(bit)) return Step::kOutOfBits;
        node = dictionary.Child(node, bit);
        if (node < 0) return Step::kNoSuchCode;
    }
    byte = node;
    return Step::kWord;
}

// One stored text as the streaming reader takes it: a text without letters before any annotation
// is an end marker; a headword is followed by its flag bit.
Step ReadWord(SectionBits& bits, const Dictionary& dictionary, bool flagged) {
    int letters = 0;
    bool inAnnotation = false;
    for (;;) {
        int byte = 0;
        if (const Step step = DecodeByte(bits, dictionary, byte); step != Step::kWord) return step;
        if (byte == kzd::kEndOfText) break;
        if (byte == kzd::kAnnotationSeparator && !inAnnotation) {
            inAnnotation = true;
            continue;
        }
        if (!inAnnotation && dictionary.AlphabetIndex(static_cast<unsigned char>(byte)) != Dictionary::kNoIndex)
            ++letters;
    }
    if (letters == 0 && !inAnnotation) return Step::kEnd;
    int flag = 0;
    if (flagged && !bits.Next(flag)) return Step::kOutOfBits;
    return Step::kWord;
}

// Counts the words of one list up to its end marker; the outcome when the list breaks off.
WordListScan::Outcome CountList(SectionBits& bits, const Dictionary& dictionary, bool flagged, std::uint64_t& count) {
    for (;;) {
        switch (ReadWord(bits, dictionary, flagged)) {
            case Step::kWord:
                ++count;
                break;
            case Step::kEnd:
                return WordListScan::kWhole;
            case Step::kOutOfBits:
                return WordListScan::kEndsEarly;
            case Step::kNoSuchCode:
                return WordListScan::kNoSuchCode;
        }
    }
}

std::string LengthText(int length) { return std::to_string(length) + "-letter words"; }

}  // namespace

WordListScan ScanWordLists(std::FILE* file, const Dictionary& dictionary, std::uint64_t start, std::uint64_t bound) {
    SectionBits bits(file, start, bound);
    WordListScan scan;
    const bool versionOne = dictionary.Version() > 0;
    scan.outcome = CountList(bits, dictionary, versionOne, scan.headwords);
    if (scan.outcome == WordListScan::kWhole && versionOne)
        scan.outcome = CountList(bits, dictionary, false, scan.extraWords);
    if (scan.outcome == WordListScan::kWhole && !bits.LastUnitWhole()) scan.outcome = WordListScan::kEndsEarly;
    return scan;
}

std::string WordListDamage(const WordListScan& scan, int length, std::uint64_t headwords, std::uint64_t extraWords) {
    if (scan.outcome == WordListScan::kEndsEarly)
        return "its list of " + LengthText(length) + " ends before its last word";
    if (scan.outcome == WordListScan::kNoSuchCode)
        return "its list of " + LengthText(length) + " holds a code that stands for no character";
    if (scan.headwords != headwords)
        return "its list of " + LengthText(length) + " holds " + std::to_string(scan.headwords) +
               " where its header counts " + std::to_string(headwords);
    if (scan.extraWords != extraWords)
        return "its list of " + LengthText(length) + " holds " + std::to_string(scan.extraWords) +
               " words found only in definitions where its table of them counts " + std::to_string(extraWords);
    return {};
}
