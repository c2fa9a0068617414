/*
 * Numbers the open crossing cells from 0 up. Each round regroups the cells still open, counts the
 * branches of the slots, compares the candidates in pairs and gives the winner the next number,
 * which changes the groups for the round after. An order of -3 marks a cell still to be chosen and
 * 0 or more a chosen one; a cell with another negative order is no candidate. Both slots of a
 * candidate are read without a check, so neither may be null.
 */
#include "fill/FillerLargeMemory.h"

#include "dictionary/KZDictionaryList.h"
#include "document/Grid.h"

#include <algorithm>

// The order in which the letter search gives the crossing cells their letters, chosen one cell at
// a time by a ranked list of tie-breaking rules. The order decides how soon a dead end shows, so
// its rules stay together here, apart from the search that follows it.

namespace {
using FillCell = FillerLargeMemory::FillCell;
using Slot = FillerLargeMemory::Slot;

// Differences wrap as 32-bit values do, without the undefined overflow of signed arithmetic.
int Sign(std::uint32_t a, std::uint32_t b) {
    // 5 against 7 wraps to 0xFFFFFFFE, is read as -2 and gives -1.
    const auto difference = static_cast<std::int32_t>(a - b);
    return (difference > 0) - (difference < 0);
}
int Sign(int a, int b) { return Sign(static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(b)); }

double WordCount(const Light* light) {
    const KZDictionaryList* list = light->Dictionaries();
    if (list == nullptr || list->Count() == 0 || !list->IsValid(0)) return 0;
    return list->WordCount(0, light->LetterCount());
}

bool IsNeighbour(const Slot& slot, const FillCell* c, std::size_t j) {
    return (j > 0 && slot.crossings[j - 1] == c) || (j + 1 < slot.crossings.size() && slot.crossings[j + 1] == c);
}

int Placed(const FillCell& c) {
    int placed = 0;
    for (const Slot* s : c.slot)
        for (const FillCell* q : s->crossings) placed += q->order >= 0;
    return placed;
}

int Recent(const FillCell& c) {
    const int a = c.slot[0]->LastOrder(INT_MAX);
    const int d = c.slot[1]->LastOrder(INT_MAX);
    if (a >= 0 && d >= 0) return std::min(a, d);
    return std::max(a, d);
}

int Mostly(const FillCell& c) {
    int mostly = 0;
    for (const Slot* s : c.slot) {
        int open = 0;
        int placed = 0;
        for (const FillCell* q : s->crossings) (q->order < 0 ? open : placed) += 1;
        // The cell itself counts as open and a tie adds nothing: three placed against two open
        // adds 1, two against two adds 0.
        mostly += open < placed;
    }
    return mostly;
}

int Neighbours(const FillCell& c) {
    int count = 0;
    for (const Slot* s : c.slot)
        for (std::size_t j = 0; j < s->crossings.size(); ++j)
            count += s->crossings[j]->order >= 0 && IsNeighbour(*s, &c, j);
    return count;
}

int KnownLetterCount(const Light* light) {
    int known = 0;
    for (const Cell* cell : light->Cells())
        for (char ch : cell->GetLetters().value_or("")) known += ch != '.';
    return known;
}
}  // namespace

int FillerLargeMemory::BuildCellTable(Slot* start) {
    const bool dup = grid_.SettingValue(GridSetting::DuplicatesAllowed) != 0;
    for (auto& row : rows_)
        for (FillCell& c : row)
            if (c.order == -3) {
                // Neither value depends on the order of the cells, so one calculation serves all
                // rounds.
                c.wordProduct = WordCount(c.slot[0]->light) * WordCount(c.slot[1]->light);
                c.crossingCount = static_cast<int>(c.slot[0]->crossings.size() + c.slot[1]->crossings.size());
            }
    for (int r = 0;;) {
        MakeGroups();
        CountBranches();
        FillCell* best = nullptr;
        for (auto& row : rows_)
            for (FillCell& c : row)
                if (c.order == -3 && (best == nullptr || CompareCellChoice(start, dup, *best, c, r) > 0)) best = &c;
        if (best == nullptr) return r;
        best->order = r++;
        best->slot[0]->AssignLexicon(lexicons_);
        best->slot[1]->AssignLexicon(lexicons_);
        // Without a given start the second choice fixes it: the slot of that cell whose FirstOrder
        // gives 0, the number of the first choice, leads the top rule of CompareCellChoice in the
        // later rounds.
        if (r != 2 || start != nullptr) continue;
        for (Slot* s : best->slot)
            if (s->FirstOrder(-1) == 0) {
                start = s;
                break;
            }
    }
}

