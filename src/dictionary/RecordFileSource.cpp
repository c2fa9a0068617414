#include "dictionary/RecordFileSource.h"

#include "platform/Paths.h"

#include <algorithm>
#include <cstring>

RecordFileSource::RecordFileSource(const std::string& path) : in_(platform::SystemPath(path), std::ios::binary) {}

int RecordFileSource::ReadRecord(char* buffer, int capacity, int, int, int) {
    if (!buffer) return kRecord;
    if (capacity < 2 || !std::getline(in_, line_)) return kEndOfInput;
    if (!line_.empty() && line_.back() == '\r') line_.pop_back();
    // A line longer than the buffer is cut; the record still ends with its line feed.
    const std::size_t kept = std::min(line_.size(), std::size_t(capacity) - 2);
    std::memcpy(buffer, line_.data(), kept);
    buffer[kept] = '\n';
    buffer[kept + 1] = '\0';
    return kRecord;
}

void RecordFileSource::Rewind() {
    in_.clear();
    in_.seekg(0);
}
