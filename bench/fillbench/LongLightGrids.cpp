#include "LongLightGrids.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

// The grid is drawn in steps: the long lights first, across and down, in half-turn pairs or one
// through the centre, each closed by a block at either end that the grid's edge does not close;
// then blocks in symmetric pairs at random, each step blocking every run it leaves shorter than
// three as well, until the grid has its number of blocks and no light but the long ones has more
// than 9 letters (5 beside stacked lights, whose runs too long are split where no piece of one or
// two letters is left). A step that would block a long light's cell or cut the light cells in two
// is not taken; a draw that ends otherwise than in a grid of the family is drawn again from the
// same generator, so the seed alone decides the grid. The generator's raw numbers are used, not a
// library's distributions, which differ between standard libraries.

namespace long_light_grids {
namespace {

constexpr char kBlock = '#';
constexpr char kOpen = '.';
constexpr int kShortest = 3;
constexpr int kCentre = kSize / 2;
constexpr int kAttempts = 200;
constexpr int kBlockTries = 4000;
constexpr int kFewestBlocks = 30;
constexpr int kBlockSpread = 12;
constexpr int kFewestStackedAcross = 2;
constexpr int kMostStacked = 3;
constexpr int kFewestStackedGap = 2;
constexpr int kMostStackedGap = 4;

using Cells = std::vector<std::string>;
using Fixed = std::array<std::array<bool, kSize>, kSize>;

struct Run {
    int x;
    int y;
    bool across;
    int length;
};

bool Open(const Cells& rows, int x, int y) {
    return x >= 0 && y >= 0 && x < kSize && y < kSize &&
           rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] != kBlock;
}

char& At(Cells& rows, int x, int y) { return rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)]; }

// Every run of light cells across and down, of one cell or more.
std::vector<Run> Runs(const Cells& rows) {
    std::vector<Run> runs;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            if (!Open(rows, x, y)) continue;
            if (!Open(rows, x - 1, y)) {
                int end = x;
                while (Open(rows, end + 1, y)) ++end;
                runs.push_back({x, y, true, end - x + 1});
            }
            if (!Open(rows, x, y - 1)) {
                int end = y;
                while (Open(rows, x, end + 1)) ++end;
                runs.push_back({x, y, false, end - y + 1});
            }
        }
    return runs;
}

// Blocks the cell and its partner under half-turn symmetry; false when either must stay open.
bool Block(Cells& rows, const Fixed& fixed, int x, int y) {
    const int mx = kSize - 1 - x;
    const int my = kSize - 1 - y;
    if (fixed[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] ||
        fixed[static_cast<std::size_t>(my)][static_cast<std::size_t>(mx)])
        return false;
    At(rows, x, y) = kBlock;
    At(rows, mx, my) = kBlock;
    return true;
}

// Blocks every run shorter than three, and those that leaves, until none is; false when one holds
// a long light's cell.
bool BlockShortRuns(Cells& rows, const Fixed& fixed) {
    for (bool changed = true; changed;) {
        changed = false;
        for (const Run& run : Runs(rows)) {
            if (run.length >= kShortest) continue;
            for (int k = 0; k < run.length; ++k)
                if (!Block(rows, fixed, run.x + (run.across ? k : 0), run.y + (run.across ? 0 : k))) return false;
            changed = true;
        }
    }
    return true;
}

bool Connected(const Cells& rows) {
    std::vector<std::pair<int, int>> stack;
    std::array<std::array<bool, kSize>, kSize> seen{};
    int open = 0;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            if (Open(rows, x, y)) {
                ++open;
                if (stack.empty() && open == 1) stack.emplace_back(x, y);
            }
    int reached = 0;
    while (!stack.empty()) {
        const auto [x, y] = stack.back();
        stack.pop_back();
        if (!Open(rows, x, y) || seen[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)]) continue;
        seen[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = true;
        ++reached;
        stack.insert(stack.end(), {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}});
    }
    return reached == open && open > 0;
}

