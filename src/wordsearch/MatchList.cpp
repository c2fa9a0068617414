/*
 * Stores search results as linked entries grouped in chunks and answers by line number, by key and
 * by selection. AddEntry either appends or inserts in sort order, then drops the read cursor and
 * notes the lowest line that needs repainting. An insertion also moves the selection, anchor and
 * drag origin, since these are kept as line numbers. A mouse drag lives in dragOrigin, caret and
 * dragMode, where IsSelected sees it, and reaches selection_ only at ButtonUp.
 */
#include "wordsearch/MatchList.h"

// A result list that can hold millions of words: entries in chunks that never move once stored,
// sorted as they arrive, with the selection kept as ranges, so that adding, selecting and painting
// stay fast however long the search runs.

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

#include "letters/LetterTable.h"
#include "platform/ui/Notification.h"

namespace {

int Letters(std::string_view key) { return static_cast<int>(CountLetters(key.data(), key.size())); }

int ByLetters(std::string_view a, std::string_view b) {
    return CompareLettersOnly(a.data(), a.size(), b.data(), b.size());
}

// One allocation holds the entry and its text, so a million results cost a million blocks.
MatchList::Entry* NewEntry(std::string_view key, const char* appended, std::string_view secondAppended,
                           std::int32_t tag) {
    std::string_view first = appended ? std::string_view(appended) : std::string_view();
    // The text is cut at MaxTextLength, the key taking precedence over the appended parts. For
    // "cat", "s" and a two-character second part the length is 6, and 7 bytes follow the entry.
    std::size_t length = std::min(key.size() + first.size() + secondAppended.size(), MatchList::MaxTextLength);
    // The non-throwing form lets AddEntry report exhausted memory as -1 with the list unchanged.
    void* block = ::operator new(sizeof(MatchList::Entry) + length + 1, std::nothrow);
    if (!block) return nullptr;
    auto* entry = new (block) MatchList::Entry;
    entry->tag = tag;
    // The length is kept in one byte, so MaxTextLength must not exceed 255.
    entry->keyLength = static_cast<std::uint8_t>(std::min(key.size(), MatchList::MaxTextLength));
    char* text = reinterpret_cast<char*>(entry + 1);
    std::size_t used = 0;
    for (std::string_view part : {key, first, secondAppended}) {
        // Once the limit is reached, take is 0 and the remaining parts add nothing.
        const std::size_t take = std::min(part.size(), length - used);
        if (take > 0) std::memcpy(text + used, part.data(), take);
        used += take;
    }
    text[used] = '\0';
    return entry;
}

// The block came from plain operator new with the entry constructed inside it, so it is destroyed
// and released in two steps; a delete expression would not match the larger allocation.
void FreeEntry(MatchList::Entry* entry) {
    entry->~Entry();
    ::operator delete(entry);
}

}  // namespace

// Only the sign of the result counts. Descending orders swap the operands rather than negate the
// result.
int CompareMatchKeys(MatchListSortMode mode, std::string_view a, std::string_view b) {
    switch (mode) {
        case MatchListKeyAscending:
            return ByLetters(a, b);
        case MatchListKeyDescending:
            return ByLetters(b, a);
        case MatchListFewerLettersKeyAscending:
        case MatchListFewerLettersKeyDescending:
        case MatchListMoreLettersKeyAscending:
        case MatchListMoreLettersKeyDescending: {
            // Relies on the enum listing both fewer-letters modes before both more-letters modes.
            const bool fewerFirst = mode <= MatchListFewerLettersKeyDescending;
            const bool ascending =
                mode == MatchListFewerLettersKeyAscending || mode == MatchListMoreLettersKeyAscending;
            // Keys with 3 and 5 letters give -2 when fewer come first and 2 when more do; the
            // letters themselves decide only on a tie.
            const int letters = fewerFirst ? Letters(a) - Letters(b) : Letters(b) - Letters(a);
            if (letters != 0) return letters;
            return ascending ? ByLetters(a, b) : ByLetters(b, a);
        }
        // Unsorted lists end here: all keys count as equal.
        default:
            return 0;
    }
}

// ---- Chunks ----

MatchList::EntryHead::EntryHead(EntryHead&& other) noexcept
    : head(std::exchange(other.head, nullptr)),
      tail(std::exchange(other.tail, nullptr)),
      count(std::exchange(other.count, 0)) {}

