#include "document/Instance.h"

#include <algorithm>

// Keeping the origin records of a layout text true while fields are expanded: each expansion
// shifts the records after it and splits the one it cuts, chaining the halves, so an edit in the
// generated text can still be carried back to the macro text it came from.

bool Instance::IsSameItem(const Instance& a, const Instance& b) {
    return b.kind != None && a.kind == b.kind && a.item == b.item && a.owner == b.owner;
}

std::uint32_t Instance::TotalLength() const {
    std::uint32_t total = 0;
    for (const Instance* piece = this; piece->continuation != nullptr; piece = piece->continuation)
        total += static_cast<std::uint32_t>(piece->gap) + (piece->continuation->end - piece->continuation->start);
    return total;
}

std::unique_ptr<Instance> Instance::Split(std::uint32_t pos, std::uint32_t tokenLength, std::uint32_t nameLength,
                                          std::int64_t delta) {
    auto before = std::make_unique<Instance>(*this);
    before->end = pos;
    start = static_cast<std::uint32_t>(pos + tokenLength + delta);
    end = static_cast<std::uint32_t>(end + delta);
    continuation = before.get();
    gap = static_cast<std::int32_t>(nameLength + 2);
    return before;
}

bool operator==(const Instance& a, const Instance& b) {
    return a.kind == b.kind && a.item == b.item && a.owner == b.owner && a.start == b.start && a.end == b.end &&
           a.TotalLength() == b.TotalLength();
}

bool InstanceLess(const Instance& a, const Instance& b) {
    const auto difference = static_cast<std::int32_t>(a.start - b.start);
    return difference < 0 || (a.start == b.start && a.end < b.end);
}

void SortInstances(InstanceList& list) {
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return InstanceLess(*a, *b); });
}

void AdjustInstances(InstanceList& list, std::size_t count, std::uint32_t pos, std::uint32_t tokenLength,
                     std::uint32_t nameLength, std::int64_t delta) {
    for (std::size_t i = 0; i < count && i < list.size(); ++i) {
        Instance& piece = *list[i];
        if (pos + nameLength > piece.end) continue;
        if (pos < piece.start) {
            piece.start = static_cast<std::uint32_t>(piece.start + delta);
            piece.end = static_cast<std::uint32_t>(piece.end + delta);
            continue;
        }
        list.insert(list.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                    piece.Split(pos, tokenLength, nameLength, delta));
        ++i;
        ++count;
    }
}
