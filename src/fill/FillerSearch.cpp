#include "fill/FillerLargeMemory.h"

#include "dictionary/KillList.h"
#include "document/Gimmick.h"
#include "document/Grid.h"
#include "fill/DeadEnds.h"
#include "fill/WordPropagation.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

// The letter search: one table entry per level, each choosing a letter both slots' nodes offer,
// with look-ahead and back-jumping. A level keeps a handful of words, so a search over every
// crossing cell of a 100 x 100 grid stays well inside the default stack.

namespace {
constexpr unsigned char kNoLetter = Gimmick::kNoLetter;

// The child of a node's entry for the letter; null when the node is null or lacks the letter.
const std::uint32_t* Child(const std::uint32_t* node, unsigned letter) {
    if (node == nullptr) return nullptr;
    for (const std::uint32_t* e = node + 1;; ++e) {
        if ((*e & 0xffu) == letter) return e - (*e >> 9);
        if (*e & Farm::kLastEntry) return nullptr;
    }
}
}  // namespace

int FillerLargeMemory::ResumeSearch() {
    const int f = grid_.FillCount() - 1;
    int limit = INT_MAX;
    for (;;) {
        for (const auto& slot : slots_) slot->node = slot->lexicon ? slot->lexicon->root : nullptr;
        std::size_t p = 0;
        for (; !table_[p].last; ++p) {
            table_[p].cell->InitFillLetter();
            if (table_[p].cell->FillLetter() == '.') break;
        }
        if (table_[p].order < limit) {
            const int r = ReplayCell(0, p);
            if (r < 0) return r;
        }
        limit = table_[p].order;
        auto stored = slots_.rbegin();
        while (stored != slots_.rend() && !(*stored)->light->FillAnswerText(f)) ++stored;
        if (stored == slots_.rend()) return 0;
        (*stored)->light->SetFill(f, std::nullopt, std::nullopt, std::nullopt, -1);
    }
}

int FillerLargeMemory::ReplayCell(std::size_t c, std::size_t p) {
    FillCell& cell = table_[c];
    if (c >= p) {
        for (std::size_t i = 0; i < slots_.size(); ++i) {
            const Slot& slot = *slots_[i];
            // Every slot the search reaches has crossings, ranked or not.
            if (!slot.crossings.empty() && slot.LastOrder(INT_MAX) >= cell.order && slot.node == nullptr)
                return static_cast<int>(i) + 1;
        }
        propagating_ = false;
        searchStart_ = c;
        unwinding_ = false;
        probeCut_ = false;
        searchVisits_ = 0;
        work_ = 0;
        nextCheck_ = kCheckWork;
        exploreDue_ = false;
        exploreWorkInFill_ = 0;
        exploreSaved_ = 0;
        return SearchCell(c);
    }
    const std::size_t at = alphabet_.find(cell.cell->FillLetter());
    const unsigned letter = at == std::string::npos ? kNoLetter : static_cast<unsigned>(at);
    Slot* s = cell.slot[0];
    Slot* t = cell.slot[1];
    const std::uint32_t* S = s->node;
    const std::uint32_t* T = t->node;
    s->node = Child(S, letter);
    t->node = Child(T, letter);
    cell.letter = static_cast<unsigned char>(letter);
    SetMark(*s, -cell.order);
    SetMark(*t, -cell.order);
    const int r = ReplayCell(c + 1, p);
    if (IsStepCode(r)) return r;
    const Slot* named = r > 0 ? slots_[static_cast<std::size_t>(r - 1)].get() : nullptr;
    const bool lostHere = named != nullptr && (named == s || named == t) && named->node != nullptr;
    s->node = S;
    t->node = T;
    if (r > 0 && !lostHere) return r;
    SetMark(*s, -cell.order);
    SetMark(*t, -cell.order);
    return 0;
}

bool FillerLargeMemory::Poll(std::size_t c, int& result) {
    if (table_[c].last) {
        // A completion can read the words of the slots' dictionaries, the work of many levels: it
        // counts as that many rather than starting the count anew, so that a search that goes from
        // one completion to the next still asks the view, and with it Stop, Pause and any limit,
        // and the view's pacing of the polls by time keeps the count in step.
        pollCounter_ -= kCompletionLevels;
        work_ += kCompletionWork;
        const bool due = pollCounter_ <= 0;
        result = CompleteFill(c, due ? &pollInterval_ : nullptr);
        if (due) RestartPollCount();
        return true;
    }
    if (--pollCounter_ <= 0) {
        RestartPollCount();
        const int r = CompleteFill(c, &pollInterval_);
        if (r < 0) {
            result = r;
            return true;
        }
    }
    return work_ >= nextCheck_ && Check(c, result);
}

// A view that sets no sensible interval still gets polled now and then.
void FillerLargeMemory::RestartPollCount() {
    if (pollInterval_ < 1) pollInterval_ = kFirstPollInterval;
    pollCounter_ = pollInterval_;
}

