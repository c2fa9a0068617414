/*
 * Counts the ways to fill a grid of crossing lights with candidate words, estimates that count by
 * random probes, finds single fills, and bounds how many fills can exist side by side without
 * sharing a word. These searches turn the Problem into a read-only Index of numbers and start from
 * a Sub that holds every light with its domain. They run Propagate on a Sub of their own before
 * branching, and give that Sub up when it returns false. The counter and the probes then drop
 * settled lights, split the rest into independent parts and branch inside each part; the counter
 * adds up all branches and remembers parts, while a probe follows one branch. Domains stay
 * ascending throughout, because the binary searches and the cache keys depend on it.
 * EnumerateFills and CheckFill work on the problem's strings instead and use none of this
 * machinery.
 */
#include "FillCount.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <random>
#include <stdexcept>
#include <unordered_map>

namespace fill_count {

namespace {

using Mask = std::uint64_t;
using Domain = std::vector<std::uint32_t>;  // word numbers of the light's length, ascending
// A Mask has one bit per letter number, so this cannot be raised without a wider Mask.
constexpr std::size_t kMaxLetters = 64;
// How often the searches look at the clock, in subproblems entered.
constexpr std::uint64_t kClockInterval = 256;
// What a stored count costs beyond its key, roughly: the table's node and bucket.
constexpr std::size_t kStoreOverheadBytes = 64;

// The problem in numbers: words become numbers within their length, letters numbers within the
// problem's alphabet, so a word's letter test is a bit test.
struct Index {
    std::vector<std::vector<int>> cells;                       // per light
    std::vector<std::size_t> length;                           // per light
    std::vector<std::vector<std::string>> pool;                // per length: the distinct words
    // Flat storage with a stride of the word length: in the pool of length 5, letter 3 of word 2
    // is at 2 * 5 + 3 = 13.
    std::vector<std::vector<unsigned char>> letters;           // per length: the words' letter numbers, word after word
    std::vector<std::vector<std::pair<int, int>>> cellLights;  // per cell: (light, position)
    // Word numbers mean something only together with a length: number 7 of length 4 and number 7
    // of length 5 are different words.
    std::vector<Domain> domains;                               // per light: its candidates
    bool repeatsAllowed = false;