int Blocks(const Cells& rows) {
    int blocks = 0;
    for (const std::string& row : rows) blocks += static_cast<int>(std::count(row.begin(), row.end(), kBlock));
    return blocks;
}

std::vector<Run> RunsOver(const Cells& rows, int length) {
    std::vector<Run> runs = Runs(rows);
    runs.erase(std::remove_if(runs.begin(), runs.end(), [&](const Run& run) { return run.length <= length; }),
               runs.end());
    return runs;
}

std::vector<Run> LongRuns(const Cells& rows) { return RunsOver(rows, kShortestLong - 1); }

bool Crosses(const Run& a, const Run& b) {
    const Run& across = a.across ? a : b;
    const Run& down = a.across ? b : a;
    return a.across != b.across && down.x >= across.x && down.x < across.x + across.length && across.y >= down.y &&
           across.y < down.y + down.length;
}

class Drawer {
public:
    explicit Drawer(unsigned seed) : stacked_(seed > kCrossingSeeds), random_(seed) {}

    Cells Draw() {
        for (int attempt = 0; attempt < kAttempts; ++attempt) {
            Cells rows = Attempt();
            if (!rows.empty() && IsValid(rows)) return rows;
        }
        return {};
    }

private:
    int Below(int n) { return static_cast<int>(random_() % static_cast<std::uint32_t>(n)); }