// The search's own checks, at a pace of counted work that the view's polls do not touch: a word
// the complete lights repeat, and a letter on the path to explore again. True when one cuts.
bool FillerLargeMemory::Check(std::size_t c, int& result) {
    nextCheck_ = work_ + kCheckWork;
    UpdateExploreDue();
    WriteSearchLetters(c);
    if (const int r = RefuseRepeatedWord(); r < 0) {
        result = r;
        return true;
    }
    if (!ProbePath(c)) return false;
    result = -table_[c].order;
    return true;
}

double FillerLargeMemory::ExploreShare(double saved, double work) {
    return kExploreShare * std::clamp((saved + kExploreCredit) / (work + 1), kLeastExploreShare, kMostExploreShare);
}

void FillerLargeMemory::UpdateExploreDue() {
    const double work = static_cast<double>(exploreWorkInFill_);
    exploreDue_ = work_ >= exploreAfterWork && work <= ExploreShare(exploreSaved_, work) * static_cast<double>(work_);
}

// Propagation starts once the plain search has run for a while, so that grids it fills at once pay
// nothing for it. It starts from the first level and takes the letters of the levels above c one
// by one, keeping where it stood before each, so that when the search backs up to one of them it
// goes on from there rather than starting anew.
bool FillerLargeMemory::StartPropagation(std::size_t c) {
    if (propagating_ || !propagate || searchVisits_ < visitsBeforePropagation) return true;
    if (!propagation_) {
        propagation_ =
            std::make_unique<WordPropagation>(slots_, table_, grid_.SettingValue(GridSetting::DuplicatesAllowed) == 0);
        propagationWorkCounted_ = 0;
        lastOrders_.clear();
        for (const auto& slot : slots_) lastOrders_.push_back(slot->LastOrder(INT_MAX));
        if (completedAt_.empty()) FindWordCells();
    }
    propagating_ = true;
    SlowPolling();
    levelMarks_.assign(c, {});
    path_.assign(table_.size(), {});
    letterCost_.assign(table_.size(), 0);
    bool consistent = propagation_->Start();
    for (std::size_t k = 0; k < c && consistent; ++k) {
        levelMarks_[k] = propagation_->Now();
        consistent = propagation_->Assign(k, table_[k].letter);
        TakeLetter(k, false);
    }
    CountPropagationWork();
    ++events_;
    if (consistent) return true;
    propagating_ = false;
    ++figures.cut;
    LowerJumpMarks(c);
    return false;
}

// The view paced its polls by levels of the plain search; a propagated level costs a few
// hundred times as much, and at the old pace the next poll, with Pause and Stop, would be seconds
// away. The view paces anew from a count of levels that takes about as long.
void FillerLargeMemory::SlowPolling() {
    pollInterval_ = std::max<std::int32_t>(pollInterval_ >> kPropagatedLevelCostShift, kFirstPollInterval);
    pollCounter_ = std::min(pollCounter_, static_cast<int>(pollInterval_));
}

// A cut may rest on any slot still open at entry c; a failure here must not jump back past a level
// that sets one of their letters, as the search itself would have marked them on its way down.
void FillerLargeMemory::LowerJumpMarks(std::size_t c) {
    const int order = table_[c].order;
    for (std::size_t i = 0; i < slots_.size(); ++i)
        if (lastOrders_[i] >= order) slots_[i]->jumpMark = std::min(slots_[i]->jumpMark, -order - 1);
}

// Whether a fill may still lie below the letter at entry c; when not, the branch is cut and the
// propagation is back where it was.
bool FillerLargeMemory::Admits(std::size_t c, unsigned letter, PropagationMark& mark) {
    mark.active = propagating_;
    if (!propagating_) return true;
    const PropagationMark now = propagation_->Now();
    mark.trail = now.trail;
    mark.setBelow = now.setBelow;
    const bool consistent = propagation_->Assign(c, letter);
    CountPropagationWork();
    if (consistent && Promising(c)) return true;
    propagation_->Undo(mark);
    ++figures.cut;
    // The cut rests on the letters of the slots the propagation names. Letters reach a slot's
    // words only through cells unset at the time, so of those slots the ones still open at entry c
    // set the letters it rests on last: the search must not jump back past a level that sets one
    // of their letters, and may past any other. Closed slots need no mark: what their letters did
    // reached the open slots through the cells they share, and a mark would only stop jumps that
    // may pass (the fills are the same with one, the search slower).
    //
    // A word taken from a slot for repeating another's rests on the letters of the slot that holds
    // it, not on any cell the two share, and the words that slot and the others had left rest on
    // letters set however long ago: every slot named stops the jump back then, open or closed. Nor
    // would a record of the levels above, keyed on the words of the slots crossing them, stand for
    // such a cut.
    LowerCauseMarks(table_[c].order, consistent && propagation_->RestsOnRepeats());
    return false;
}