void FillerLargeMemory::MakeGroups() {
    chain_.clear();
    link_.clear();
    // Chosen cells keep their old group numbers, so a cell's order must be tested before its group
    // is read.
    for (auto& row : rows_)
        for (FillCell& c : row)
            if (c.order == -3) c.chainGroup = c.linkGroup = -1;
    for (auto& row : rows_)
        for (FillCell& c : row) {
            if (c.order != -3) continue;
            if (c.chainGroup == -1) {
                const int k = static_cast<int>(chain_.size());
                c.chainGroup = k;
                chain_.push_back({0, -1});
                chain_.back().size = 1 + MarkChainGroup(c, k);
            }
            if (c.linkGroup == -1) {
                const int l = static_cast<int>(link_.size());
                link_.push_back({0, -1});
                // No 1 is added as for the chain: the cell is still unmarked and stands in its own
                // slots' crossings, so the walk meets and counts it. Two open cells sharing a slot
                // give a size of 2.
                link_.back().size = MarkLinkGroup(c, l);
            }
        }
    for (auto& row : rows_)
        for (FillCell& c : row) {
            if (c.order != -3) continue;
            // A chain takes the highest order among chosen cells next to its members, a link the
            // highest anywhere in their slots; -1 stays when there is none.
            int nmax = -1;
            int amax = -1;
            for (const Slot* s : c.slot)
                for (std::size_t j = 0; j < s->crossings.size(); ++j) {
                    const FillCell* q = s->crossings[j];
                    if (q->order < 0) continue;
                    if (IsNeighbour(*s, &c, j)) nmax = std::max(nmax, q->order);
                    amax = std::max(amax, q->order);
                }
            Group& chain = chain_[static_cast<std::size_t>(c.chainGroup)];
            Group& link = link_[static_cast<std::size_t>(c.linkGroup)];
            chain.latest = std::max(chain.latest, nmax);
            link.latest = std::max(link.latest, amax);
        }
}

// Marking a cell before the recursion counts it once and ends the walk where cells form a loop.
int FillerLargeMemory::MarkChainGroup(FillCell& c, int k) {
    int reached = 0;
    for (Slot* s : c.slot)
        for (std::size_t j = 0; j < s->crossings.size(); ++j) {
            FillCell* q = s->crossings[j];
            if (!IsNeighbour(*s, &c, j) || q->order != -3 || q->chainGroup == k) continue;
            q->chainGroup = k;
            reached += 1 + MarkChainGroup(*q, k);
        }
    return reached;
}

int FillerLargeMemory::MarkLinkGroup(FillCell& c, int l) {
    int reached = 0;
    for (Slot* s : c.slot)
        for (FillCell* q : s->crossings) {
            if (q->order != -3 || q->linkGroup == l) continue;
            q->linkGroup = l;
            reached += 1 + MarkLinkGroup(*q, l);
        }
    return reached;
}

// A branch is a slot reached from h through an open cell that leads on to at least one slot not
// yet visited. If x1 leads through y to x2, the two count once, and a slot that leads only back to
// h counts nothing. The marks are cleared for each h, since those of the last walk would hide
// slots.
void FillerLargeMemory::CountBranches() {
    for (const auto& h : slots_) {
        for (const auto& s : slots_) s->visited = 0;
        h->visited = 1;
        h->branches = 0;
        for (const FillCell* q : h->crossings) {
            if (q->order != -3) continue;
            for (int d = 0; d < 2; ++d) {
                Slot* x = q->slot[static_cast<std::size_t>(d)];
                if (x == nullptr || x->visited) continue;
                x->visited = 1;
                if (CountBranchSlots(*x, 1 - d) > 0) ++h->branches;
            }
        }
    }
}

int FillerLargeMemory::CountBranchSlots(Slot& x, int d) {
    int reached = 0;
    for (const FillCell* q : x.crossings) {
        if (q->order != -3) continue;
        Slot* y = q->slot[static_cast<std::size_t>(d)];
        if (y == nullptr || y->visited) continue;
        y->visited = 1;
        reached += 1 + CountBranchSlots(*y, 1 - d);
    }
    return reached;
}