// Frees its own entries first and leaves the other head empty, so that no entry has two owners.
// The vector depends on this when it shifts chunks.
MatchList::EntryHead& MatchList::EntryHead::operator=(EntryHead&& other) noexcept {
    if (this != &other) {
        Free();
        head = std::exchange(other.head, nullptr);
        tail = std::exchange(other.tail, nullptr);
        count = std::exchange(other.count, 0);
    }
    return *this;
}

MatchList::EntryHead::~EntryHead() { Free(); }

// Goes link by link, reading next before its entry is freed; a loop needs no stack depth however
// long the chain is.
void MatchList::EntryHead::Free() {
    while (head) FreeEntry(std::exchange(head, head->next));
    tail = nullptr;
    count = 0;
}

// Uses a fixed order instead of the list's own, because the index serves unsorted lists, whose
// order makes all keys equal.
bool MatchList::IndexLess::operator()(const Entry* a, const Entry* b) const {
    return CompareMatchKeys(MatchListFewerLettersKeyAscending, a->Key(), b->Key()) < 0;
}

// ---- The list ----

MatchList::MatchList() {
    chunks_.reserve(ReservedChunks);
    // One chunk exists from the start, so Append can use chunks_.back() without a check.
    chunks_.emplace_back();
}

// Entries already stored are neither re-sorted nor indexed, so the mode should be set while the
// list is empty.
void MatchList::SetSortMode(MatchListSortMode mode, bool indexing) {
    sortMode_ = mode;
    indexing_ = indexing;
}

void MatchList::Clear() {
    chunks_.clear();
    chunks_.emplace_back();
    count_ = 0;
    // The index holds pointers to entries the chunks owned, so it must be emptied along with them.
    // The sort mode and indexing flag are kept.
    index_.clear();
    selection_.clear();
    caret = anchor = dragOrigin = -1;
    dragMode = DragReplace;
    cursorIndex_ = InvalidCursor;
    // Every line shown before is gone, whether or not any is added before the next repaint.
    pendingFrom_ = 0;
}

int MatchList::Compare(std::string_view a, std::string_view b) const { return CompareMatchKeys(sortMode_, a, b); }

// Returns the line of the new entry, or -1 when the list is full or memory has run out.
int MatchList::AddEntry(std::string_view key, const char* appended, std::string_view secondAppended, std::int32_t tag) {
    if (count_ >= MaxEntries) return -1;
    Entry* entry = NewEntry(key, appended, secondAppended, tag);
    if (!entry) return -1;
    // The first entry is appended even in a sorted list, because the search for a chunk reads each
    // tail it tests and the empty chunk has none. Both calls expect count_ not to include the new
    // entry yet.
    const int index = sortMode_ == MatchListUnsorted || count_ == 0 ? Append(entry) : InsertSorted(entry);
    ++count_;
    cursorIndex_ = InvalidCursor;
    // Keeps the lowest line touched since the last TakePendingFrom: 40 pending and an insertion at
    // 12 give 12.
    pendingFrom_ = pendingFrom_ < 0 ? index : std::min(pendingFrom_, index);
    return index;
}

// A new chunk is started only when there is an entry to put in it, so no empty chunk is left at
// the end.
int MatchList::Append(Entry* entry) {
    if (chunks_.back().count >= ChunkCapacity) chunks_.emplace_back();
    EntryHead& chunk = chunks_.back();
    (chunk.tail ? chunk.tail->next : chunk.head) = entry;
    chunk.tail = entry;
    ++chunk.count;
    if (indexing_ && sortMode_ == MatchListUnsorted) index_.insert(entry);
    return count_;
}

// The chunks' tails are in order, so the first chunk whose tail sorts after the key (or, for a
// look-up, does not sort before it) is found by halving; equal keys keep their arrival order.
std::vector<MatchList::EntryHead>::const_iterator MatchList::ChunkForKey(std::string_view key,
                                                                         bool strictlyBefore) const {
    // With tails cat, dog, dog, fox in ascending order and the key dog, an insertion gets the fox
    // chunk, past all equal keys, while a look-up gets the first dog chunk. Every chunk must have
    // a tail.
    return std::partition_point(chunks_.begin(), chunks_.end(), [&](const EntryHead& chunk) {
        const int order = Compare(key, chunk.tail->Key());
        return strictlyBefore ? order >= 0 : order > 0;
    });
}