// The slots a failure found at the level of the given order rests on, by their place: when it took
// words from slots for repeating others, every slot it names and each one holding such a word;
// otherwise those it names still open there, as what a closed one did reached them through the cells
// they share.
template <class Visit>
void FillerLargeMemory::ForEachCauseAt(int order, bool repeats, Visit visit) const {
    propagation_->ForEachCause([&](std::size_t i) {
        if (repeats || lastOrders_[i] >= order) visit(i);
    });
    if (repeats) propagation_->ForEachHolder(visit);
}

// A cut at the level of the given order: the slots it rests on stop the jump back there.
void FillerLargeMemory::LowerCauseMarks(int order, bool repeats) {
    ForEachCauseAt(order, repeats,
                   [&](std::size_t i) { slots_[i]->jumpMark = std::min(slots_[i]->jumpMark, -order - 1); });
    if (repeats) ++events_;
}

// Whether a fill may lie below the letter propagation just admitted, as far as a search of the live
// words that takes the slot with the fewest first tells, once this fill's search has run long. A
// choice that dooms a region far below is so found out in one short search, rather than under every
// change of the levels between; and below a letter it passes, the next letters it passes lead the
// letter search down to a fill with little backtracking. Its work counts toward the next poll, so
// that Stop, Pause and any limit are still asked about as often in time. Letters the last fill it
// found has, down to this one, lie above that fill: the search is not asked again.
bool FillerLargeMemory::Promising(std::size_t c) {
    fillFound_ = false;
    if (!explore || (searchVisits_ < exploreAfterLevels && !exploreDue_)) return true;
    if (Witnessed(c)) {
        fillFound_ = true;
        return true;
    }
    ++figures.explored;
    std::int64_t left = exploreBudget;
    const WordPropagation::Outlook outlook = propagation_->Explore(left);
    fillFound_ = outlook == WordPropagation::Outlook::Fill;
    if (fillFound_) propagation_->FoundLetters(witness_);
    CountExploreWork(exploreBudget - left);
    if (outlook != WordPropagation::Outlook::NoFill) return true;
    exploreSaved_ += std::ldexp(letterCost_[c], kExploreWorkPerLevelShift);
    ++figures.ruledOut;
    return false;
}

// Whether the letters down to entry c are those of the last fill found: the search need not look
// for one below them again.
bool FillerLargeMemory::Witnessed(std::size_t c) const {
    if (witness_.size() <= c) return false;
    for (std::size_t k = 0; k <= c; ++k)
        if (witness_[k] == WordPropagation::kNoLetter || witness_[k] != table_[k].letter) return false;
    return true;
}

// What propagation has done since last counted counts toward the search's work.
void FillerLargeMemory::CountPropagationWork() {
    const std::uint64_t done = propagation_->Work();
    work_ += done - propagationWorkCounted_;
    propagationWorkCounted_ = done;
}

// An exploring search's work counts toward the search's own and toward the next poll.
void FillerLargeMemory::CountExploreWork(std::int64_t work, double share) {
    const auto units = static_cast<std::uint64_t>(work);
    figures.exploreWork += units;
    exploreWorkInFill_ += static_cast<std::uint64_t>(share * static_cast<double>(units));
    work_ += units;
    // Searches that each do less than a level's worth still add up to levels.
    exploreWorkDue_ += units;
    pollCounter_ -= static_cast<int>(exploreWorkDue_ >> kExploreWorkPerLevelShift);
    exploreWorkDue_ &= (std::uint64_t{1} << kExploreWorkPerLevelShift) - 1;
}

// The exploring searches a level asks of its letters can take longer than the levels between two
// polls: once they have used up the count, the poll comes before the next letter rather than at the
// next level, which may be many cut letters away.
bool FillerLargeMemory::PollDuringLevel(std::size_t c, int& result) {
    if ((pollCounter_ > 0 && work_ < nextCheck_) || !Poll(c, result)) return false;
    if (!unwinding_) ++events_;
    return true;
}

// What a letter admitted at entry c cost the letter search, in levels, into the level's average.
void FillerLargeMemory::NoteLetterCost(std::size_t c, std::uint64_t levels) {
    constexpr double kLatestWeight = 0.25;
    letterCost_[c] += kLatestWeight * (static_cast<double>(levels) - letterCost_[c]);
}

// Entry c took its letter, with propagation: where it stands now, and whether the exploring
// search asked of the letter found a fill below it.
void FillerLargeMemory::TakeLetter(std::size_t c, bool fillBelow) {
    PathLevel& level = path_[c];
    level.after = propagation_->Now();
    level.taken = work_;
    level.budget = exploreBudget;
    level.fillBelow = fillBelow;
    level.givenUp = false;
}