    // A long light along its line (a row across, a column down), open and fixed, with a block at
    // each end the edge does not close; false when it meets a cell another one fixed otherwise.
    bool PlaceLong(Cells& rows, Fixed& fixed, bool across, int line, int start, int length) {
        const auto cell = [&](int along) { return across ? std::pair{along, line} : std::pair{line, along}; };
        for (int k = start; k < start + length; ++k) {
            const auto [x, y] = cell(k);
            if (At(rows, x, y) == kBlock) return false;
            fixed[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = true;
            fixed[static_cast<std::size_t>(kSize - 1 - y)][static_cast<std::size_t>(kSize - 1 - x)] = true;
        }
        for (int end : {start - 1, start + length}) {
            if (end < 0 || end >= kSize) continue;
            const auto [x, y] = cell(end);
            if (!Block(rows, fixed, x, y)) return false;
        }
        return true;
    }

    // Lines for the pairs of long lights of one direction, two or more apart and off the centre.
    std::vector<int> PairLines(int pairs, bool centre) {
        std::vector<int> lines;
        const int last = centre ? kCentre - 2 : kCentre - 1;
        for (int tries = 0; static_cast<int>(lines.size()) < pairs && tries < kBlockTries; ++tries) {
            const int line = Below(last + 1);
            if (std::all_of(lines.begin(), lines.end(), [&](int other) { return std::abs(other - line) >= 2; }))
                lines.push_back(line);
        }
        return lines;
    }

    bool PlaceDirection(Cells& rows, Fixed& fixed, bool across, int pairs, bool centre) {
        const std::vector<int> lines = PairLines(pairs, centre);
        if (static_cast<int>(lines.size()) < pairs) return false;
        for (int line : lines) {
            const int length = kShortestLong + Below(kLongest - kShortestLong + 1);
            const int start = Below(kSize - length + 1);
            if (!PlaceLong(rows, fixed, across, line, start, length)) return false;
        }
        if (!centre) return true;
        // Through the centre, a light is its own partner: 13 or 15 letters, in the middle.
        const int length = Below(2) == 0 ? kShortestLong : kLongest;
        return PlaceLong(rows, fixed, across, kCentre, (kSize - length) / 2, length);
    }

    Cells Attempt() { return stacked_ ? AttemptStacked() : AttemptCrossing(); }

    Cells AttemptCrossing() {
        // Pairs across and down, and lights through the centre across and down: four to six lights.
        struct Plan {
            int across;
            int down;
            bool centreAcross;
            bool centreDown;
        };
        constexpr std::array<Plan, 6> kPlans = {{{1, 1, false, false},
                                                 {1, 1, true, false},
                                                 {1, 1, false, true},
                                                 {2, 1, false, false},
                                                 {1, 2, false, false},
                                                 {1, 1, true, true}}};
        const Plan plan = kPlans[static_cast<std::size_t>(Below(static_cast<int>(kPlans.size())))];
        const int longLights = 2 * (plan.across + plan.down) + (plan.centreAcross ? 1 : 0) + (plan.centreDown ? 1 : 0);
        Cells rows(kSize, std::string(kSize, kOpen));
        Fixed fixed{};
        if (!PlaceDirection(rows, fixed, true, plan.across, plan.centreAcross) ||
            !PlaceDirection(rows, fixed, false, plan.down, plan.centreDown) || !BlockShortRuns(rows, fixed) ||
            !Connected(rows))
            return {};
        return AddBlocks(std::move(rows), fixed, longLights, kLongestOther);
    }

    // Two or three full-width lights across, the same gap apart, and one to three full-height
    // lights down, each group symmetric about the centre.
    Cells AttemptStacked() {
        const int across = kFewestStackedAcross + Below(kMostStacked - kFewestStackedAcross + 1);
        const int down = 1 + Below(kMostStacked);
        Cells rows(kSize, std::string(kSize, kOpen));
        Fixed fixed{};
        for (const auto& [count, isAcross] : {std::pair{across, true}, std::pair{down, false}})
            for (int line : StackedLines(count))
                if (!PlaceLong(rows, fixed, isAcross, line, 0, kSize)) return {};
        if (!BlockShortRuns(rows, fixed) || !Connected(rows)) return {};
        return AddBlocks(std::move(rows), fixed, across + down, kLongestStackedOther);
    }

    // The lines of `count` stacked lights: one through the centre, or a few apart around it. Two
    // make a half-turn pair, so their gap is even.
    std::vector<int> StackedLines(int count) {
        if (count == 1) return {kCentre};
        if (count == 2) {
            const int half = kFewestStackedGap / 2 + Below(kMostStackedGap / 2 - kFewestStackedGap / 2 + 1);
            return {kCentre - half, kCentre + half};
        }
        const int gap = kFewestStackedGap + Below(kMostStackedGap - kFewestStackedGap + 1);
        return {kCentre - gap, kCentre, kCentre + gap};
    }

    // A cell of a run too long that leaves no piece of one or two letters where one can, with three
    // letters or more either side, and otherwise an end. Stacked grids so keep their lights at 3 to
    // 5 letters with few blocks, rather than blocking whole corners.
    int SplittingCell(int length) {
        const int middle = length - 2 * kShortest;
        if (middle > 0) return kShortest + Below(middle);
        return Below(2) == 0 ? 0 : length - 1;
    }

    // Blocks in symmetric pairs, at random until the grid has a number of blocks drawn for it (stacked
    // grids only a few, as their short lights need many more) and then only in the lights other than
    // the long ones that are longer than `longestOther`.
    Cells AddBlocks(Cells rows, const Fixed& fixed, int longLights, int longestOther) {
        const int target = (stacked_ ? 0 : kFewestBlocks) + Below(kBlockSpread);
        for (int tries = 0; tries < kBlockTries; ++tries) {
            const std::vector<Run> longRuns = RunsOver(rows, longestOther);
            const bool enough = Blocks(rows) >= target;
            if (enough && static_cast<int>(longRuns.size()) == longLights) return rows;
            // Once the grid has its blocks, only cells of the lights too long for it are blocked.
            int x = Below(kSize);
            int y = Below(kSize);
            if (enough) {
                const Run& run = longRuns[static_cast<std::size_t>(Below(static_cast<int>(longRuns.size())))];
                const int k = stacked_ ? SplittingCell(run.length) : Below(run.length);
                x = run.x + (run.across ? k : 0);
                y = run.y + (run.across ? 0 : k);
            }
            if (!Open(rows, x, y)) continue;
            Cells next = rows;
            if (Block(next, fixed, x, y) && BlockShortRuns(next, fixed) && Connected(next)) rows = std::move(next);
        }
        return {};
    }

    bool stacked_;
    std::mt19937 random_;
};

}  // namespace

