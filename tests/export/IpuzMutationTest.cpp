// Damaged ipuz files: the fixtures with bytes changed, cut or duplicated, nested deeply and given
// huge numbers, always from the same seed. The reader must answer with one of its result bits and
// nothing else happens (the sanitizers of the test build watch every read); whatever it accepts
// can be written out again.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <random>

#include "ExportTesting.h"

namespace {
using namespace export_testing;

constexpr unsigned kSeed = 20261212;
constexpr int kMutationsPerFile = 60;
constexpr std::size_t kDeepNesting = 100000;

std::vector<std::string> Fixtures() {
    std::vector<std::string> texts;
    for (const auto& entry : std::filesystem::directory_iterator(FixturePath("")))
        if (entry.path().extension() == ".ipuz") texts.push_back(ReadFile(entry.path().string()));
    std::sort(texts.begin(), texts.end());
    return texts;
}

class Mutator {
public:
    explicit Mutator(unsigned seed) : random_(seed) {}

    std::string Mutate(std::string text) {
        if (text.empty()) return text;
        switch (Below(6)) {
            case 0:  // bytes changed
                for (std::size_t n = 1 + Below(8); n > 0; --n) text[Below(text.size())] = static_cast<char>(Below(256));
                return text;
            case 1:  // cut short
                return text.substr(0, Below(text.size()));
            case 2: {  // a piece taken out
                const std::size_t at = Below(text.size());
                return text.erase(at, Below(text.size() - at) + 1);
            }
            case 3: {  // a piece duplicated
                const std::size_t at = Below(text.size());
                const std::string piece = text.substr(at, Below(text.size() - at) + 1);
                return text.insert(Below(text.size()), piece);
            }
            case 4: {  // deep nesting at a value
                const std::size_t at = text.find(':', Below(text.size()));
                if (at == std::string::npos) return text;
                const bool arrays = Below(2) == 0;
                const std::string open = arrays ? "[" : "{\"a\":";
                std::string nested;
                for (std::size_t i = 0; i < kDeepNesting; ++i) nested += open;
                return text.insert(at + 1, nested + "1" + std::string(kDeepNesting, arrays ? ']' : '}'));
            }
            default: {  // a huge number in place of digits
                const std::size_t at = text.find_first_of("0123456789", Below(text.size()));
                if (at == std::string::npos) return text;
                return text.insert(at, Below(2) == 0 ? "99999999999999999999999999" : "4294967296");
            }
        }
    }

private:
    std::size_t Below(std::size_t limit) { return std::uniform_int_distribution<std::size_t>(0, limit - 1)(random_); }

    std::mt19937 random_;
};

TEST(IpuzMutation, DamagedFilesGetAResultBitAndNothingElse) {
    const std::vector<std::string> fixtures = Fixtures();
    ASSERT_GE(fixtures.size(), 10u);
    Mutator mutator(kSeed);
    std::map<int, int> seen;
    for (const std::string& fixture : fixtures) {
        for (int i = 0; i < kMutationsPerFile; ++i) {
            const std::string text = mutator.Mutate(fixture);
            Document document;
            const int result = ReadIpuz(document, text);
            // Text kept with characters replaced adds its own bit to a file that opens.
            const int opened = result & ~Grid::ReplacedText;
            ASSERT_TRUE(result == opened || opened == 0 || opened == Grid::UnrecognisedParts) << result;
            ++seen[opened];
            ASSERT_TRUE(opened == 0 || opened == 0x10 || opened == 0x20 || opened == 0x80) << result << "\n" << text;
            if (opened == 0 || opened == 0x80) {
                EXPECT_EQ(WriteIpuz(document).substr(0, 5), "ipuz(");
            }
        }
    }
    // The seed gives every kind of answer, so the damage reaches past the parser.
    EXPECT_EQ(seen.size(), 4u);
}

}  // namespace