// A letter taken early can doom a region the search reaches much later; below it the search then
// tries every change of the levels between, and the exploring searches of their letters each show
// no fill below only their own. So at a check at entry c, the deepest letter on the path whose
// search below has run kProbeRatio times the budget it was last explored with is explored again,
// from where propagation stood once it was taken, with twice that budget. One that shows no fill
// is cut as propagation would have cut it, and the search unwinds to it, or above it to the
// deepest letter the failure rests on (true); one that shows a fill tells that every letter above
// it has one too, so none of them is asked, nor is a letter that the last fill found has with
// every letter above it. At most one search a check, of at most kMostProbeBudget, so that Stop,
// Pause and any limit still answer within a second; their work counts within the exploring
// searches' share. A cut is most often the first of several up the path, the letters above doomed
// by what doomed it: the check after a cut probes whatever the share, and that probe's work counts
// nothing toward it. Held to the share, on the 21x21 template, each of twenty-two such probes that
// cut in turn waited for some forty million units of a letter search that could find nothing.
// A letter doomed by the same cause falls to about the work that cut the one below, so that probe
// gets kAfterCutRatio times that work (at least a letter's exploring budget), not the level's
// doubled budget; one that runs out of it leaves the level's budget as it was. Beside three stacked
// full-width lights crossed by two full-height ones, in four traced fills, 32 of 112 such probes
// cut, 29 of them within 2.5 times the work of the cut before, and the other 80 all ran out of
// budgets of 2^27 and 2^28: held so, the fill took about nine tenths of the time with either list.
bool FillerLargeMemory::ProbePath(std::size_t c) {
    constexpr std::int64_t kProbeRatio = 2;
    constexpr std::int64_t kAfterCutRatio = 4;
    constexpr std::int64_t kMostProbeBudget = std::int64_t{1} << 28;
    const bool afterCut = std::exchange(probeCut_, false);
    if (!propagating_ || !explore || (searchVisits_ < exploreAfterLevels && !exploreDue_ && !afterCut) ||
        table_[c].last)
        return false;
    for (std::size_t l = c; l-- > searchStart_;) {
        PathLevel& level = path_[l];
        if (level.fillBelow) return false;
        const double spent = static_cast<double>(work_ - level.taken);
        if (level.givenUp || spent < static_cast<double>(kProbeRatio * level.budget)) continue;
        if (Witnessed(l)) {
            level.fillBelow = true;
            return false;
        }
        std::int64_t budget = std::min(2 * level.budget, kMostProbeBudget);
        const std::int64_t afterCutBudget = std::max(kAfterCutRatio * cutWork_, exploreBudget);
        const bool held = afterCut && afterCutBudget < budget;
        if (held)
            budget = afterCutBudget;
        else
            level.budget = budget;
        propagation_->Undo(level.after);
        std::int64_t left = budget;
        const WordPropagation::Outlook outlook = propagation_->Explore(left);
        if (outlook == WordPropagation::Outlook::Fill) propagation_->FoundLetters(witness_);
        ++figures.explored;
        const bool ranOut = outlook == WordPropagation::Outlook::Unknown;
        CountExploreWork(budget - left, afterCut ? 0 : ranOut ? kRanOutShare : 1);
        if (outlook == WordPropagation::Outlook::NoFill) {
            cutWork_ = budget - left;
            ++figures.ruledOut;
            ++figures.cut;
            ++figures.probeCuts;
            exploreSaved_ += spent;
            const std::size_t to = DeepestCause(l);
            figures.probeJumps += to < l;
            LowerCauseMarks(table_[to].order, propagation_->RestsOnRepeats());
            unwinding_ = true;
            unwindTo_ = to;
            probeCut_ = true;
            return true;
        }
        // Back to where the search stands: the same letters give the same words.
        for (std::size_t k = l + 1; k < c; ++k) propagation_->Assign(k, table_[k].letter);
        level.fillBelow = outlook == WordPropagation::Outlook::Fill;
        level.givenUp = !held && level.budget == kMostProbeBudget;
        return false;
    }
    return false;
}

// After a search found no fill below the letter at entry l: the deepest entry, at l or above, whose
// letter the failure rests on, a letter of a slot it rests on there as its cut's marks count them.
// The letters of the entries below that one leave the failure standing, so their other letters
// need no search.
std::size_t FillerLargeMemory::DeepestCause(std::size_t l) const {
    std::vector<const Slot*> named;
    ForEachCauseAt(table_[l].order, propagation_->RestsOnRepeats(),
                   [&](std::size_t i) { named.push_back(slots_[i].get()); });
    const auto isNamed = [&](const Slot* slot) { return std::find(named.begin(), named.end(), slot) != named.end(); };
    std::size_t k = l;
    while (k > searchStart_ && !isNamed(table_[k].slot[0]) && !isNamed(table_[k].slot[1])) --k;
    return k;
}