    unsigned char Letter(int light, std::uint32_t word, std::size_t position) const {
        const std::size_t n = length[static_cast<std::size_t>(light)];
        return letters[n][word * n + position];
    }
    const std::string& Word(int light, std::uint32_t word) const {
        return pool[length[static_cast<std::size_t>(light)]][word];
    }
};

// Expects one word list per light and cell numbers from zero up, since they are used as vector
// indices. Words whose size differs from their light's are ignored, and a light left with no word
// gets an empty domain, which Propagate later reports as no fill.
Index MakeIndex(const Problem& problem) {
    Index index;
    index.repeatsAllowed = problem.repeatsAllowed;
    index.cells = problem.lights;
    std::vector<std::map<std::string, std::uint32_t>> numbers;
    std::string alphabet;
    int cellCount = 0;
    for (std::size_t l = 0; l < problem.lights.size(); ++l) {
        const std::size_t n = problem.lights[l].size();
        index.length.push_back(n);
        // Keeps numbers[n] valid for the length in hand; the lengths in between get empty maps and
        // so empty pools.
        if (numbers.size() <= n) numbers.resize(n + 1);
        for (int cell : problem.lights[l]) cellCount = std::max(cellCount, cell + 1);
        Domain domain;
        for (const std::string& word : problem.words[l]) {
            if (word.size() != n) continue;
            // The new number is the map's size before the insertion, so numbers run 0, 1, 2
            // without gaps. A word already known from another light keeps its number, which lets
            // lights of one length compare candidates by number.
            const auto [at, added] = numbers[n].emplace(word, static_cast<std::uint32_t>(numbers[n].size()));
            domain.push_back(at->second);
            for (char c : word)
                if (alphabet.find(c) == std::string::npos) alphabet += c;
        }
        std::sort(domain.begin(), domain.end());
        // A word listed twice for one light would otherwise be counted as two different fills.
        domain.erase(std::unique(domain.begin(), domain.end()), domain.end());
        index.domains.push_back(std::move(domain));
    }
    // Letter numbers are shift distances into a Mask, so a 65th letter would have no bit.
    if (alphabet.size() > kMaxLetters) throw std::runtime_error("more than 64 different letters");
    index.pool.resize(numbers.size());
    index.letters.resize(numbers.size());
    // The pools are built only now because the number of words per length is not final until all
    // lights have been read.
    for (std::size_t n = 0; n < numbers.size(); ++n) {
        index.pool[n].resize(numbers[n].size());
        index.letters[n].resize(numbers[n].size() * n);
        for (const auto& [word, number] : numbers[n]) {
            index.pool[n][number] = word;
            for (std::size_t k = 0; k < n; ++k)
                index.letters[n][number * n + k] = static_cast<unsigned char>(alphabet.find(word[k]));
        }
    }
    index.cellLights.resize(static_cast<std::size_t>(cellCount));
    // Lights are entered in ascending order, so the first entry of a cell is its lowest light.
    for (std::size_t l = 0; l < problem.lights.size(); ++l)
        for (std::size_t k = 0; k < problem.lights[l].size(); ++k)
            index.cellLights[static_cast<std::size_t>(problem.lights[l][k])].push_back(
                {static_cast<int>(l), static_cast<int>(k)});
    return index;
}

// A part of the grid still to fill: some lights and what each may still hold.
struct Sub {
    std::vector<int> lights;      // ascending
    std::vector<Domain> domains;  // parallel to lights
};

// The set of letters the domain can put at the position. Words with letters 0 and 3 there give
// binary 1001, which is 9; an empty domain gives 0.
Mask LettersAt(const Index& index, int light, const Domain& domain, std::size_t position) {
    Mask mask = 0;
    for (std::uint32_t w : domain) mask |= Mask{1} << index.Letter(light, w, position);
    return mask;
}

// Erases the words whose letter at the position is not in the mask. The erasure keeps the
// remaining words in ascending order.
void KeepLetters(const Index& index, int light, Domain& domain, std::size_t position, Mask mask) {
    std::erase_if(domain, [&](std::uint32_t w) { return (mask >> index.Letter(light, w, position) & 1) == 0; });
}

// A cell that two or more lights of the part cross: each light's place in the part and the cell's
// position in the light.
using Crossing = std::vector<std::pair<std::size_t, std::size_t>>;

// Looks only at lights still in the part. A dropped light no longer constrains anything, because
// its letters were already forced on its neighbours. The result depends on the lights and not on
// their domains, so it stays valid while domains shrink.
std::vector<Crossing> Crossings(const Index& index, const Sub& sub) {
    std::vector<Crossing> crossings;
    for (std::size_t a = 0; a < sub.lights.size(); ++a) {
        const int light = sub.lights[a];
        const auto& cells = index.cells[static_cast<std::size_t>(light)];
        for (std::size_t p = 0; p < cells.size(); ++p) {
            Crossing crossing;
            bool first = true;
            for (const auto& [other, q] : index.cellLights[static_cast<std::size_t>(cells[p])]) {
                const auto at = std::lower_bound(sub.lights.begin(), sub.lights.end(), other);
                if (at == sub.lights.end() || *at != other) continue;
                // For a cell shared by lights 2 and 5, the pass over light 2 records the crossing,
                // and the pass over light 5 meets 2 < 5 and skips it.
                if (other < light) first = false;
                crossing.push_back({static_cast<std::size_t>(at - sub.lights.begin()), static_cast<std::size_t>(q)});
            }
            // Each crossing once: from its lowest light.
            if (first && crossing.size() > 1) crossings.push_back(std::move(crossing));
        }
    }
    return crossings;
}

// Narrows every pair of crossing lights to the letters both can put in their cell. False when a
// cell is left without a letter.
bool NarrowCrossings(const Index& index, Sub& sub, const std::vector<Crossing>& crossings, bool& changed) {
    for (const Crossing& crossing : crossings) {
        // Starts with all letters allowed and is cut down by each light. If one light can put A or
        // B in the cell and another B or C, only B is left and both domains are filtered to it.
        Mask common = ~Mask{0};
        std::vector<Mask> masks;
        for (const auto& [a, p] : crossing) {
            masks.push_back(LettersAt(index, sub.lights[a], sub.domains[a], p));
            common &= masks.back();
        }
        // This is the only way to fail here: each letter in a nonempty common mask is offered by
        // every light of the crossing, so the filtering below cannot empty a domain.
        if (common == 0) return false;
        for (std::size_t k = 0; k < crossing.size(); ++k) {
            if (masks[k] == common) continue;
            const auto [a, p] = crossing[k];
            KeepLetters(index, sub.lights[a], sub.domains[a], p, common);
            changed = true;
        }
    }
    return true;
}

// A light left with one word takes it from every other light of its length. False when that
// empties one.
bool TakeSingleWords(const Index& index, Sub& sub, bool& changed) {
    for (std::size_t a = 0; a < sub.lights.size(); ++a) {
        if (sub.domains[a].size() != 1) continue;
        const std::uint32_t word = sub.domains[a][0];
        const std::size_t n = index.length[static_cast<std::size_t>(sub.lights[a])];
        for (std::size_t b = 0; b < sub.lights.size(); ++b) {
            // The length test comes first because equal numbers of different lengths are not the
            // same word.
            if (b == a || index.length[static_cast<std::size_t>(sub.lights[b])] != n) continue;
            Domain& other = sub.domains[b];
            const auto at = std::lower_bound(other.begin(), other.end(), word);
            if (at == other.end() || *at != word) continue;
            other.erase(at);
            if (other.empty()) return false;
            // Taking a word can leave the other light with a single word, or take away a letter
            // from one of its crossings. The flag makes Propagate go round again for both.
            changed = true;
        }
    }
    return true;
}

// Repeats both kinds of narrowing until a full round changes nothing. It ends because each change
// erases at least one word. True means that no domain is empty and that neighbours agree on
// letters, not that a fill exists, unless every light is down to one word. On false the part is
// left half narrowed and must not be used further.
bool Propagate(const Index& index, Sub& sub) {
    for (const Domain& domain : sub.domains)
        if (domain.empty()) return false;
    const std::vector<Crossing> crossings = Crossings(index, sub);
    for (bool changed = true; changed;) {
        changed = false;
        if (!NarrowCrossings(index, sub, crossings, changed)) return false;
        if (!index.repeatsAllowed && !TakeSingleWords(index, sub, changed)) return false;
    }
    return true;
}

// Lights down to one word are settled: their crossings already hold their letters and their word
// has left the other lights.
void DropSettled(Sub& sub) {
    Sub kept;
    for (std::size_t a = 0; a < sub.lights.size(); ++a) {
        if (sub.domains[a].size() == 1) continue;
        kept.lights.push_back(sub.lights[a]);
        kept.domains.push_back(std::move(sub.domains[a]));
    }
    sub = std::move(kept);
}

struct UnionFind {
    std::vector<std::size_t> parent;
    explicit UnionFind(std::size_t n) : parent(n) { std::iota(parent.begin(), parent.end(), std::size_t{0}); }
    // Each step points x at its grandparent, which shortens the path for later calls. The root it
    // returns serves as the name of the set.
    std::size_t Find(std::size_t x) {
        while (parent[x] != x) x = parent[x] = parent[parent[x]];
        return x;
    }
    void Join(std::size_t a, std::size_t b) { parent[Find(a)] = Find(b); }
};

// The part falls into pieces that share no cell and, when a word may not repeat, no candidate:
// then the pieces are filled independently and their counts multiply.
std::vector<Sub> Split(const Index& index, const Sub& sub) {
    UnionFind sets(sub.lights.size());
    // Joining each light of a crossing to its first one is enough to bring them all into one set.
    for (const Crossing& crossing : Crossings(index, sub))
        for (const auto& [a, p] : crossing) sets.Join(a, crossing.front().first);
    if (!index.repeatsAllowed) {
        // Sorted by length, word and place, the users of one word stand next to each other, so
        // joining neighbours links them all. If lights 0, 3 and 4 hold word 12 of length 5, then 3
        // joins 0 and 4 joins 3.
        std::vector<std::tuple<std::size_t, std::uint32_t, std::size_t>> uses;
        for (std::size_t a = 0; a < sub.lights.size(); ++a)
            for (std::uint32_t w : sub.domains[a]) uses.emplace_back(index.length[sub.lights[a]], w, a);
        std::sort(uses.begin(), uses.end());
        for (std::size_t k = 1; k < uses.size(); ++k)
            if (std::get<0>(uses[k]) == std::get<0>(uses[k - 1]) && std::get<1>(uses[k]) == std::get<1>(uses[k - 1]))
                sets.Join(std::get<2>(uses[k]), std::get<2>(uses[k - 1]));
    }
    std::map<std::size_t, Sub> pieces;
    for (std::size_t a = 0; a < sub.lights.size(); ++a) {
        Sub& piece = pieces[sets.Find(a)];
        piece.lights.push_back(sub.lights[a]);
        piece.domains.push_back(sub.domains[a]);
    }
    std::vector<Sub> parts;
    for (auto& [root, piece] : pieces) parts.push_back(std::move(piece));
    return parts;
}

using Key = std::vector<std::uint32_t>;

// Each value is mixed into the running hash, so the order of values matters. A collision costs
// only time, because the table compares whole keys.
struct KeyHash {
    std::size_t operator()(const Key& key) const {
        std::uint64_t h = 0x9e3779b97f4a7c15ull;
        for (std::uint32_t v : key) h = (h ^ v) * 0x100000001b3ull + (h >> 29);
        return static_cast<std::size_t>(h);
    }
};

// The number of fills of a part depends on nothing but its lights and their domains, so these make
// a complete key. The size before each word list keeps keys apart: light 1 with words 2, 3 and
// light 4 with word 5 gives 1 2 2 3 4 1 5, while light 1 with word 2 and light 3 with words 4, 5
// gives 1 1 2 3 2 4 5. Without sizes both would read 1 2 3 4 5.
Key KeyOf(const Sub& sub) {
    Key key;
    for (std::size_t a = 0; a < sub.lights.size(); ++a) {
        key.push_back(static_cast<std::uint32_t>(sub.lights[a]));
        key.push_back(static_cast<std::uint32_t>(sub.domains[a].size()));
        key.insert(key.end(), sub.domains[a].begin(), sub.domains[a].end());
    }
    return key;
}

std::size_t TotalWords(const Sub& sub) {
    std::size_t total = 0;
    for (const Domain& domain : sub.domains) total += domain.size();
    return total;
}

// Whether another light still in the part crosses the cell. Neighbours that were dropped or went
// to another part do not count.
bool Shared(const Index& index, const Sub& sub, int light, int cell) {
    for (const auto& [other, q] : index.cellLights[static_cast<std::size_t>(cell)])
        if (other != light && std::binary_search(sub.lights.begin(), sub.lights.end(), other)) return true;
    return false;
}

// How a part is split: on the letters of one cell of the light with fewest words, or on the
// light's words when no cell it shares with the part tells them apart.
struct BranchPlan {
    std::size_t light = 0;                // its place in the part
    std::optional<std::size_t> position;  // the cell, when split on letters
    std::vector<std::uint32_t> choices;   // letter numbers, or word numbers
};

// Expects a nonempty part in which every light has at least two words, as DropSettled leaves it,
// so there are always two or more choices. The choices divide the light's words without overlap,
// which is why the counts of the branches can simply be added.
BranchPlan PlanBranch(const Index& index, const Sub& sub) {
    BranchPlan plan;
    for (std::size_t b = 1; b < sub.domains.size(); ++b)
        if (sub.domains[b].size() < sub.domains[plan.light].size()) plan.light = b;
    const int light = sub.lights[plan.light];
    const Domain& domain = sub.domains[plan.light];
    Mask best = 0;
    const auto& cells = index.cells[static_cast<std::size_t>(light)];
    for (std::size_t p = 0; p < cells.size(); ++p) {
        // The letter of an unshared cell affects no other light, so branching on it would separate
        // words that behave alike at the crossings.
        if (!Shared(index, sub, light, cells[p])) continue;
        const Mask mask = LettersAt(index, light, domain, p);
        const int letters = __builtin_popcountll(mask);
        // The fewest letters above one win. With 30 words showing 9 letters in one shared cell and
        // 4 in another, the part splits into 4 branches instead of 30. A cell with one letter is
        // passed over because its only branch would repeat the same part.
        if (letters > 1 && (best == 0 || letters < __builtin_popcountll(best))) {
            best = mask;
            plan.position = p;
        }
    }
    // Reached when the light shares no cell, or shares only cells whose letter is already fixed.
    // Its words may still matter singly, since another light of the same length may want one of
    // them.
    if (best == 0) {
        plan.choices = domain;
        return plan;
    }
    for (std::uint32_t letter = 0; letter < kMaxLetters; ++letter)
        if ((best >> letter & 1) != 0) plan.choices.push_back(letter);
    return plan;
}

// Narrows only the chosen light and leaves the parent untouched for the next choice. The effect on
// crossing lights comes when the child goes through Propagate.
Sub Child(const Index& index, const Sub& sub, const BranchPlan& plan, std::size_t k) {
    Sub child = sub;
    Domain& domain = child.domains[plan.light];
    if (plan.position)
        KeepLetters(index, sub.lights[plan.light], domain, *plan.position, Mask{1} << plan.choices[k]);
    else
        domain = {plan.choices[k]};
    return child;
}

// Solve, Stored and Branch call each other in that order, down to parts that are settled or
// impossible. The index and limits are held by reference and must outlive the counter. The result
// gathers statistics over the whole run, and its stopped and overflow flags are never cleared.
class Counter {
public:
    Counter(const Index& index, const Limits& limits) : index_(index), limits_(limits) {}

