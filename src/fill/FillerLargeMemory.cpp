// The filler's preparation: cell records, slots, the ranked order of the crossing cells and the
// look-ahead, everything the search needs before words are loaded; and the light to blame when a
// run ends without a fill.

#include "fill/FillerLargeMemory.h"

#include "document/Gimmick.h"
#include "document/Grid.h"
#include "fill/WordPropagation.h"

#include <algorithm>

namespace {
// A null light counts as absent, so callers can pass a cell's missing across or down light
// straight in.
bool Contains(const std::vector<Light*>& lights, const Light* light) {
    return light != nullptr && std::find(lights.begin(), lights.end(), light) != lights.end();
}

// The range is half open: low counts and high does not. Crossings with orders 2, 5 and 8 give 1
// for the range 5 to 8.
int CountBelow(const FillerLargeMemory::Slot& slot, int low, int high) {
    int count = 0;
    for (const FillerLargeMemory::FillCell* q : slot.crossings) count += q->order >= low && q->order < high;
    return count;
}
}  // namespace

FillerLargeMemory::FillerLargeMemory(Grid& grid, KillList* wordsInUse, Progress progress)
    : grid_(grid),
      wordsInUse_(wordsInUse),
      progress_(std::move(progress)),
      unchCommonality_(grid.SettingValue(GridSetting::UnchCommonality)) {}

// The body runs before the members are destroyed, so the slots and the grid reference are still
// usable while the frames go.
FillerLargeMemory::~FillerLargeMemory() { DropInteractiveFrames(); }

// The steps depend on one another: slots are made from the records' -2 and -3 marks, the table is
// copied from the placed orders, and ranks and look-ahead read both table and slots.
int FillerLargeMemory::Prepare(const std::vector<Light*>& lights, bool fromLight) {
    MakeRecords(lights);
    Slot* start = MakeSlots(lights, fromLight);
    const int n = BuildCellTable(start);
    MakeCellTable(n);
    if (!slots_.empty()) RankSlots(start);
    // Slots of equal rank keep their creation order, so a run is repeatable.
    std::stable_sort(slots_.begin(), slots_.end(), [](const auto& a, const auto& b) { return a->rank < b->rank; });
    // Both sorts move only the owning pointers, so raw Slot and SlotLexicon pointers held
    // elsewhere stay valid.
    std::stable_sort(lexicons_.begin(), lexicons_.end(),
                     [](const auto& a, const auto& b) { return CompareLexicons(*a, *b) < 0; });
    int component = 0;
    for (const auto& slot : slots_)
        if (slot->component < 0) slot->MarkComponent(component++);
    SetLookAhead(n);
    return n;
}

// Each record starts at order -1 and drops by one per light to fill through it, so a cell crossed
// by two of them ends at -3. Cells with no unknown letters stay at -1 and get no slot pointers.
void FillerLargeMemory::MakeRecords(const std::vector<Light*>& lights) {
    rows_.assign(static_cast<std::size_t>(grid_.Height()),
                 std::vector<FillCell>(static_cast<std::size_t>(grid_.Width())));
    for (int y = 0; y < grid_.Height(); ++y)
        for (int x = 0; x < grid_.Width(); ++x) {
            FillCell& record = CellRecord(x, y);
            record.cell = grid_.CellAt(x, y);
            if (record.cell->CountUnknownLetters() <= 0) continue;
            if (Contains(lights, record.cell->GetLight(true))) --record.order;
            if (Contains(lights, record.cell->GetLight(false))) --record.order;
        }
}

