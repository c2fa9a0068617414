#include "dictionary/RecordFileSource.h"

// A text file fed to the dictionary builder one line a record, read whole through the outside-text
// reader, so that word lists saved by other programs in UTF-8 or UTF-16 build as they read.

#include "platform/Files.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string_view>
#include <utility>

RecordFileSource::RecordFileSource(const std::string& path) {
    std::optional<platform::TextIn1252> text = platform::ReadOutsideTextFile(path);
    open_ = text.has_value();
    if (!text) return;
    text_ = std::move(text->text);
    leftOut_ = std::move(text->linesWithLostCharacters);
}

int RecordFileSource::ReadRecord(char* buffer, int capacity, int, int, int) {
    if (!buffer) return kRecord;
    std::string_view line;
    do {
        if (capacity < 2 || next_ >= text_.size()) return kEndOfInput;
        const std::size_t feed = std::min(text_.find('\n', next_), text_.size());
        line = std::string_view(text_.data() + next_, feed - next_);
        next_ = feed + 1;
        ++line_;
    } while (std::binary_search(leftOut_.begin(), leftOut_.end(), line_));
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // A line longer than the buffer is cut; the record still ends with its line feed.
    const std::size_t kept = std::min(line.size(), std::size_t(capacity) - 2);
    std::memcpy(buffer, line.data(), kept);
    buffer[kept] = '\n';
    buffer[kept + 1] = '\0';
    return kRecord;
}

void RecordFileSource::Rewind() {
    next_ = 0;
    line_ = 0;
}