    // Returns the exact number of fills, or a lower bound if the run was stopped, provided nothing
    // overflowed. Takes the part by value because propagation narrows it in place.
    Count Solve(Sub sub) {
        if (Stopping()) return 0;
        if (!Propagate(index_, sub)) return 0;
        DropSettled(sub);
        // All lights settled is one fill, the neutral value for the products and sums above it.
        // Returning 0 here would wipe out every count.
        if (sub.lights.empty()) return 1;
        std::vector<Sub> parts = Split(index_, sub);
        if (parts.size() == 1) return Stored(std::move(parts.front()));
        ++result.splits;
        // The small parts first: one without a fill ends the product soonest.
        std::sort(parts.begin(), parts.end(), [](const Sub& x, const Sub& y) { return TotalWords(x) < TotalWords(y); });
        Count product = 1;
        // The parts form a level of their own in the progress figure, with each part weighing the
        // same.
        Share share(*this, parts.size());
        for (std::size_t k = 0; k < parts.size(); ++k) {
            const Count count = Stored(std::move(parts[k]));
            // Once stopped, the parts not yet counted may hold no fill, so the product bounds nothing.
            if (count == 0 || (result.stopped && k + 1 < parts.size())) return 0;
            // On overflow the wrapped value is kept and the search goes on, so the number means
            // nothing once the flag is set.
            if (__builtin_mul_overflow(product, count, &product)) result.overflow = true;
            share.Next();
        }
        return product;
    }