// The cells of each slot whose word a completion checks for repeats, and the levels that complete them.
void FillerLargeMemory::FindWordCells() {
    wordCells_.assign(slots_.size(), {});
    completedAt_.assign(table_.size(), {});
    if (grid_.SettingValue(GridSetting::DuplicatesAllowed) != 0) return;
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        const Slot& slot = *slots_[i];
        if (!slot.fullyChecked) continue;
        WordCells& word = wordCells_[i];
        for (const Cell* cell : slot.light->Cells()) {
            const int order = CellRecord(cell->Column(), cell->Row()).order;
            word.cells.push_back(cell);
            word.orders.push_back(std::max(order, -1));
            word.last = std::max(word.last, order);
        }
        if (word.last >= 0) completedAt_[static_cast<std::size_t>(word.last)].push_back(i);
    }
    for (std::size_t i = 0; i < slots_.size(); ++i)
        for (std::size_t j = 0; j < slots_.size() && wordCells_[i].last >= 0; ++j)
            if (j != i && wordCells_[j].cells.size() == wordCells_[i].cells.size()) wordCells_[i].peers.push_back(j);
}

// A cell's letter as a completion reads it, with the search's letters down to the current level;
// 0 when it reads none.
char FillerLargeMemory::SearchLetter(const Cell& cell, int order) const {
    if (order < 0) return cell.FillLetter() == '.' ? 0 : cell.FillLetter();
    const unsigned letter = table_[static_cast<std::size_t>(order)].letter;
    return letter < alphabet_.size() ? alphabet_[letter] : 0;
}

// Whether the letter at entry c completes a slot with the word of another slot already complete,
// which every completion below would refuse: the letter is cut here, rather than below it under
// every change of the levels between. The cut rests on the letters of both slots, the other one
// perhaps closed long before, so no record of the levels above stands for it.
bool FillerLargeMemory::RepeatsWord(std::size_t c) {
    for (const std::size_t i : completedAt_[c]) {
        const WordCells& word = wordCells_[i];
        for (const std::size_t j : word.peers) {
            const WordCells& other = wordCells_[j];
            if (other.last > static_cast<int>(c)) continue;
            bool same = true;
            for (std::size_t k = 0; k < word.cells.size() && same; ++k) {
                const char letter = SearchLetter(*word.cells[k], word.orders[k]);
                same = letter != 0 && letter == SearchLetter(*other.cells[k], other.orders[k]);
            }
            if (!same) continue;
            ++events_;
            ++figures.repeatCuts;
            const int mark = -table_[c].order - 1;
            for (std::size_t k = 0; k < slots_.size(); ++k)
                if (k == j || !jumpFromCompletions) slots_[k]->jumpMark = std::min(slots_[k]->jumpMark, mark);
            return true;
        }
    }
    return false;
}

// Back to where the propagation stood before entry c took its letter.
void FillerLargeMemory::Retract(std::size_t c, const PropagationMark& mark) {
    if (mark.active)
        propagation_->Undo(mark);
    else if (propagating_ && c < levelMarks_.size())
        propagation_->Undo(levelMarks_[c]);
    else
        propagating_ = false;
}

// One level: Poll, propagation and the record first, then each letter both slots' nodes offer. The
// record's work stays in functions of its own, so that a level keeps a small frame.
int FillerLargeMemory::SearchCell(std::size_t c) {
    ++figures.visited;
    ++searchVisits_;
    work_ += propagating_ ? kPropagatedLevelWork : kPlainLevelWork;
    int polled = 0;
    if (Poll(c, polled)) {
        if (!unwinding_) ++events_;
        return polled;
    }
    FillCell& cell = table_[c];
    const int fail = -cell.order;
    if (!StartPropagation(c)) return fail;
    if (!deadEnds_ && remember && searchVisits_ >= visitsBeforeRemembering) StartRemembering();
    const bool recorded = deadEnds_ != nullptr;
    if (recorded && Recall(c, polled)) return polled;
    Slot* s = cell.slot[0];
    Slot* t = cell.slot[1];
    const std::uint32_t* S = s->node;
    const std::uint32_t* T = t->node;
    const std::uint32_t both = S[0] & T[0];
    if (both == 0) {
        SetMark(*s, fail);
        SetMark(*t, fail);
        return recorded ? Record(c, fail) : fail;
    }
    Slot* a = cell.lookAhead[0];
    Slot* b = cell.lookAhead[1];
    // The look-ahead reads their words whether it cuts or not: a record of this search rests on them.
    if (recorded) {
        if (a != nullptr) a->readEpoch = markClock_;
        if (b != nullptr) b->readEpoch = markClock_;
    }
    const bool wide = step_ == SearchStep::SearchCellWide;
    const std::uint32_t* g = T + 1;
    for (const std::uint32_t* e = S + 1;; ++e) {
        const std::uint32_t entry = *e;
        const unsigned letter = entry & 0xffu;
        if ((both & (1u << (letter & 31))) != 0 || (wide && letter >= 32)) {
            cell.letter = static_cast<unsigned char>(letter);
            const std::uint32_t* cs = e - (entry >> 9);
            if (a != nullptr && (cs[0] & a->node[0]) == 0) {
                SetMark(*a, fail - 1);
            } else {
                if (wide) g = T + 1;
                while ((*g & 0xffu) != letter && !(*g & Farm::kLastEntry)) ++g;
                const std::uint32_t* ct = (*g & 0xffu) == letter ? g - (*g >> 9) : nullptr;
                if (ct != nullptr && b != nullptr && (ct[0] & b->node[0]) == 0) {
                    SetMark(*b, fail - 1);
                } else if (ct != nullptr && propagating_ && RepeatsWord(c)) {
                    // Cut; the marks it lowered say what the cut rests on.
                } else if (ct != nullptr && PollDuringLevel(c, polled)) {
                    s->node = S;
                    t->node = T;
                    return recorded ? Record(c, polled) : polled;
                } else if (PropagationMark mark; ct != nullptr && Admits(c, letter, mark)) {
                    s->node = cs;
                    t->node = ct;
                    SetMark(*s, fail);
                    SetMark(*t, fail);
                    if (mark.active) TakeLetter(c, fillFound_);
                    const std::uint64_t visited = searchVisits_;
                    const int r = SearchCell(c + 1);
                    if (mark.active) NoteLetterCost(c, searchVisits_ - visited);
                    Retract(c, mark);
                    // Below a letter a probe cut, the levels give up their search unrecorded.
                    if (unwinding_ && c > unwindTo_) {
                        s->node = S;
                        t->node = T;
                        return recorded ? Record(c, r) : r;
                    }
                    const bool cutHere = unwinding_;
                    unwinding_ = false;
                    if (!cutHere && r < 0 && s->jumpMark > r && t->jumpMark > r) {
                        s->node = S;
                        t->node = T;
                        return recorded ? Record(c, r) : r;
                    }
                }
            }
        }
        if (entry & Farm::kLastEntry) break;
    }
    s->node = S;
    t->node = T;
    SetMark(*s, fail);
    SetMark(*t, fail);
    return recorded ? Record(c, fail) : fail;
}