// A negative letter count means not yet taken; later calls reuse the stored one. The smaller score
// wins in CompareCellChoice, so a cell without known letters, at 65536, loses to any lower sum of
// the two lookups.
int FillerLargeMemory::KnownScore(FillCell& c) {
    for (std::size_t d = 0; d < 2; ++d)
        if (c.knownLetters[d] < 0) c.knownLetters[d] = KnownLetterCount(c.slot[d]->light);
    if (c.knownLetters[0] == 0 && c.knownLetters[1] == 0) return 0x10000;
    int unused = 0;
    const auto a = static_cast<std::uint32_t>(c.slot[0]->light->LookupWord(&unused));
    const auto d = static_cast<std::uint32_t>(c.slot[1]->light->LookupWord(&unused));
    return static_cast<std::int32_t>(a + d);
}

// The cost is taken as if the cell already had the number r. The -3 must come back, or the cell
// would drop out of the candidates.
int FillerLargeMemory::Sharing(FillCell& c, int r) {
    c.order = r;
    const int cost = c.slot[0]->LexiconSharingCost(lexicons_) + c.slot[1]->LexiconSharingCost(lexicons_);
    c.order = -3;
    return cost;
}

// A chosen cell between two open ones in a slot parts their chains unless they join elsewhere;
// each then sees the other as foreign.
int FillerLargeMemory::Foreign(const FillCell& c) const {
    for (const Slot* s : c.slot)
        for (const FillCell* q : s->crossings)
            if (q->order == -3 && q->chainGroup != c.chainGroup) return 1;
    return 0;
}

// A positive result means c beats b, a negative one that b stays, and the size tells which rule
// decided. The first rule that finds a difference ends the comparison, so moving a rule changes
// the ranking.
int FillerLargeMemory::CompareCellChoice(Slot* start, bool duplicatesAllowed, FillCell& b, FillCell& c, int r) {
    const auto startCount = [start](const FillCell& x) { return (x.slot[0] == start) + (x.slot[1] == start); };
    const auto branches = [](const FillCell& x) { return x.slot[0]->branches + x.slot[1]->branches; };
    const Group& linkB = link_[static_cast<std::size_t>(b.linkGroup)];
    const Group& linkC = link_[static_cast<std::size_t>(c.linkGroup)];
    const bool linkDiffers = b.linkGroup != c.linkGroup;
    if (int v = 19 * Sign(startCount(c), startCount(b))) return v;
    // The group touched by the latest choice comes first, then the smaller group. Cells of one
    // group share both values, so the two rules are skipped for them.
    if (int v = linkDiffers ? 16 * Sign(linkC.latest, linkB.latest) : 0) return v;
    if (int v = linkDiffers ? 18 * Sign(linkB.size, linkC.size) : 0) return v;
    const int placedB = Placed(b);
    const int placedC = Placed(c);
    if (int v = 11 * Sign(placedC > 0 ? 1 : 0, placedB > 0 ? 1 : 0)) return v;
    if (int v = duplicatesAllowed ? 0 : 8 * Sign(Mostly(c), Mostly(b))) return v;
    if (int v = 17 * Sign(branches(c), branches(b))) return v;
    if (int v = 10 * Sign(placedC, placedB)) return v;
    if (b.chainGroup != c.chainGroup)
        if (int v = 13 * Sign(chain_[static_cast<std::size_t>(b.chainGroup)].size,
                              chain_[static_cast<std::size_t>(c.chainGroup)].size))
            return v;
    const int recentB = Recent(b);
    const int recentC = Recent(c);
    // Only a gap above 20 decides, in favour of the lower value: 30 for b against 5 for c gives 12
    // and picks c, while 25 against 5 goes on to the next rule.
    if (recentB >= 0 && recentC >= 0 && std::abs(recentB - recentC) > 20) return 12 * Sign(recentB, recentC);
    if (int v = 7 * Sign(KnownScore(b), KnownScore(c))) return v;
    if (int v = 5 * Sign(c.crossingCount, b.crossingCount)) return v;
    // Compared as doubles, since Sign would cut the products to int; the smaller product wins.
    if (b.wordProduct != c.wordProduct) return b.wordProduct > c.wordProduct ? 6 : -6;
    if (int v = 4 * Sign(Neighbours(c), Neighbours(b))) return v;
    if (int v = Sign(Sharing(b, r), Sharing(c, r))) return v;
    if (int v = 14 * (Foreign(c) - Foreign(b))) return v;
    // Position settles what is left: the higher column wins, then the lower row, so 0 comes out
    // only for equal positions.
    const int columnB = b.cell->Column();
    const int columnC = c.cell->Column();
    if (columnB != columnC) return 2 * Sign(columnC, columnB);
    return 3 * Sign(b.cell->Row(), c.cell->Row());
}