    // The share of the search done: each branch of a level weighs alike.
    double Done() const {
        double done = 0;
        double weight = 1;
        // A branch at a deeper level weighs its parent's weight divided by its own siblings. With
        // 1 of 4 branches done at the top and 1 of 2 below it, the result is 1/4 + 1/8 = 0.375.
        for (const auto& [taken, of] : shares_) {
            weight /= of;
            done += weight * taken;
        }
        return done;
    }

    CountResult result;

private:
    // One level of branches (or parts) on the way to the subproblem being counted.
    class Share {
    public:
        Share(Counter& counter, std::size_t branches) : counter_(counter) {
            counter_.shares_.emplace_back(0.0, static_cast<double>(branches));
        }
        // Levels must be left in the reverse order of entry, and Next relies on it too: it counts
        // on the last entry, which is this level's own once the deeper ones are gone.
        ~Share() { counter_.shares_.pop_back(); }
        Share(const Share&) = delete;
        Share& operator=(const Share&) = delete;
        void Next() { counter_.shares_.back().first += 1; }

    private:
        Counter& counter_;
    };

    // Called once per subproblem, and counts it. The clock is read only at every 256th call, so
    // the deadline can be overrun by the work in between.
    bool Stopping() {
        ++result.nodes;
        if (result.stopped || result.nodes % kClockInterval != 0) return result.stopped;
        const Clock::time_point now = Clock::now();
        if (limits_.deadline && now > *limits_.deadline) {
            result.stopped = true;
            // Taken at once, while the levels still describe where the search stood; they are
            // removed as the recursion unwinds.
            result.done = Done();
        }
        if (limits_.progress && now >= nextReport_) {
            // The first reading of the clock only sets the time of the first report, so a run
            // shorter than one interval reports nothing.
            if (nextReport_ != Clock::time_point{}) limits_.progress(Done());
            nextReport_ = now + limits_.progressEvery;
        }
        return result.stopped;
    }

