#include "wordsearch/DefinitionOrder.h"

// The natural order in which definitions are listed (case, accents and punctuation ignored, digit
// runs by value, however long), and the choice of the headword form that best names an entry, so
// that "Henry 8" lists before "Henry 10" and the looked-up form heads its entry.

#include "letters/LetterTable.h"
#include "platform/Letters1252.h"

namespace {

void SkipNonWordCharacters(std::string_view s, std::size_t& i) {
    while (i < s.size() && !IsLetterOrDigit(s[i])) ++i;
}

// The digit run starting at i, as its length after leading zeros and its significant digits, so
// that runs of any length compare by value: longer is larger, equal lengths compare digit by digit.
std::string_view DigitRun(std::string_view s, std::size_t& i) {
    while (i < s.size() && s[i] == '0') ++i;
    const std::size_t start = i;
    while (i < s.size() && platform::IsDigit1252(s[i])) ++i;
    return s.substr(start, i - start);
}

int CompareNumbers(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    const int r = a.compare(b);
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

signed char Folded(char c) {
    const unsigned char letter = LetterTable[static_cast<unsigned char>(c)];
    return static_cast<signed char>(letter != 0 ? static_cast<char>(letter) : c);
}

bool StartsNumber(char c) { return c >= '1' && c <= '9'; }

}  // namespace

int NaturalCompare(std::string_view a, std::string_view b, int& count) {
    count = 0;
    std::size_t i = 0;
    std::size_t j = 0;
    for (;;) {
        SkipNonWordCharacters(a, i);
        SkipNonWordCharacters(b, j);
        if (i == a.size()) return j == b.size() ? 0 : -1;
        if (j == b.size()) return 1;
        if (StartsNumber(a[i]) || StartsNumber(b[j])) {
            // A position without a digit reads as the number 0, and consumes only its own byte.
            std::size_t ni = i;
            std::size_t nj = j;
            const std::string_view na = platform::IsDigit1252(a[i]) ? DigitRun(a, ni) : std::string_view{};
            const std::string_view nb = platform::IsDigit1252(b[j]) ? DigitRun(b, nj) : std::string_view{};
            if (const int r = CompareNumbers(na, nb); r != 0) return r;
            i = platform::IsDigit1252(a[i]) ? ni : i + 1;
            j = platform::IsDigit1252(b[j]) ? nj : j + 1;
        } else {
            const int fa = Folded(a[i]);
            const int fb = Folded(b[j]);
            if (fa != fb) return fa < fb ? -1 : 1;
            ++i;
            ++j;
        }
        ++count;
    }
}

int NaturalCompare(std::string_view a, std::string_view b) {
    int count = 0;
    return NaturalCompare(a, b, count);
}

namespace {

const std::string& FirstKey(const Definition& d) { return d.Forms.empty() ? d.Headword : d.Forms[0]; }
const std::string& SecondKey(const Definition& d) { return d.Forms.empty() ? d.Headword : d.FormSuffixes[0]; }

}  // namespace

bool DefinitionLess(const Definition& a, const Definition& b) {
    if (a.DictionaryIndex != b.DictionaryIndex) return a.DictionaryIndex < b.DictionaryIndex;
    if (const int r = NaturalCompare(FirstKey(a), FirstKey(b)); r != 0) return r < 0;
    return NaturalCompare(SecondKey(a), SecondKey(b)) < 0;
}

std::string DefinitionLabel(const Definition& definition) {
    if (definition.Forms.empty()) return definition.Headword;
    return definition.Forms[0] + definition.FormSuffixes[0];
}

void ChooseRepresentativePair(Definition& definition, std::string_view key) {
    int best = 0;
    for (std::size_t i = 0; i < definition.Forms.size(); ++i) {
        int count = 0;
        const int r = NaturalCompare(key, definition.Forms[i] + definition.FormSuffixes[i], count);
        if (r == 0 || count > best || (count == best && key == definition.Forms[i])) {
            best = count;
            definition.Forms[0] = definition.Forms[i];
            definition.FormSuffixes[0] = definition.FormSuffixes[i];
        }
    }
}