// The record starts empty for each run, since the lexicons' nodes, which name a state's words, are
// built anew for each.
void FillerLargeMemory::StartRemembering() {
    ++events_;
    deadEnds_ = std::make_unique<DeadEnds>(rememberingBudget);
    frontier_.clear();
    frontierAt_.assign(1, 0);
    for (std::size_t c = 0; c < table_.size(); ++c) {
        const int order = table_[c].order;
        for (std::size_t i = 0; i < slots_.size(); ++i)
            if (slots_[i]->FirstOrder(-1) < order && slots_[i]->LastOrder(INT_MAX) >= order)
                frontier_.push_back(static_cast<std::uint32_t>(i));
        frontierAt_.push_back(frontier_.size());
    }
}

// A state already shown to hold no fill is answered from the record: the depth its search returned
// and the marks it left. A state at entry c is the words (nodes) of the slots that have letters both
// above and below it; a slot with none above is at its lexicon's root, and one with none below is
// not searched again. The search below entry c reads the words of only some of those slots, the
// same few again and again, and is looked up by the words of the slots each earlier search there
// read: the record answers for every state that agrees on those. Without propagation the search
// below reads nothing else, so the answer is what it would do. Propagation weighs the words of
// every open slot, and the search below a state may then cut at other letters and leave other
// marks than the one recorded (as it may for a state met again whole); no fill lies below it
// either way, since every cut it recorded rests on the slots it read. Otherwise the level is to be
// searched, with the marks of the slots crossing above and below it cleared, so that what the
// search sets or lowers can be told from what it found.
bool FillerLargeMemory::Recall(std::size_t c, int& result) {
    const auto wordOf = [&](std::uint32_t i) {
        return static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(slots_[i]->node));
    };
    Recording recording{entryMarks_.size(), 0, events_};
    if (deadEnds_->Find(StateLevel(c), wordOf, result)) {
        ++figures.remembered;
        if (checkRecords && (figures.remembered & 1) != 0) {
            recording.answered = true;
            recording.answer = result;
            recording.answerMarks = answerMarks_.size();
            deadEnds_->ForEachMark([&](const DeadEnds::Mark& mark) { answerMarks_.push_back(mark); });
        } else {
            ++markClock_;
            deadEnds_->ForEachMark([&](const DeadEnds::Mark& mark) {
                Slot& slot = *slots_[mark.slot];
                if (mark.lowered)
                    slot.jumpMark = std::min(slot.jumpMark, mark.value);
                else
                    SetMark(slot, mark.value);
            });
            // The searches this answer stands for read these slots' words, and so does the search
            // of every level above that is being recorded.
            deadEnds_->ForEachSlot([&](std::uint32_t i) { slots_[i]->readEpoch = markClock_; });
            return true;
        }
    }
    recording.since = ++markClock_;
    recordings_.push_back(recording);
    for (std::size_t k = frontierAt_[c]; k < frontierAt_[c + 1]; ++k) {
        Slot& slot = *slots_[frontier_[k]];
        entryMarks_.push_back(slot.jumpMark);
        slot.jumpMark = kUntouched;
    }
    return false;
}