    Count Stored(Sub sub) {
        Key key = KeyOf(sub);
        if (const auto at = store_.find(key); at != store_.end()) {
            ++result.cacheHits;
            return at->second;
        }
        const Count count = Branch(sub);
        // A count cut short is only a lower bound and must not be stored as the part's true count.
        if (result.stopped) return count;
        storeBytes_ += key.size() * sizeof(std::uint32_t) + kStoreOverheadBytes;
        if (storeBytes_ > limits_.cacheBytes) {
            // The whole table goes when the limit is passed. This costs repeated work but cannot
            // change a count.
            store_.clear();
            storeBytes_ = 0;
        }
        store_.emplace(std::move(key), count);
        return count;
    }

    // Adds the counts of the branches, which have no fill in common. When the run stops, the sum
    // so far is returned as a lower bound.
    Count Branch(const Sub& sub) {
        const BranchPlan plan = PlanBranch(index_, sub);
        Count total = 0;
        Share share(*this, plan.choices.size());
        for (std::size_t k = 0; k < plan.choices.size() && !result.stopped; ++k) {
            if (__builtin_add_overflow(total, Solve(Child(index_, sub, plan, k)), &total)) result.overflow = true;
            share.Next();
        }
        return total;
    }

    const Index& index_;
    const Limits& limits_;
    std::unordered_map<Key, Count, KeyHash> store_;
    std::size_t storeBytes_ = 0;
    std::vector<std::pair<double, double>> shares_;  // per level: branches done, branches
    // Its default value means that the clock has not been read yet.
    Clock::time_point nextReport_{};
};

Sub WholeGrid(const Index& index) {
    Sub sub;
    for (std::size_t l = 0; l < index.domains.size(); ++l) {
        sub.lights.push_back(static_cast<int>(l));
        sub.domains.push_back(index.domains[l]);
    }
    return sub;
}

}  // namespace

CountResult CountFills(const Problem& problem, const Limits& limits) {
    const Index index = MakeIndex(problem);
    Counter counter(index, limits);
    counter.result.fills = counter.Solve(WholeGrid(index));
    return counter.result;
}

namespace {

double ProbePart(const Index& index, const Sub& sub, std::mt19937& random);

// One random path down the count's own splits: a part's estimate is its number of branches
// times the estimate of one branch taken at random, and the parts' estimates multiply, so the
// probe's mean is the count.
double Probe(const Index& index, Sub sub, std::mt19937& random) {
    if (!Propagate(index, sub)) return 0;
    DropSettled(sub);
    double product = 1;
    for (const Sub& part : sub.lights.empty() ? std::vector<Sub>{} : Split(index, sub)) {
        product *= ProbePart(index, part, random);
        if (product == 0) break;
    }
    return product;
}

// If three branches hold 2, 0 and 4 fills, the possible results are 6, 0 and 12, whose mean is 6,
// the true sum.
double ProbePart(const Index& index, const Sub& sub, std::mt19937& random) {
    const BranchPlan plan = PlanBranch(index, sub);
    std::uniform_int_distribution<std::size_t> pick(0, plan.choices.size() - 1);
    return static_cast<double>(plan.choices.size()) * Probe(index, Child(index, sub, plan, pick(random)), random);
}

}  // namespace

// The deadline is checked between probes, so a probe once begun is finished. With no probe made,
// the estimate is returned as it was initialised.
Estimate EstimateFills(const Problem& problem, int probes, unsigned seed,
                       const std::optional<Clock::time_point>& deadline) {
    const Index index = MakeIndex(problem);
    std::mt19937 random(seed);
    double sum = 0;
    double squares = 0;
    Estimate estimate;
    for (; estimate.probes < probes && !(deadline && Clock::now() > *deadline); ++estimate.probes) {
        const double value = Probe(index, WholeGrid(index), random);
        sum += value;
        squares += value * value;
    }
    if (estimate.probes == 0) return estimate;
    const double n = estimate.probes;
    estimate.mean = sum / n;
    // The spread of the mean, taken from the probes themselves: values 0 and 4 give a mean of 2,
    // then 16 / 2 - 4 = 4, and the square root of 4 / 1 is 2. Rounding can push the difference
    // just below zero, hence the max before the root. A single probe shows no spread and gets 0.
    estimate.standardError =
        n > 1 ? std::sqrt(std::max(0.0, squares / n - estimate.mean * estimate.mean) / (n - 1)) : 0;
    return estimate;
}

namespace {

// The plain count: each light in turn takes each of its words that agrees with the letters
// already in its cells.
struct Enumeration {
    const Problem& problem;
    void (*visit)(const Fill&, void*);
    void* context;
    std::vector<char> cells;
    Fill fill;
    // A multiset, because with repeats allowed two lights may hold the same word and each must
    // take back only its own entry.
    std::multiset<std::string> used;
    Count count = 0;

