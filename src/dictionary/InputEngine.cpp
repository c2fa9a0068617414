#include "dictionary/InputEngine.h"

// The streaming of one word list of a dictionary file, chunk by chunk, decoding each word and
// handing it to the matcher. Engines borrow each other's file handles when the system refuses more,
// so that a search over many dictionaries and lengths never runs out of files.

#include "dictionary/KZDictionary.h"

#include "platform/Paths.h"

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

namespace {

// Every live engine, oldest first, so a refused open can borrow a handle.
InputEngine* firstEngine = nullptr;
InputEngine* lastEngine = nullptr;

constexpr int kHeadwordMode = 2;
constexpr std::size_t kRawCapacity = sizeof(WordRecord::raw);
constexpr int kRoot = KZDictionaryList::Dictionary::kRoot;

}  // namespace

InputEngine::InputEngine(KZDictionaryList* list, int index)
    : previous_(lastEngine), list_(list), index_(index), dictionary_(&list->DictionaryAt(index)) {
    (lastEngine ? lastEngine->next_ : firstEngine) = this;
    lastEngine = this;
}

InputEngine::~InputEngine() {
    (previous_ ? previous_->next_ : firstEngine) = next_;
    (next_ ? next_->previous_ : lastEngine) = previous_;
    CloseFile();
}

void InputEngine::CloseFile() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

bool InputEngine::Start(int length) {
    length_ = length;
    examined_ = gaveUp_ = count_ = flag_ = 0;
    CloseFile();
    active_ = true;
    if (list_->Refresh(index_) && length >= 1 && length < dictionary_->Slots()) {
        mode_ = dictionary_->Version() > 0 ? kHeadwordMode : 0;
        filePosition_ = dictionary_->SlotValue(kzd::kWordList, length);
        const bool present =
            length == dictionary_->Slots() - 1 || dictionary_->SlotValue(kzd::kWordList, length + 1) > filePosition_;
        if (present && !ReadChunk()) CloseFile();
    }
    active_ = fd_ >= 0;
    if (!active_) wordIndex_ = wordEnd_ = 0;
    std::memset(&word_, 0, sizeof word_);
    if (length >= 0 && std::size_t(length) < sizeof word_.letters) word_.letters[length] = WordRecord::kEnd;
    return fd_ >= 0;
}

bool InputEngine::OpenFile() {
    const std::string path = platform::SystemPath(dictionary_->DataPath());
    for (;;) {
        fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd_ >= 0) break;
        if (errno != EMFILE && errno != ENFILE) return false;
        InputEngine* lender = firstEngine;
        while (lender && lender->fd_ < 0) lender = lender->next_;
        if (!lender) return false;
        // The lender keeps its chunk and where the next one starts, and reopens when it needs it.
        lender->CloseFile();
    }
    if (filePosition_ != 0 && ::lseek(fd_, off_t(filePosition_), SEEK_SET) < 0) {
        CloseFile();
        return false;
    }
    return true;
}

bool InputEngine::ReadChunk() {
    if (!active_ || (fd_ < 0 && !OpenFile())) return false;
    std::size_t got = 0;
    while (got < chunk_.size()) {
        const ssize_t r = ::read(fd_, chunk_.data() + got, chunk_.size() - got);
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) return false;
        if (r == 0) break;
        got += std::size_t(r);
    }
    if (got == 0) return false;
    filePosition_ += got;
    const std::size_t rounded = (got + 3) / 4 * 4;
    std::memset(chunk_.data() + got, 0, rounded - got);
    wordIndex_ = 0;
    wordEnd_ = rounded / 4;
    bit_ = 0;
    return true;
}

std::uint32_t InputEngine::WordAt(std::size_t index) const { return kzd::ReadU32(&chunk_[index * 4]); }

void InputEngine::Advance(int bits) {
    bit_ += bits;
    if (bit_ >= 32) {
        bit_ -= 32;
        ++wordIndex_;
    }
}

int InputEngine::EndOfData() {
    word_.letters[0] = WordRecord::kEnd;
    wordIndex_ = wordEnd_;
    bit_ = 0;
    return -1;
}

