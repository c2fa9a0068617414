#pragma once
// The contents of one word-search result list: entries kept in a chain of chunks that never moves
// an entry once stored, sorted as they arrive, with the selection held as index ranges and a
// cursor that makes reading the list in order one step per entry. The window that paints and
// scrolls the list sits on top of this and asks it for the lines to repaint.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <string_view>
#include <vector>

// The order in which a list keeps its entries; keys compare by their letters only.
enum MatchListSortMode {
    MatchListUnsorted = 0,
    MatchListKeyAscending = 1,
    MatchListKeyDescending = 2,
    MatchListFewerLettersKeyAscending = 3,
    MatchListFewerLettersKeyDescending = 4,
    MatchListMoreLettersKeyAscending = 5,
    MatchListMoreLettersKeyDescending = 6,
};

class MatchList {
public:
    // One result, stored as one block with its text after it.
    struct Entry {
        Entry* next = nullptr;
        std::int32_t tag = 0;
        std::uint8_t keyLength = 0;

        const char* Text() const { return reinterpret_cast<const char*>(this + 1); }
        std::string_view Key() const { return {Text(), keyLength}; }
    };

    // One chunk of the chain; it owns its entries, and moving it moves that ownership.
    class EntryHead {
    public:
        EntryHead() = default;
        EntryHead(EntryHead&& other) noexcept;
        EntryHead& operator=(EntryHead&& other) noexcept;
        ~EntryHead();

        Entry* head = nullptr;
        Entry* tail = nullptr;
        int count = 0;

    private:
        void Free();
    };

    // One selected range {first index, count}.
    struct Selection {
        int first = 0;
        int count = 0;
        bool operator<(const Selection& other) const { return first < other.first; }
        bool operator==(const Selection&) const = default;
    };

    // Walks the selected indexes in ascending order; must not outlive a change of the selection.
    class SelectionIterator {
    public:
        explicit SelectionIterator(const MatchList& list);
        // The next selected index, -1 after the last.
        int Next();
        // Makes the next call of Next return the selected index at position n among all of them.
        bool Seek(int n);

    private:
        const std::set<Selection>& ranges_;
        std::set<Selection>::const_iterator range_;
        int offset_ = 0;
    };

    // Lines of the visible part of the window, for ChangeSelection's answer.
    struct VisibleLines {
        int first = 0;
        int count = 0;
    };
    // A run of lines [first, last] whose selected state changed.
    struct LineRun {
        int first = 0;
        int last = 0;
        bool operator==(const LineRun&) const = default;
    };

    enum DragMode { DragDeselect = 0, DragSelect = 1, DragReplace = 2 };

    static constexpr int MaxEntries = 2147483640;
    static constexpr std::size_t MaxTextLength = 255;
    static constexpr int ChunkCapacity = 512;
    static constexpr std::size_t ReservedChunks = 512;
    static constexpr int InvalidCursor = -2;

    MatchList();
    MatchList(const MatchList&) = delete;
    MatchList& operator=(const MatchList&) = delete;
    MatchList(MatchList&&) = default;
    MatchList& operator=(MatchList&&) = default;

    // Called on an empty list only: entries are never reordered.
    void SetSortMode(MatchListSortMode mode, bool indexing);
    MatchListSortMode SortMode() const { return sortMode_; }
    void Clear();

    // The entry's text is the key, then the appended texts; it is cut to 255 characters. Returns
    // the new entry's index, or -1 when it was dropped (the list full or no memory for it).
    int AddEntry(std::string_view key, const char* appended, std::string_view secondAppended, std::int32_t tag);

    int GetCount() const { return count_; }
    const char* GetText(int n) const { return GetEntry(n)->Text(); }
    int GetKeyLength(int n) const { return GetEntry(n)->keyLength; }
    const Entry* GetEntry(int n) const;

    int GetSelectedCount() const;
    bool IsSelected(int n) const;
    bool FindEntry(const char* key, std::size_t keyLength) const;
    // The entry at the caret, or the lowest selected one; the caller makes sure there is one.
    int GetCurrentEntry(bool useCaret, const char*& text, std::int32_t& tag) const;
    // Changes the selection and answers the run of visible lines whose selected state changed.
    std::optional<LineRun> ChangeSelection(int first, int count, DragMode mode, bool add, VisibleLines visible);
    std::optional<LineRun> SelectFirst(VisibleLines visible) {
        return ChangeSelection(0, 1, DragSelect, false, visible);
    }
    void SelectAll() { selection_ = {{0, count_}}; }
    const std::set<Selection>& Ranges() const { return selection_; }
    const std::vector<EntryHead>& Chunks() const { return chunks_; }

    // The first index whose line changed since the last call, -1 when none did; the window repaints
    // from there to the end.
    int TakePendingFrom();

    // The list's keys (arrows, pages, Home, End, Space) with Shift and Ctrl: the caret moves and the
    // selection follows it; false for any other key. pageLines: the lines that fit the window.
    bool KeyDown(int key, bool shift, bool ctrl, int pageLines);
    // The left button pressed on a line (a line past the entries only takes the caret home); the
    // drag that follows selects, deselects or replaces as the keys held say.
    void ButtonDown(int line, bool shift, bool ctrl);
    // While the button is held the caret follows the mouse, within the entries.
    void DragTo(int line);
    // Ends a drag; the lines it passed over join or leave the selection.
    void ButtonUp();
    // A drag abandoned (the button released elsewhere): the selection stays as it was.
    void AbandonDrag() { dragOrigin = -1; }
    // The right button on an unselected line makes it the selection; true when it changed anything.
    bool RightButtonDown(int line, bool shift, bool ctrl);

    int caret = -1;
    int anchor = -1;
    int dragOrigin = -1;
    DragMode dragMode = DragReplace;

private:
    bool Before(const Entry& a, const Entry& b) const { return Compare(a.Key(), b.Key()) < 0; }
    int Compare(std::string_view a, std::string_view b) const;
    int InsertSorted(Entry* entry);
    int Append(Entry* entry);
    void SplitChunk(std::size_t chunk);
    void ShiftAfterInsertion(int index);
    static bool Contains(const std::set<Selection>& ranges, int n);
    std::vector<EntryHead>::const_iterator ChunkForKey(std::string_view key, bool strictlyBefore) const;

    struct IndexLess {
        bool operator()(const Entry* a, const Entry* b) const;
    };

    std::vector<EntryHead> chunks_;
    int count_ = 0;
    MatchListSortMode sortMode_ = MatchListUnsorted;
    bool indexing_ = false;
    std::set<const Entry*, IndexLess> index_;
    std::set<Selection> selection_;
    mutable int cursorIndex_ = InvalidCursor;
    mutable std::size_t cursorChunk_ = 0;
    mutable const Entry* cursorEntry_ = nullptr;
    int pendingFrom_ = -1;
};

// Compares two keys under a sort mode: negative, zero or positive.
int CompareMatchKeys(MatchListSortMode mode, std::string_view a, std::string_view b);