    void Next(std::size_t light) {
        if (light == problem.lights.size()) {
            ++count;
            // The visitor is handed the working fill, which later steps overwrite, so it must copy
            // what it wants to keep.
            if (visit != nullptr) visit(fill, context);
            return;
        }
        const auto& at = problem.lights[light];
        // The set removes duplicates from the list, so a word listed twice still gives one fill.
        const std::set<std::string> words(problem.words[light].begin(), problem.words[light].end());
        for (const std::string& word : words) {
            if (word.size() != at.size() || (!problem.repeatsAllowed && used.count(word) != 0)) continue;
            // Remembers the cells this word filled first. Cells already lettered by earlier lights
            // must survive when the word is taken back.
            std::vector<std::size_t> placed;
            bool fits = true;
            for (std::size_t k = 0; k < at.size() && fits; ++k) {
                char& cell = cells[static_cast<std::size_t>(at[k])];
                fits = cell == '\0' || cell == word[k];
                if (fits && cell == '\0') {
                    cell = word[k];
                    placed.push_back(static_cast<std::size_t>(at[k]));
                }
            }
            if (fits) {
                fill[light] = word;
                const auto mark = used.insert(word);
                Next(light + 1);
                used.erase(mark);
            }
            // Also runs when the word did not fit, since some letters may have been written before
            // the mismatch.
            for (std::size_t cell : placed) cells[cell] = '\0';
        }
    }
};

}  // namespace

// Explores every fill one by one without stored counts or a deadline, so it suits small problems.
// A null visit only counts.
Count EnumerateFills(const Problem& problem, void (*visit)(const Fill&, void*), void* context) {
    int cellCount = 0;
    for (const auto& light : problem.lights)
        for (int cell : light) cellCount = std::max(cellCount, cell + 1);
    Enumeration enumeration{problem,
                            visit,
                            context,
                            std::vector<char>(static_cast<std::size_t>(cellCount), '\0'),
                            Fill(problem.lights.size()),
                            {},
                            0};
    enumeration.Next(0);
    return enumeration.count;
}

namespace {

// Depth-first search for one fill. An empty result with timedOut false proves that there is none;
// with timedOut true it proves nothing.
struct FirstFill {
    const Index& index;
    const std::optional<Clock::time_point>& deadline;
    std::mt19937 random;
    bool shuffle;
    std::uint64_t nodes = 0;
    bool timedOut = false;