Cells Rows(unsigned seed) { return Drawer(seed).Draw(); }

namespace {

bool IsCrossingShape(const Cells& rows, const std::vector<Run>& longRuns) {
    constexpr std::size_t kFewestLong = 4;
    constexpr std::size_t kMostLong = 6;
    return longRuns.size() >= kFewestLong && longRuns.size() <= kMostLong &&
           RunsOver(rows, kLongestOther).size() == longRuns.size();
}

// Whether one direction's long lights number from `fewest` to kMostStacked, each a few lines from the next.
bool Stacked(const std::vector<Run>& longRuns, bool across, int fewest) {
    std::vector<int> lines;
    for (const Run& run : longRuns)
        if (run.across == across) lines.push_back(across ? run.y : run.x);
    std::sort(lines.begin(), lines.end());
    if (lines.size() < static_cast<std::size_t>(fewest) || lines.size() > static_cast<std::size_t>(kMostStacked))
        return false;
    for (std::size_t k = 1; k < lines.size(); ++k)
        if (lines[k] - lines[k - 1] < kFewestStackedGap || lines[k] - lines[k - 1] > kMostStackedGap) return false;
    return true;
}

bool IsStackedShape(const Cells& rows, const std::vector<Run>& longRuns) {
    const bool whole =
        std::all_of(longRuns.begin(), longRuns.end(), [](const Run& run) { return run.length == kSize; });
    return whole && Stacked(longRuns, true, kFewestStackedAcross) && Stacked(longRuns, false, 1) &&
           RunsOver(rows, kLongestStackedOther).size() == longRuns.size();
}

}  // namespace

bool IsValid(const Cells& rows) {
    if (rows.size() != static_cast<std::size_t>(kSize)) return false;
    for (int y = 0; y < kSize; ++y) {
        if (rows[static_cast<std::size_t>(y)].size() != static_cast<std::size_t>(kSize)) return false;
        for (int x = 0; x < kSize; ++x)
            if (Open(rows, x, y) != Open(rows, kSize - 1 - x, kSize - 1 - y)) return false;
    }
    const std::vector<Run> runs = Runs(rows);
    if (std::any_of(runs.begin(), runs.end(), [](const Run& run) { return run.length < kShortest; })) return false;
    const std::vector<Run> longRuns = LongRuns(rows);
    const auto crossesAnother = [&](const Run& run) {
        return std::any_of(longRuns.begin(), longRuns.end(), [&](const Run& other) { return Crosses(run, other); });
    };
    return (IsCrossingShape(rows, longRuns) || IsStackedShape(rows, longRuns)) &&
           std::all_of(longRuns.begin(), longRuns.end(), crossesAnother) && Connected(rows);
}

// Written beside the path and moved over it once whole.
bool Write(const Cells& rows, const std::string& path) {
    const std::string part = path + ".part";
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    out << "[Lorivane 60]\n[Grid " << kSize << ' ' << kSize
        << "]\nCheckingType=1\nSymmetryType=0\nMaximumSolutions=1\n";
    for (const Run& run : Runs(rows)) {
        const int endX = run.across ? run.x + run.length : run.x;
        const int endY = run.across ? run.y : run.y + run.length;
        out << "[Light " << run.x << ' ' << run.y << ' ' << endX << ' ' << endY << "]\n";
    }
    out.close();
    std::error_code failed;
    if (out) std::filesystem::rename(part, path, failed);
    if (out && !failed) return true;
    std::filesystem::remove(part, failed);
    return false;
}

}  // namespace long_light_grids