// Slots are created when the row-by-row scan first meets their light. The result is null unless
// fromLight is set and the first light has a cell left to fill.
FillerLargeMemory::Slot* FillerLargeMemory::MakeSlots(const std::vector<Light*>& lights, bool fromLight) {
    Slot* start = nullptr;
    for (auto& row : rows_)
        for (FillCell& record : row) {
            if (record.order == -1) continue;
            for (int d = 0; d < 2; ++d) {
                Light* light = record.cell->GetLight(d == 0);
                if (!Contains(lights, light)) continue;
                auto found =
                    std::find_if(slots_.begin(), slots_.end(), [&](const auto& s) { return s->light == light; });
                if (found == slots_.end()) {
                    slots_.push_back(std::make_unique<Slot>(light));
                    Slot& slot = *slots_.back();
                    for (Cell* cell : light->Cells()) {
                        const MaybeText& letters = cell->GetLetters();
                        const Light* other = cell->GetOtherLight(light);
                        // One cell is enough to clear the flag: a cell holding other than exactly
                        // one letter, or one whose other light is not being filled.
                        if ((letters && letters->size() != 1) || !Contains(lights, other)) slot.fullyChecked = false;
                        FillCell& crossing = CellRecord(cell->Column(), cell->Row());
                        // These pointers lead into rows_, so rows_ must not be resized while the
                        // slots are in use.
                        if (crossing.order == -3) slot.crossings.push_back(&crossing);
                    }
                    if (fromLight && light == lights.front()) start = &slot;
                    found = slots_.end() - 1;
                }
                record.slot[static_cast<std::size_t>(d)] = found->get();
            }
        }
    return start;
}

// The entries are copies, so later changes to the table do not reach the records that the slots'
// crossings point to. The extra entry at index n ends walks over the table through its last flag.
void FillerLargeMemory::MakeCellTable(int n) {
    table_.assign(static_cast<std::size_t>(n) + 1, FillCell{});
    for (auto& row : rows_)
        for (FillCell& record : row)
            if (record.order >= 0) table_[static_cast<std::size_t>(record.order)] = record;
    table_[static_cast<std::size_t>(n)].last = 1;
    table_[static_cast<std::size_t>(n)].order = n;
}

// The seed is the start slot if it has crossings, otherwise the slot with the lowest FirstOrder,
// ties going to the lower LastOrder. Slots without crossings are never seeds; those left at
// INT_MAX sort to the end.
void FillerLargeMemory::RankSlots(Slot* start) {
    Slot* s = nullptr;
    for (const auto& slot : slots_) {
        if (slot->crossings.empty()) continue;
        if (slot.get() == start) {
            s = start;
            break;
        }
        if (s == nullptr) {
            s = slot.get();
            continue;
        }
        const int first = slot->FirstOrder(-1);
        const int taken = s->FirstOrder(-1);
        if (first < taken || (first == taken && slot->LastOrder(10000) < s->LastOrder(10000))) s = slot.get();
    }
    int r = 0;
    rankCursor_ = 0;
    while (s != nullptr) {
        s->rank = r++;
        RankNeighbours(s, r);
        s = NextUnrankedSlot(rankCursor_);
    }
}

// The first pass ranks slots whose crossing slots all have ranks already. The second ranks a slot
// j followed by its unranked partners, provided those cross no other unranked slot. With s at 0, j
// crossing s and t, and t crossing only j, j gets 1 and t gets 2.
void FillerLargeMemory::RankNeighbours(Slot* s, int& r) {
    const auto across = [](const FillCell* q, const Slot* of) { return q->slot[0] == of ? 1 : 0; };
    for (FillCell* q : s->crossings) {
        Slot* j = q->slot[static_cast<std::size_t>(across(q, s))];
        if (j == nullptr || j->rank != INT_MAX) continue;
        bool allRanked = true;
        for (const FillCell* c : j->crossings) {
            const Slot* other = c->slot[static_cast<std::size_t>(across(c, j))];
            allRanked = allRanked && other != nullptr && other->rank != INT_MAX;
        }
        if (allRanked) j->rank = r++;
    }
    for (FillCell* q : s->crossings) {
        Slot* j = q->slot[static_cast<std::size_t>(across(q, s))];
        if (j == nullptr || j->rank != INT_MAX) continue;
        std::vector<Slot*> collected;
        bool givenUp = false;
        for (const FillCell* c : j->crossings) {
            Slot* t = c->slot[static_cast<std::size_t>(across(c, j))];
            if (t == nullptr || t->rank != INT_MAX) continue;
            for (const FillCell* tc : t->crossings) {
                const Slot* v = tc->slot[static_cast<std::size_t>(across(tc, t))];
                givenUp = givenUp || (v != nullptr && v->rank == INT_MAX && v != j);
            }
            if (givenUp) break;
            // A partner met at two crossings is kept once, as ranking it twice would overwrite its
            // rank and leave a gap.
            if (std::find(collected.begin(), collected.end(), t) == collected.end()) collected.push_back(t);
        }
        if (givenUp || collected.empty()) continue;
        j->rank = r++;
        for (Slot* t : collected) t->rank = r++;
    }
}