bool InputEngine::ReadBit(int& bit) {
    if (wordIndex_ >= wordEnd_ && !ReadChunk()) return false;
    bit = (WordAt(wordIndex_) >> bit_) & 1;
    Advance(1);
    return true;
}

// The next byte of the stream, or -1 at the end of the data. Codes of up to eight bits are looked
// up at once; longer ones, and codes at the end of a chunk, are walked bit by bit.
int InputEngine::DecodeByte() {
    int node = kRoot;
    if (wordIndex_ < wordEnd_) {
        std::uint64_t window = WordAt(wordIndex_);
        int available = 32 - bit_;
        if (wordIndex_ + 1 < wordEnd_) {
            window |= std::uint64_t(WordAt(wordIndex_ + 1)) << 32;
            available += 32;
        }
        if (available >= 8) {
            const int entry = dictionary_->FastEntry(unsigned(window >> bit_) & 0xFF);
            if (entry < 0) return EndOfData();
            Advance(entry < kRoot ? dictionary_->CodeLength(static_cast<unsigned char>(entry)) : 8);
            if (entry < kRoot) return entry;
            node = entry;
        }
    }
    while (node >= kRoot) {
        int bit = 0;
        if (!ReadBit(bit)) return EndOfData();
        node = dictionary_->Child(node, bit);
        if (node < 0) return EndOfData();
    }
    return node;
}

// Reads one stored text; false at an end marker or the end of the data.
bool InputEngine::ReadWord() {
    std::size_t rawLength = 0;
    int letters = 0;
    bool inAnnotation = false;
    for (;;) {
        const int byte = DecodeByte();
        if (byte < 0) return false;
        if (byte == kzd::kEndOfText) break;
        const bool separator = byte == kzd::kAnnotationSeparator && !inAnnotation;
        if (rawLength + 2 < kRawCapacity) word_.raw[rawLength++] = separator ? '\0' : static_cast<char>(byte);
        if (separator) {
            inAnnotation = true;
            continue;
        }
        const int index = dictionary_->AlphabetIndex(static_cast<unsigned char>(byte));
        if (!inAnnotation && index != KZDictionaryList::Dictionary::kNoIndex) {
            if (letters < length_) word_.letters[letters] = static_cast<unsigned char>(index);
            ++letters;
        }
    }
    word_.raw[rawLength] = '\0';
    word_.raw[rawLength + 1] = '\0';
    if (letters == 0 && !inAnnotation) {
        word_.letters[0] = WordRecord::kEnd;
        count_ = 0;
        flag_ = 1;
        --mode_;
        return false;
    }
    // A damaged list may hold a shorter word; it ends where its letters do.
    word_.letters[letters < length_ ? letters : length_] = WordRecord::kEnd;
    if (mode_ == kHeadwordMode) {
        if (!ReadBit(flag_)) {
            EndOfData();
            return false;
        }
        count_ += flag_;
    } else {
        ++count_;
    }
    return true;
}

bool InputEngine::Accepts(WordFilter& filter) {
    const long before = filter.WordsGivenUp();
    const bool accepted = filter.Accepts(word_);
    if (filter.WordsGivenUp() != before) ++gaveUp_;
    return accepted;
}

const unsigned char* InputEngine::Next(WordFilter* matcher) {
    while (ReadWord() && matcher && !Accepts(*matcher)) {}
    return word_.letters;
}

const unsigned char* InputEngine::NextMatching(WordFilter& set) {
    for (int rejected = 0; rejected < kBudget; ++rejected) {
        if (!ReadWord()) {
            examined_ += rejected;
            return word_.letters;
        }
        if (Accepts(set)) {
            examined_ += rejected + 1;
            return word_.letters;
        }
    }
    examined_ += kBudget;
    return nullptr;
}

const char* InputEngine::Annotation() const {
    const char* annotation = word_.raw + std::strlen(word_.raw) + 1;
    return *annotation ? annotation : nullptr;
}
