#pragma once

// The current word of a word stream: its alphabet indexes ended by 255, and its stored text with
// the annotation after the word's NUL. The position map and the filtered text are work areas of
// the pattern matcher.
struct WordRecord {
    static constexpr unsigned char kEnd = 255;
    static constexpr unsigned char kUnknown = 254;

    unsigned char letters[50];
    unsigned char positions[50];
    char filtered[900];
    char raw[1000];
};

// Decides which words a stream delivers; compiled patterns and their combinations implement it.
class WordFilter {
public:
    virtual ~WordFilter() = default;
    virtual bool Accepts(WordRecord& word) = 0;
    // Words whose test ran out of its step budget since the filter was made: a caller that
    // streams words counts the difference, so that a word given up is never taken for one that
    // failed.
    virtual long WordsGivenUp() const { return 0; }
};