// The cursor never needs to go back: ranks are only added, so an entry with a ranked slot stays
// unsuitable. The slot with more crossings wins, then the one with the lower LastOrder, then
// slot[0].
FillerLargeMemory::Slot* FillerLargeMemory::NextUnrankedSlot(std::size_t& cursor) {
    while (cursor < table_.size() && !table_[cursor].last) {
        const FillCell& entry = table_[cursor++];
        Slot* a = entry.slot[0];
        Slot* d = entry.slot[1];
        if (a == nullptr || d == nullptr || a->rank != INT_MAX || d->rank != INT_MAX) continue;
        const int ac = static_cast<int>(a->crossings.size());
        const int dc = static_cast<int>(d->crossings.size());
        if (ac != dc) return ac > dc ? a : d;
        return d->LastOrder(10000) < a->LastOrder(10000) ? d : a;
    }
    return nullptr;
}

void FillerLargeMemory::SetLookAhead(int n) {
    for (int l = 0; l < n; ++l) {
        FillCell& entry = table_[static_cast<std::size_t>(l)];
        for (int d = 0; d < 2 && l < n - 1; ++d) {
            const Slot* s = entry.slot[static_cast<std::size_t>(d)];
            if (s == nullptr) continue;
            const int next = std::min(s->FirstOrder(l), n);
            if (next >= n) continue;
            // Index 1 - d finds the crossing slot only because entries beyond l have not yet been
            // through the swap below; this loop must run upwards.
            Slot* v = table_[static_cast<std::size_t>(next)].slot[static_cast<std::size_t>(1 - d)];
            // The slot v qualifies if it has crossings before l but none from l up to next. At l =
            // 5 and next = 8, a slot with orders 2 and 8 qualifies, while one with 2, 6 and 8 does
            // not.
            if (v != nullptr && CountBelow(*v, INT_MIN, l) > 0 && CountBelow(*v, l, next) == 0)
                entry.lookAhead[static_cast<std::size_t>(d)] = v;
        }
        const int k0 = entry.slot[0] ? CountBelow(*entry.slot[0], INT_MIN, l) : 0;
        const int k1 = entry.slot[1] ? CountBelow(*entry.slot[1], INT_MIN, l) : 0;
        // Puts the slot with more crossings before this level first, moving its look-ahead with
        // it. Counts of 1 and 3 swap; equal counts stay.
        if (k1 > k0) {
            std::swap(entry.slot[0], entry.slot[1]);
            std::swap(entry.lookAhead[0], entry.lookAhead[1]);
        }
    }
}

Light* FillerLargeMemory::UnfillableLight(int f) const {
    for (auto slot = slots_.rbegin(); slot != slots_.rend(); ++slot) {
        const SlotLexicon* lexicon = (*slot)->lexicon;
        if (lexicon == nullptr || !lexicon->unfillable) continue;
        // An f outside the fill range switches this test off, so the last unfillable slot is named
        // whatever its light holds.
        if (f >= 0 && f < Light::FillSlots && (*slot)->light->FillAnswerText(f)) continue;
        return (*slot)->light;
    }
    return nullptr;
}

// Without a callback the run simply continues. The byte count is a local, so its pointer is valid
// only during the call.
FillStepCode FillerLargeMemory::Report(const char* format, bool withBytes) {
    if (!progress_) return FillStepCode::Continue;
    const std::uint32_t bytes = FarmBytes();
    return progress_(nullptr, 0, format, withBytes ? &bytes : nullptr);
}
