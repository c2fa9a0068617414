#pragma once
// What the word search's progress bar shows: the word lengths the active pane's run walks, each as
// wide as its share of the words, and how far the run has read.

#include <cstdint>
#include <vector>

class KZDictionaryList;

class QELProgressScale {
public:
    struct Segment {
        int length = 0;
        std::uint32_t words = 0;
    };

    // No list: no scale. Otherwise the lengths from..to in the walk's direction (step), those with
    // words only; the words of lengths before the current one count as read.
    void Start(const KZDictionaryList* list, int index, int from, int to, int step, int current, std::int64_t read);
    void Clear() { *this = QELProgressScale(); }
    // Whether the filled part of a bar of that width changes; nothing changes without words.
    bool Update(std::int64_t read, int barWidth);

    // The filled extent of a bar of that width.
    int Filled(int barWidth) const { return Share(barWidth, passed_ + read_); }
    // Where the segments' ends lie, from the bar's start, for a bar of that width.
    int Share(int barWidth, std::int64_t words) const;

    bool HasScale() const { return !segments_.empty() && total_ > 0; }
    const std::vector<Segment>& Segments() const { return segments_; }
    std::int64_t Total() const { return total_; }

private:
    std::vector<Segment> segments_;  // in walk order
    std::int64_t passed_ = 0;
    std::int64_t read_ = 0;
    std::int64_t total_ = 0;
};