int MatchList::InsertSorted(Entry* entry) {
    auto found = ChunkForKey(entry->Key(), true);
    // A key that sorts before no tail belongs at the end of the last chunk.
    if (found == chunks_.end()) --found;
    const std::size_t chunkNumber = static_cast<std::size_t>(found - chunks_.begin());
    EntryHead& chunk = chunks_[chunkNumber];
    int index = 0;
    for (std::size_t i = 0; i < chunkNumber; ++i) index += chunks_[i].count;
    Entry* previous = nullptr;
    Entry* walk = chunk.head;
    // Walks at most one chunk, which is why chunks are kept below a fixed capacity.
    while (walk && !Before(*entry, *walk)) {
        previous = walk;
        walk = walk->next;
        ++index;
    }
    entry->next = walk;
    (previous ? previous->next : chunk.head) = entry;
    if (!walk) chunk.tail = entry;
    // Splitting may reallocate chunks_, so the reference chunk must not be used after this line.
    // The index stays right, since a split doesn't change the order.
    if (++chunk.count >= ChunkCapacity) SplitChunk(chunkNumber);
    ShiftAfterInsertion(index);
    return index;
}

// Relinks the second half without copying entries, so pointers to them stay valid. A count of 7
// leaves 3 here and moves 4; the count must be at least 2, or one half would be empty.
void MatchList::SplitChunk(std::size_t chunkNumber) {
    EntryHead& full = chunks_[chunkNumber];
    const int keep = full.count / 2;
    Entry* last = full.head;
    for (int i = 1; i < keep; ++i) last = last->next;
    EntryHead moved;
    moved.head = last->next;
    moved.tail = full.tail;
    moved.count = full.count - keep;
    last->next = nullptr;
    full.tail = last;
    full.count = keep;
    // The insertion may invalidate full, so its fields are set before it.
    chunks_.insert(chunks_.begin() + static_cast<std::ptrdiff_t>(chunkNumber) + 1, std::move(moved));
}

// An entry inserted into a selected run is selected; indexes at or after it move up by one.
void MatchList::ShiftAfterInsertion(int index) {
    std::set<Selection> shifted;
    for (Selection range : selection_) {
        if (range.first >= index)
            ++range.first;
        else if (index < range.first + range.count)
            ++range.count;
        shifted.insert(range);
    }
    selection_ = std::move(shifted);
    if (dragOrigin >= index) ++dragOrigin;
    if (anchor >= index) ++anchor;
    // During a drag or a shift selection the caret marks one end of the range and must follow its
    // entry. Otherwise it keeps its line number while results arrive.
    if (caret >= index && (dragOrigin >= 0 || anchor >= 0)) ++caret;
}

// Needs 0 <= n < GetCount-style bounds, that is, below count_; nothing is checked here. The cursor
// makes reading lines in sequence cost one step per line.
const MatchList::Entry* MatchList::GetEntry(int n) const {
    if (n == cursorIndex_) return cursorEntry_;
    if (n == cursorIndex_ + 1 && cursorEntry_) {
        cursorEntry_ = cursorEntry_->next;
        // The step to the next chunk takes its head unseen, which relies on no chunk being empty.
        if (!cursorEntry_) cursorEntry_ = chunks_[++cursorChunk_].head;
    } else {
        int start = 0;
        cursorChunk_ = 0;
        while (start + chunks_[cursorChunk_].count <= n) start += chunks_[cursorChunk_++].count;
        cursorEntry_ = chunks_[cursorChunk_].head;
        for (int i = start; i < n; ++i) cursorEntry_ = cursorEntry_->next;
    }
    cursorIndex_ = n;
    return cursorEntry_;
}