// With checkRecords: the search of a state the record held an answer for is done; when it met
// nothing but its letters, the answer must be what it returned and the marks it left.
void FillerLargeMemory::CheckAnswer(const Recording& recording, bool plain, int r) {
    const auto begin = answerMarks_.begin() + static_cast<std::ptrdiff_t>(recording.answerMarks);
    const bool same = !plain || (r == recording.answer &&
                                 std::equal(begin, answerMarks_.end(), leftMarks_.begin(), leftMarks_.end()));
    if (!same) ++figures.differing;
    answerMarks_.erase(begin, answerMarks_.end());
}

// After the search of entry c: a search that met nothing but its letters is recorded with the depth
// it returned and the marks it set or lowered, keyed on the words of the slots it marked or read,
// and the marks are put back as the search would have left them.
int FillerLargeMemory::Record(std::size_t c, int r) {
    const Recording recording = recordings_.back();
    recordings_.pop_back();
    const std::size_t first = frontierAt_[c];
    std::vector<DeadEnds::Mark>& marks = leftMarks_;
    marks.clear();
    keySlots_.clear();
    keyWords_.clear();
    for (std::size_t k = first; k < frontierAt_[c + 1]; ++k) {
        Slot& slot = *slots_[frontier_[k]];
        const int entry = entryMarks_[recording.marks + (k - first)];
        bool read = !narrowRecords || slot.readEpoch >= recording.since;
        if (slot.markEpoch >= recording.since) {
            marks.push_back({frontier_[k], false, slot.jumpMark});
            read = true;
        } else if (slot.jumpMark != kUntouched) {
            marks.push_back({frontier_[k], true, slot.jumpMark});
            slot.jumpMark = std::min(entry, slot.jumpMark);
            read = true;
        } else {
            slot.jumpMark = entry;
        }
        if (read) {
            keySlots_.push_back(frontier_[k]);
            keyWords_.push_back(reinterpret_cast<std::uintptr_t>(slot.node));
        }
    }
    entryMarks_.resize(recording.marks);
    const bool plain = !unwinding_ && recording.events == events_ && r < 0 && !IsStepCode(r);
    if (recording.answered) {
        CheckAnswer(recording, plain, r);
    } else if (plain) {
        deadEnds_->Add(StateLevel(c), keySlots_, keyWords_, r, marks);
        figures.memoryBytes = std::max<std::uint64_t>(figures.memoryBytes, deadEnds_->PeakBytes());
    }
    return r;
}

// A state's level, and whether propagation cuts below it.
int FillerLargeMemory::StateLevel(std::size_t c) const { return 2 * static_cast<int>(c) + (propagating_ ? 1 : 0); }

void FillerLargeMemory::PlaceRandomFirstWord(int f) {
    if (slots_.size() < 2 || slots_.front()->light->FillAnswerText(f)) return;
    Slot& first = *slots_.front();
    const bool duplicates = grid_.SettingValue(GridSetting::DuplicatesAllowed) != 0;
    InteractiveFillingFrame* frame =
        first.CreateInteractiveFrame(f, killList_, wordsInUse_, duplicates, slots_[1]->light);
    frame->Update(0);
    const std::size_t n = frame->rows.size();
    const std::size_t start = n == 0 ? 0 : static_cast<std::size_t>(std::rand()) % n;
    for (std::size_t k = 0; k < n; ++k) {
        const InteractiveFillingFrame::Row& row = *frame->rows[(start + k) % n];
        if (row.status < kRowDuplicate) {
            first.light->SetFill(f, row.answer, row.annotation, row.entry, row.dictionary);
            break;
        }
    }
    first.DropInteractiveFrame();
}

// An empty stop: walk back through the earlier slots of the same component to the latest one
// whose light crosses this one or one of its crossing lights, and mark its word a dead end.
void FillerLargeMemory::StartBackingUp(std::size_t idx, const InteractiveFillingFrame& frame, int& mark) {
    const Light& here = *slots_[idx]->light;
    mark = static_cast<int>(idx);
    while (mark > 0 &&
           slots_[static_cast<std::size_t>(mark - 1)]->component == slots_[static_cast<std::size_t>(mark)]->component) {
        --mark;
        Slot& earlier = *slots_[static_cast<std::size_t>(mark)];
        const bool crosses = earlier.light->Crosses(here) ||
                             std::any_of(frame.crossings.begin(), frame.crossings.end(),
                                         [&](const auto& c) { return earlier.light->Crosses(*c->light); });
        if (crosses) {
            earlier.MarkDeadEnd(false);
            return;
        }
    }
}

// Each stop saved the previews that the stops before it had left in the crossing lights: dropped
// latest first, each puts back what it found, and the grid ends as it was before the first stop.
void FillerLargeMemory::DropInteractiveFrames() {
    for (auto slot = slots_.rbegin(); slot != slots_.rend(); ++slot) (*slot)->DropInteractiveFrame();
}