    std::optional<Sub> Search(Sub sub) {
        // Calls are counted only when there is a deadline, and the clock is read at every 256th,
        // so a search that ends sooner is never cut off.
        if (deadline && ++nodes % kClockInterval == 0 && Clock::now() > *deadline) timedOut = true;
        if (timedOut || !Propagate(index, sub)) return std::nullopt;
        // The size stands for no light chosen. The loop then picks the light with the fewest words
        // among those with more than one, so that wrong choices fail early.
        std::size_t a = sub.domains.size();
        for (std::size_t b = 0; b < sub.domains.size(); ++b)
            if (sub.domains[b].size() > 1 && (a == sub.domains.size() || sub.domains[b].size() < sub.domains[a].size()))
                a = b;
        // Every light is down to one word and propagation found no conflict, so this is a complete
        // fill.
        if (a == sub.domains.size()) return sub;
        Domain order = sub.domains[a];
        if (shuffle) std::shuffle(order.begin(), order.end(), random);
        for (std::uint32_t word : order) {
            Sub child = sub;
            child.domains[a] = {word};
            if (auto found = Search(std::move(child))) return found;
            if (timedOut) break;
        }
        return std::nullopt;
    }
};

// Needs a part from FirstFill, where every light of the grid is still present with one word. Only
// then does the position in the fill equal the light's number.
Fill WordsOf(const Index& index, const Sub& sub) {
    Fill fill;
    for (std::size_t a = 0; a < sub.lights.size(); ++a) fill.push_back(index.Word(sub.lights[a], sub.domains[a][0]));
    return fill;
}

// May leave a domain empty, which Propagate turns into no fill.
void Exclude(const Index& index, Sub& sub, const std::set<std::string>& excluded) {
    for (std::size_t a = 0; a < sub.lights.size(); ++a)
        std::erase_if(sub.domains[a], [&](std::uint32_t w) { return excluded.count(index.Word(sub.lights[a], w)); });
}

std::optional<Fill> Find(const Index& index, Sub sub, const std::optional<Clock::time_point>& deadline, bool* timedOut,
                         unsigned seed) {
    // Seed 0 tries words in ascending number order; any other seed shuffles them, so different
    // seeds can lead to different fills.
    FirstFill search{index, deadline, std::mt19937(seed), seed != 0};
    const std::optional<Sub> found = search.Search(std::move(sub));
    if (timedOut != nullptr) *timedOut = search.timedOut;
    if (!found) return std::nullopt;
    return WordsOf(index, *found);
}

}  // namespace

std::optional<Fill> FindFill(const Problem& problem, const std::set<std::string>& excluded,
                             const std::optional<Clock::time_point>& deadline, bool* timedOut, unsigned seed) {
    const Index index = MakeIndex(problem);
    Sub sub = WholeGrid(index);
    Exclude(index, sub, excluded);
    return Find(index, std::move(sub), deadline, timedOut, seed);
}

// An empty result means the fill is valid. All faults are gathered, except that a wrong number of
// words is reported alone, because the checks below pair words with lights by position.
std::vector<std::string> CheckFill(const Problem& problem, const Fill& fill) {
    std::vector<std::string> faults;
    if (fill.size() != problem.lights.size()) return {"the fill has " + std::to_string(fill.size()) + " words"};
    std::map<int, char> cells;
    std::set<std::string> used;
    for (std::size_t l = 0; l < fill.size(); ++l) {
        const std::string& word = fill[l];
        const std::string name = "light " + std::to_string(l) + " " + word;
        const auto& words = problem.words[l];
        if (std::find(words.begin(), words.end(), word) == words.end()) faults.push_back(name + " is no candidate");
        if (word.size() != problem.lights[l].size()) faults.push_back(name + " does not fit");
        if (!used.insert(word).second && !problem.repeatsAllowed) faults.push_back(name + " repeats");
        for (std::size_t k = 0; k < word.size() && k < problem.lights[l].size(); ++k) {
            // The first light to reach a cell sets its letter, and a later light that differs is
            // the one reported.
            const auto [at, added] = cells.emplace(problem.lights[l][k], word[k]);
            if (at->second != word[k]) faults.push_back(name + " disagrees with a crossing");
        }
    }
    return faults;
}

namespace {

// The largest of several greedy sets: each takes a fill, then a fill of the words left, until none.
std::vector<Fill> GreedyDisjoint(const Problem& problem, const Index& index, const DisjointLimits& limits) {
    std::vector<Fill> best;
    // Run 0 goes in word order and the runs after it are shuffled, so greedyRuns counts the extra
    // attempts.
    for (int run = 0; run <= limits.greedyRuns; ++run) {
        std::vector<Fill> fills;
        std::set<std::string> used;
        bool timedOut = false;
        for (;;) {
            Sub sub = WholeGrid(index);
            Exclude(index, sub, used);
            std::optional<Fill> fill =
                Find(index, std::move(sub), limits.deadline, &timedOut, static_cast<unsigned>(run));
            if (!fill || !CheckFill(problem, *fill).empty()) break;
            used.insert(fill->begin(), fill->end());
            fills.push_back(std::move(*fill));
        }
        // Comes before the timeout check so that fills found before time ran out still count.
        if (fills.size() > best.size()) best = std::move(fills);
        if (timedOut) break;
    }
    return best;
}

// Which words of the light some fill holds: one search with the word fixed, each fill found
// also settling the words it holds in every other light.
struct Supports {
    const Index& index;
    const Sub& root;
    const DisjointLimits& limits;
    std::vector<std::set<std::uint32_t>> found;   // per light: words seen in a fill
    std::vector<std::set<std::uint32_t>> absent;  // per light: words proven in no fill
    // Counts the words given up for lack of time. They are not entered in absent, so the bounds
    // still treat them as usable.
    std::size_t undecided = 0;

