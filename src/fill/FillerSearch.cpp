#include "fill/FillerLargeMemory.h"

#include "document/Grid.h"

#include <cstdlib>

// The letter search: one table entry per level, each choosing a letter both slots' nodes offer,
// with look-ahead and back-jumping. A level keeps a handful of words, so a search over every
// crossing cell of a 100 x 100 grid stays well inside the default stack.

namespace {
constexpr unsigned char kNoLetter = 255;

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
    s->jumpMark = t->jumpMark = -cell.order;
    const int r = ReplayCell(c + 1, p);
    if (IsStepCode(r)) return r;
    const Slot* named = r > 0 ? slots_[static_cast<std::size_t>(r - 1)].get() : nullptr;
    const bool lostHere = named != nullptr && (named == s || named == t) && named->node != nullptr;
    s->node = S;
    t->node = T;
    if (r > 0 && !lostHere) return r;
    s->jumpMark = t->jumpMark = -cell.order;
    return 0;
}

bool FillerLargeMemory::Poll(std::size_t c, int& result) {
    const FillCell& cell = table_[c];
    for (;;) {
        if (--pollCounter_ > 0 && !cell.last) return false;
        pollCounter_ = pollInterval_;
        if (cell.last) {
            result = CompleteFill(c, nullptr);
            return true;
        }
        const int r = CompleteFill(c, &pollInterval_);
        if (r < 0) {
            result = r;
            return true;
        }
        // A view that sets no sensible interval still gets polled now and then.
        if (pollInterval_ < 1) pollInterval_ = 64;
        pollCounter_ = pollInterval_;
    }
}

int FillerLargeMemory::SearchCell(std::size_t c) {
    int polled = 0;
    if (Poll(c, polled)) return polled;
    FillCell& cell = table_[c];
    const int fail = -cell.order;
    Slot* s = cell.slot[0];
    Slot* t = cell.slot[1];
    const std::uint32_t* S = s->node;
    const std::uint32_t* T = t->node;
    const std::uint32_t both = S[0] & T[0];
    if (both == 0) {
        s->jumpMark = t->jumpMark = fail;
        return fail;
    }
    Slot* a = cell.lookAhead[0];
    Slot* b = cell.lookAhead[1];
    const bool wide = step_ == SearchStep::SearchCellWide;
    const std::uint32_t* g = T + 1;
    for (const std::uint32_t* e = S + 1;; ++e) {
        const std::uint32_t entry = *e;
        const unsigned letter = entry & 0xffu;
        if ((both & (1u << (letter & 31))) != 0 || (wide && letter >= 32)) {
            cell.letter = static_cast<unsigned char>(letter);
            const std::uint32_t* cs = e - (entry >> 9);
            if (a != nullptr && (cs[0] & a->node[0]) == 0) {
                a->jumpMark = fail - 1;
            } else {
                if (wide) g = T + 1;
                while ((*g & 0xffu) != letter && !(*g & Farm::kLastEntry)) ++g;
                const std::uint32_t* ct = (*g & 0xffu) == letter ? g - (*g >> 9) : nullptr;
                if (ct != nullptr && b != nullptr && (ct[0] & b->node[0]) == 0) {
                    b->jumpMark = fail - 1;
                } else if (ct != nullptr) {
                    s->node = cs;
                    t->node = ct;
                    s->jumpMark = t->jumpMark = fail;
                    const int r = SearchCell(c + 1);
                    if (r < 0 && s->jumpMark > r && t->jumpMark > r) {
                        s->node = S;
                        t->node = T;
                        return r;
                    }
                }
            }
        }
        if (entry & Farm::kLastEntry) break;
    }
    s->node = S;
    t->node = T;
    s->jumpMark = t->jumpMark = fail;
    return fail;
}

void FillerLargeMemory::PlaceRandomFirstWord(int f) {
    Slot& first = *slots_.front();
    if (slots_.size() < 2 || first.light->FillAnswerText(f)) return;
    // Every candidate the slot's letters allow, less the words in use (which hold the kill list).
    first.answers.clear();
    if (first.FindDictionaryAnswers(wordsInUse_, alphabet_)) {
        const DictionaryAnswer& w = first.answers[static_cast<std::size_t>(std::rand()) % first.answers.size()];
        first.light->SetFill(f, w.raw, w.annotation, w.entry, w.dictionary);
    }
    first.answers.clear();
}

int FillerLargeMemory::Run(int n, Light** failedLight, int* startManual) {
    for (auto& row : rows_)
        for (FillCell& record : row) record.letter = kNoLetter;
    FillStepCode state = *startManual == 1 ? FillStepCode::Next : FillStepCode::Continue;
    int result = 2;
    if (PrepareLexicons(grid_.SettingValue(GridSetting::NormalCommonality)) != FillStepCode::Continue) {
        state = FillStepCode::Abandon;
        result = 0;
    }
    const int f = grid_.FillCount() - 1;
    while (state == FillStepCode::Continue) {
        state = progress_ ? progress_(nullptr, 0, "Preparing to fill", nullptr) : FillStepCode::Continue;
        if (state == FillStepCode::Continue) state = FindSolutions(failedLight);
        if (state == FillStepCode::Back) {
            result = 0;
            break;
        }
        if (state == FillStepCode::Abandon) result = 2;
        if (state != FillStepCode::Continue) break;
        *startManual = 0;
        if (grid_.SettingValue(GridSetting::FirstWordRandom) == 1) PlaceRandomFirstWord(f);
        pollCounter_ = pollInterval_ = 64;
        const int r = n == 0 ? CompleteFill(0, nullptr) : ResumeSearch();
        if (IsStepCode(r)) {
            state = static_cast<FillStepCode>(static_cast<std::uint32_t>(r));
            result = 2;
        } else {
            state = FillStepCode::Abandon;
            result = 0;
        }
    }
    // Stepping one word at a time is not offered yet: a request for it stops the run.
    if (state == FillStepCode::Next) result = 2;
    if (*failedLight == nullptr) *failedLight = UnfillableLight(f);
    return result;
}