// Step mode: one stop per slot in slot order until the user continues automatically, abandons,
// or places the last word (result 3).
FillStepCode FillerLargeMemory::StepSlots(int f, int* startManual, int& result) {
    *startManual = 1;
    if (slots_.empty()) return FillStepCode::Continue;
    const bool duplicates = grid_.SettingValue(GridSetting::DuplicatesAllowed) != 0;
    std::size_t idx = 0;
    for (; idx < slots_.size() && slots_[idx]->light->FillAnswerText(f); ++idx)
        if (wordsInUse_) wordsInUse_->Add(*slots_[idx]->light->FillAnswerText(f));
    idx = std::min(idx, slots_.size() - 1);
    bool backingUp = false;
    int mark = -1;
    for (;;) {
        Slot& s = *slots_[idx];
        if (const MaybeText stored = s.light->FillAnswerText(f)) {
            if (wordsInUse_) wordsInUse_->Remove(*stored);
            s.light->SetFill(f, std::nullopt, std::nullopt, std::nullopt, -1);
        }
        Light* next = idx + 1 < slots_.size() ? slots_[idx + 1]->light : nullptr;
        InteractiveFillingFrame* frame = s.CreateInteractiveFrame(f, killList_, wordsInUse_, duplicates, next);
        frame->Update(1);
        if (backingUp && static_cast<int>(idx) <= mark) backingUp = false;
        if (!backingUp && frame->visibleRows == 0 && idx > 0 && slots_[idx - 1]->component == s.component) {
            backingUp = true;
            StartBackingUp(idx, *frame, mark);
        }
        FillStepCode state = FillStepCode::Back;
        if (InteractiveFillingOptions::Current().ShowDeadEnd || idx == 0 || !backingUp) {
            state = grid_.RunInteractiveFilling(frame, static_cast<int>(idx));
            backingUp = false;
        }
        if (state == FillStepCode::Next) {
            s.MarkDeadEnd(true);
            if (const MaybeText& chosen = s.light->FillAnswerText(f); chosen && wordsInUse_) wordsInUse_->Add(*chosen);
            if (++idx == slots_.size()) {
                if (progress_) progress_(nullptr, -1, nullptr, nullptr);
                result = 3;
                return FillStepCode::Abandon;
            }
        } else if (state == FillStepCode::Back) {
            s.DropInteractiveFrame();
            if (idx > 0) --idx;
        } else if (state == FillStepCode::Continue) {
            DropInteractiveFrames();
            for (std::size_t k = 0; k < idx; ++k) {
                const MaybeText& kept = slots_[k]->light->FillAnswerText(f);
                if (kept && wordsInUse_) wordsInUse_->Remove(*kept);
            }
            return FillStepCode::Continue;
        } else {
            result = 2;
            return FillStepCode::Abandon;
        }
    }
}

int FillerLargeMemory::Run(int n, Light** failedLight, int* startManual, KillList* killList) {
    killList_ = killList;
    for (auto& row : rows_)
        for (FillCell& record : row) record.letter = kNoLetter;
    FillStepCode state = *startManual == 1 ? FillStepCode::Next : FillStepCode::Continue;
    int result = 2;
    if (PrepareLexicons(grid_.SettingValue(GridSetting::NormalCommonality)) != FillStepCode::Continue) {
        state = FillStepCode::Abandon;
        result = 0;
    }
    const int f = grid_.FillCount() - 1;
    while (state == FillStepCode::Continue || state == FillStepCode::Next) {
        if (state == FillStepCode::Next) {
            state = StepSlots(f, startManual, result);
            continue;
        }
        state = progress_ ? progress_(nullptr, 0, "Preparing to fill", nullptr) : FillStepCode::Continue;
        if (state == FillStepCode::Continue) state = FindSolutions(failedLight);
        if (state == FillStepCode::Back) {
            result = 0;
            break;
        }
        if (state == FillStepCode::Abandon) result = 2;
        if (state == FillStepCode::Next) continue;
        if (state != FillStepCode::Continue) break;
        *startManual = 0;
        if (grid_.SettingValue(GridSetting::FirstWordRandom) == 1) PlaceRandomFirstWord(f);
        pollCounter_ = pollInterval_ = kFirstPollInterval;
        // The lexicons are loaded anew for each automatic run, so the word tables are too.
        propagation_.reset();
        propagating_ = false;
        deadEnds_.reset();
        answersMet_.clear();
        answersMetBytes_ = 0;
        const int r = n == 0 ? CompleteFill(0, nullptr) : ResumeSearch();
        if (IsStepCode(r)) {
            state = static_cast<FillStepCode>(static_cast<std::uint32_t>(r));
            result = 2;
        } else {
            state = FillStepCode::Abandon;
            result = 0;
        }
    }
    if (*failedLight == nullptr) *failedLight = UnfillableLight(f);
    return result;
}