    void Decide(std::size_t a) {
        for (std::uint32_t word : root.domains[a]) {
            // Fills found for earlier words or lights often settle this one too, which saves a
            // search.
            if (found[a].count(word) != 0) continue;
            if (limits.deadline && Clock::now() > *limits.deadline) {
                ++undecided;
                continue;
            }
            Sub sub = root;
            sub.domains[a] = {word};
            auto until = Clock::now() + limits.perWord;
            if (limits.deadline) until = std::min(until, *limits.deadline);
            // The deadline member is a reference and binds here to a temporary optional made from
            // until. The braces extend that temporary's life to that of search; parentheses would
            // leave the reference dangling.
            FirstFill search{index, until, std::mt19937(0), false};
            if (const std::optional<Sub> fill = search.Search(std::move(sub))) {
                // The search drops no light, so place b in the fill is place b in root.
                for (std::size_t b = 0; b < fill->lights.size(); ++b) found[b].insert(fill->domains[b][0]);
            } else if (search.timedOut) {
                ++undecided;
            } else {
                absent[a].insert(word);
            }
        }
    }
};

// Within a fill no word repeats and across the set no word is shared, so the lights of one length
// need as many different words as the set has fills times the lights.
void BoundByLength(const Index& index, const Sub& root, const std::vector<std::set<std::uint32_t>>& absent,
                   DisjointBounds& bounds) {
    std::map<std::size_t, std::pair<std::size_t, std::set<std::uint32_t>>> lengths;
    for (std::size_t a = 0; a < root.lights.size(); ++a) {
        auto& [lights, words] = lengths[index.length[static_cast<std::size_t>(root.lights[a])]];
        ++lights;
        for (std::uint32_t w : root.domains[a])
            if (absent[a].count(w) == 0) words.insert(w);
    }
    for (const auto& [n, entry] : lengths) {
        const std::size_t bound = entry.second.size() / entry.first;
        if (bound >= bounds.upper) continue;
        bounds.upper = bound;
        bounds.upperReason = std::to_string(entry.first) + " lights of " + std::to_string(n) + " letters, " +
                             std::to_string(entry.second.size()) + " words among them";
    }
}

}  // namespace

DisjointBounds BoundDisjointFills(const Problem& problem, const DisjointLimits& limits) {
    const Index index = MakeIndex(problem);
    DisjointBounds bounds;
    Sub root = WholeGrid(index);
    if (!Propagate(index, root)) {
        bounds.upperReason = "no fill";
        return bounds;
    }
    // The greedy sets and the word searches share one overall deadline. If the greedy runs use it
    // up, words not yet seen in a fill stay undecided and the upper bound is looser but still
    // valid.
    bounds.fills = GreedyDisjoint(problem, index, limits);
    Supports supports{index, root, limits, std::vector<std::set<std::uint32_t>>(root.lights.size()),
                      std::vector<std::set<std::uint32_t>>(root.lights.size())};
    // The lights with fewest words bound the set most tightly, so they are decided first.
    std::vector<std::size_t> order(root.lights.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t x, std::size_t y) { return root.domains[x].size() < root.domains[y].size(); });
    for (std::size_t a : order) supports.Decide(a);
    bounds.undecided = supports.undecided;
    bounds.upper = SIZE_MAX;
    // Each fill of the set needs a word of its own in every light, so the light with the fewest
    // usable words is the limit. With 40 words of which 6 are proven absent, a light allows at
    // most 34 fills.
    for (std::size_t a = 0; a < root.lights.size(); ++a) {
        bounds.wordsInSomeFill.push_back(root.domains[a].size() - supports.absent[a].size());
        if (bounds.wordsInSomeFill.back() < bounds.upper) {
            bounds.upper = bounds.wordsInSomeFill.back();
            bounds.upperReason = "light " + std::to_string(a);
        }
    }
    // With repeats allowed, one word can serve several lights of the same fill, so dividing words
    // by lights would give too low a bound.
    if (!index.repeatsAllowed) BoundByLength(index, root, supports.absent, bounds);
    return bounds;
}

// Digits come out lowest first and are put in front: 120 gives 0, then 20, then 120. The loop
// tests at its end so that zero gives "0" and not an empty string.
std::string ToDecimal(Count value) {
    std::string text;
    do {
        text.insert(text.begin(), static_cast<char>('0' + static_cast<int>(value % 10)));
        value /= 10;
    } while (value != 0);
    return text;
}

}  // namespace fill_count
