#include "wordsearch/QELProgressScale.h"

// The scale of the word search's progress bar: each word length as wide as its share of the words,
// so that the bar moves evenly however the words are spread over the lengths.

#include <cmath>

#include "dictionary/KZDictionaryList.h"

void QELProgressScale::Start(const KZDictionaryList* list, int index, int from, int to, int step, int current,
                             std::int64_t read) {
    Clear();
    read_ = read;
    if (!list || from > to) return;
    const bool up = step > 0;
    for (int length = up ? from : to; up ? length <= to : length >= from; length += up ? 1 : -1) {
        const std::uint32_t words = list->WordCount(index, length);
        if (words == 0) continue;
        segments_.push_back({length, words});
        total_ += words;
        if ((up && length < current) || (!up && current != 0 && length > current)) passed_ += words;
    }
}

bool QELProgressScale::Update(std::int64_t read, int barWidth) {
    if (total_ <= 0) return false;
    const int before = Filled(barWidth);
    read_ = read;
    return Filled(barWidth) != before;
}

int QELProgressScale::Share(int barWidth, std::int64_t words) const {
    if (total_ <= 0) return 0;
    return static_cast<int>(std::llround(static_cast<double>(barWidth) * static_cast<double>(words) / total_));
}