// An unsorted list is searched through its index alone, so without indexing the answer is false.
bool MatchList::FindEntry(const char* key, std::size_t keyLength) const {
    const std::string_view wanted(key, keyLength);
    if (sortMode_ == MatchListUnsorted) {
        if (index_.empty()) return false;
        // The index compares entries, so the key is wrapped in a temporary one; failing to
        // allocate it also reads as not found.
        Entry* probe = NewEntry(wanted, nullptr, {}, 0);
        if (!probe) return false;
        const bool found = index_.count(probe) > 0;
        FreeEntry(probe);
        return found;
    }
    if (count_ == 0) return false;
    // This chunk's tail is the first not to sort before the key, so a match can't begin in a later
    // chunk.
    const auto chunk = ChunkForKey(wanted, false);
    if (chunk == chunks_.end()) return false;
    const Entry* walk = chunk->head;
    while (walk && Compare(walk->Key(), wanted) < 0) walk = walk->next;
    return walk && Compare(walk->Key(), wanted) == 0;
}

// ---- Selection ----

bool MatchList::Contains(const std::set<Selection>& ranges, int n) {
    auto after = ranges.upper_bound({n, 0});
    if (after == ranges.begin()) return false;
    --after;
    return n < after->first + after->count;
}

// Leaves out a drag in progress, which isn't in selection_ until ButtonUp.
int MatchList::GetSelectedCount() const {
    int total = 0;
    for (const Selection& range : selection_) total += range.count;
    return total;
}

// While a drag is on, its range overrides the stored selection, so a line dragged over and left
// again shows its earlier state.
bool MatchList::IsSelected(int n) const {
    if (dragOrigin >= 0 && n >= std::min(dragOrigin, caret) && n <= std::max(dragOrigin, caret))
        return dragMode != DragDeselect;
    return Contains(selection_, n);
}

// Without useCaret the selection must not be empty; with it the caret must be on an entry. The
// text pointer refers to the list's own memory and is lost on Clear.
int MatchList::GetCurrentEntry(bool useCaret, const char*& text, std::int32_t& tag) const {
    const Entry* entry = GetEntry(useCaret ? caret : selection_.begin()->first);
    text = entry->Text();
    tag = entry->tag;
    return entry->keyLength;
}

namespace {

std::set<MatchList::Selection> WithSelected(const std::set<MatchList::Selection>& ranges, int first, int count) {
    std::set<MatchList::Selection> result = ranges;
    int start = first;
    const int end = first + count;
    for (const MatchList::Selection& range : ranges) {
        if (start >= end) break;
        if (range.first + range.count <= start) continue;
        if (range.first > start) result.insert({start, std::min(range.first, end) - start});
        start = std::max(start, range.first + range.count);
    }
    if (start < end) result.insert({start, end - start});
    return result;
}

std::set<MatchList::Selection> WithoutSelected(const std::set<MatchList::Selection>& ranges, int first, int count) {
    std::set<MatchList::Selection> result;
    const int end = first + count;
    for (const MatchList::Selection& range : ranges) {
        const int rangeEnd = range.first + range.count;
        if (rangeEnd <= first || range.first >= end) {
            result.insert(range);
            continue;
        }
        if (range.first < first) result.insert({range.first, first - range.first});
        if (rangeEnd > end) result.insert({end, rangeEnd - end});
    }
    return result;
}

}  // namespace

// Returns one run covering the visible lines whose state changes, or nothing if none does. Without
// add, mode is ignored and the new range replaces the selection.
std::optional<MatchList::LineRun> MatchList::ChangeSelection(int first, int count, DragMode mode, bool add,
                                                             VisibleLines visible) {
    std::set<Selection> changed;
    if (!add)
        changed = {{first, count}};
    else
        changed =
            mode == DragDeselect ? WithoutSelected(selection_, first, count) : WithSelected(selection_, first, count);
    std::optional<LineRun> run;
    const int last = std::min(visible.first + visible.count, count_) - 1;
    for (int line = visible.first; line <= last; ++line) {
        if (Contains(selection_, line) == Contains(changed, line)) continue;
        if (!run) run = LineRun{line, line};
        // The run may take in unchanged lines: changes at 3 and 7 give 3 to 7.
        run->last = line;
    }
    selection_ = std::move(changed);
    return run;
}

// Reading resets the mark, so a second call without additions in between returns -1.
int MatchList::TakePendingFrom() { return std::exchange(pendingFrom_, -1); }

// ---- Selection iterator ----

MatchList::SelectionIterator::SelectionIterator(const MatchList& list)
    : ranges_(list.selection_), range_(ranges_.begin()) {}

