#pragma once

#include "dictionary/KZDictionaryList.h"
#include "dictionary/WordRecord.h"

#include <array>
#include <cstdint>

// Reads the coded word list of one length of one dictionary, one word at a time, straight from
// the file in chunks. When the system refuses more open files, an engine borrows the handle of
// another, which reopens its file later where it stopped.
class InputEngine {
public:
    static constexpr int kChunkSize = 16384;
    static constexpr int kBudget = 2000;

    InputEngine(KZDictionaryList* list, int index);
    ~InputEngine();
    InputEngine(const InputEngine&) = delete;
    InputEngine& operator=(const InputEngine&) = delete;

    // True when the list of this length is open and not empty.
    bool Start(int length);
    // The next word the matcher accepts (every word without one); letters[0] == 255 at an end
    // marker or the end of the data.
    const unsigned char* Next(WordFilter* matcher = nullptr);
    // As Next, but gives up with null after rejecting kBudget words, so the caller can let the
    // user interface run.
    const unsigned char* NextMatching(WordFilter& set);
    // The current headword's group in the entry list, or the extra word's entry; -1 when none.
    int DefinitionIndex() const { return flag_ ? count_ - 1 : -1; }
    const char* Annotation() const;
    const char* RawText() const { return word_.raw; }
    const WordRecord& Word() const { return word_; }
    int Examined() const { return examined_; }
    // Words of this length that the filter gave up on after its step budget: neither accepted
    // nor known to fail.
    int GaveUp() const { return gaveUp_; }

private:
    bool Accepts(WordFilter& filter);
    bool ReadChunk();
    bool OpenFile();
    void CloseFile();
    bool ReadWord();
    int DecodeByte();
    bool ReadBit(int& bit);
    int EndOfData();
    std::uint32_t WordAt(std::size_t index) const;
    void Advance(int bits);

    InputEngine* next_ = nullptr;
    InputEngine* previous_ = nullptr;
    KZDictionaryList* list_;
    int index_;
    KZDictionaryList::Dictionary* dictionary_;
    bool active_ = false;  // started on a list that is open
    int fd_ = -1;
    std::uint64_t filePosition_ = 0;  // where the next chunk starts
    int examined_ = 0;
    int gaveUp_ = 0;
    WordRecord word_{};
    std::array<unsigned char, kChunkSize> chunk_{};
    std::size_t wordIndex_ = 0;
    std::size_t wordEnd_ = 0;
    int bit_ = 0;
    int length_ = 0;
    int mode_ = 0;
    int flag_ = 0;
    int count_ = 0;
};
