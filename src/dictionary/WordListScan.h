#pragma once

#include "dictionary/KZDictionaryList.h"

#include <cstdint>
#include <cstdio>
#include <string>

// What one length's coded lists hold, read the way the streaming reader reads them but only up
// to where the next section of the file begins.
struct WordListScan {
    enum Outcome {
        kWhole,       // both lists end with their end marker inside the section
        kEndsEarly,   // the section's bytes ran out before an end marker
        kNoSuchCode,  // a bit sequence that stands for no character
    };
    Outcome outcome = kWhole;
    std::uint64_t headwords = 0;
    std::uint64_t extraWords = 0;
};

// Scans the lists of one length starting at start and reading no byte at or after bound: the
// headword list (with its flag bits from version 1) and, from version 1, the extra words after it.
// The work is bounded by the section's bits: every character takes at least one.
WordListScan ScanWordLists(std::FILE* file, const KZDictionaryList::Dictionary& dictionary, std::uint64_t start,
                           std::uint64_t bound);

// Why a dictionary file whose header reads as one does not hold what the header says, for the
// length's lists; empty when they hold exactly that.
std::string WordListDamage(const WordListScan& scan, int length, std::uint64_t headwords, std::uint64_t extraWords);