// Returns the selected lines in ascending order, then -1.
int MatchList::SelectionIterator::Next() {
    if (range_ == ranges_.end()) return -1;
    const int index = range_->first + offset_;
    if (++offset_ >= range_->count) {
        ++range_;
        offset_ = 0;
    }
    return index;
}

bool MatchList::SelectionIterator::Seek(int n) {
    for (range_ = ranges_.begin(); range_ != ranges_.end(); ++range_) {
        if (n < range_->count) {
            offset_ = n;
            return true;
        }
        n -= range_->count;
    }
    offset_ = 0;
    return false;
}

// ---- Keys and mouse ----

bool MatchList::KeyDown(int key, bool shift, bool ctrl, int pageLines) {
    if (caret < 0) caret = 0;
    // A shift selection is anchored where the caret stood before the key moved it, so this must
    // come before the switch.
    if (!shift)
        anchor = -1;
    else if (anchor < 0)
        anchor = caret;
    const int last = count_ - 1;
    const int old = caret;
    switch (key) {
        case ui::KeyPageUp:
            // Moves one line less than a page to keep a line of context: from 25 with 10 lines to
            // 16.
            caret = std::max(caret - std::max(pageLines - 1, 0), 0);
            break;
        case ui::KeyPageDown:
            // The outer max keeps the caret at 0 when the list is empty and last is -1.
            caret = std::max(std::min(caret + std::max(pageLines - 1, 0), last), 0);
            break;
        case ui::KeyHome:
            caret = 0;
            break;
        case ui::KeyEnd:
            caret = std::max(last, 0);
            break;
        case ui::KeyLeft:
        case ui::KeyUp:
            caret = std::max(caret - 1, 0);
            break;
        case ui::KeyRight:
        case ui::KeyDown:
            caret = std::max(std::min(caret + 1, last), 0);
            break;
        case ui::KeySpace:
            break;
        default:
            return false;
    }
    if (count_ == 0) return true;
    if (anchor >= 0) {
        // A caret that didn't move, as at either end, leaves the selection as it is. From anchor 5
        // to caret 3 the range starts at 3 and holds 3 lines.
        if (caret != old) selection_ = {{std::min(anchor, caret), std::abs(caret - anchor) + 1}};
    } else if (!ctrl) {
        // With Ctrl held the caret moves without selecting, so that Space can toggle separate
        // lines.
        selection_ = {{caret, 1}};
    } else if (key == ui::KeySpace) {
        selection_ =
            Contains(selection_, caret) ? WithoutSelected(selection_, caret, 1) : WithSelected(selection_, caret, 1);
    }
    return true;
}

void MatchList::ButtonDown(int line, bool shift, bool ctrl) {
    if (caret < 0) caret = 0;
    if (!shift)
        anchor = -1;
    else if (anchor < 0)
        anchor = caret;
    // A click outside the entries keeps the selection and starts no drag.
    if (line < 0 || line >= count_) return;
    if (!ctrl || shift) {
        dragMode = shift ? DragSelect : DragReplace;
        dragOrigin = shift ? anchor : line;
        // Cleared at once, since IsSelected already reports the dragged range.
        selection_.clear();
    } else {
        // The line clicked decides for the whole drag: starting on a selected one deselects
        // whatever is dragged over.
        dragMode = Contains(selection_, line) ? DragDeselect : DragSelect;
        dragOrigin = line;
    }
    caret = line;
}

void MatchList::DragTo(int line) {
    if (dragOrigin < 0 || count_ == 0) return;
    // Dragging beyond either end holds the caret at the first or last entry.
    caret = std::clamp(line, 0, count_ - 1);
}

void MatchList::ButtonUp() {
    if (dragOrigin < 0) return;
    const int first = std::min(dragOrigin, caret);
    const int count = std::abs(caret - dragOrigin) + 1;
    dragOrigin = -1;
    // No visible lines are passed, as IsSelected has shown this result during the drag.
    ChangeSelection(first, count, dragMode, dragMode != DragReplace, {});
    dragMode = DragReplace;
}

// True only when the selection changed. A right click inside a selection leaves it whole, so that
// a command can apply to all of it.
bool MatchList::RightButtonDown(int line, bool shift, bool ctrl) {
    if (shift || ctrl || line < 0 || line >= count_ || Contains(selection_, line)) return false;
    caret = line;
    selection_ = {{line, 1}};
    return true;
}
