#pragma once

#include <array>
#include <climits>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

class KillList;
class Light;

// Statuses of a candidate row; a row's status only ever rises.
enum RowStatus {
    kRowCandidate = 0,
    kRowCrossingsTried = 1,
    kRowWordTried = 2,
    kRowDuplicate = 3,
    kRowDeadEnd = 4,
    kRowKilled = 5
};

// The sort keys a column of the candidate list can offer.
enum InteractiveColumn {
    kColumnAnswer = 0,
    kColumnDictionary,
    kColumnFillability,
    kColumnAnnotation,
    kColumnStatus,
    kColumnWeakest,
    kColumnLight
};

// The display choices of the Interactive Filling window, shared by every frame. Until the window
// reads its settings every slot holds a kind that sorts nothing.
struct InteractiveFillingOptions {
    struct Column {
        int kind = 7;
        bool descending = false;
    };
    std::array<Column, 7> columns{};
    int shownColumns = 0;
    int ShowKilled = 0;
    int ShowDuplicate = 0;
    int ShowDeadEnd = 0;

    static InteractiveFillingOptions& Current();
};

// The display text of a row status.
const char* RowStatusText(int status);

// One stop of stepped filling: the words that fit one light, each scored by how fillable it
// leaves the lights crossing it at empty cells, and the user's current choice. It shows nothing
// itself; it puts words and their previews into the grid.
struct InteractiveFillingFrame {
    struct Crossing {
        Crossing(KillList* killList, KillList* wordsInUse, bool duplicatesAllowed, Light* crossingLight, int position,
                 int crossingPosition);
        ~Crossing();
        Crossing(const Crossing&) = delete;
        Crossing& operator=(const Crossing&) = delete;

        // Shows in the crossing light's empty cells the letters every word with the entry's
        // crossing letter agrees on; null puts the saved previews back.
        void SetPreviewLetters(const char* entry);

        Light* light;
        int position;
        std::array<int, 256> count{};
        std::array<int, 256> level{};
        std::array<char, 100> savedPreview{};
        std::vector<char> letterTable;  // 256 rows of the crossing light's letter count

    private:
        void Merge(unsigned char row, const std::string& letters);
        void TallyDictionary(int d, KillList* killList, KillList* wordsInUse, bool duplicatesAllowed,
                             int crossingPosition);
        std::size_t width_ = 0;
    };

    struct Row {
        std::string answer;
        std::string annotation;
        std::string entry;
        int dictionary = -1;
        int status = kRowCandidate;
        int weakestCrossing = -1;
        int weakestLevel = 0;
        int weakestCount = INT_MAX;
        double fillability = 0;
        int hidden = 0;
    };

    InteractiveFillingFrame(int fillIndex, KillList* killList, KillList* wordsInUse, int duplicatesAllowed,
                            Light* light, Light* nextLight);
    ~InteractiveFillingFrame();
    InteractiveFillingFrame(const InteractiveFillingFrame&) = delete;
    InteractiveFillingFrame& operator=(const InteractiveFillingFrame&) = delete;

    void Update(int applyFilters);
    int CurrentRow() const { return currentRow; }
    // What SetWord does with the word: previews it (the word defaults to the row's entry), puts it
    // in the light's fill (index < 0: a typed word), or clears the light's fill.
    enum class WordAction { Preview, Commit, Clear };
    void SetWord(int index, const char* word, WordAction action);
    void MarkDeadEnd(bool tried);
    void ApplyFilters();
    static bool CompareRows(const Row& a, const Row& b);

    std::vector<std::unique_ptr<Crossing>> crossings;
    std::vector<std::unique_ptr<Row>> rows;
    int visibleRows = 0;
    int fillIndex;
    KillList* killList;
    KillList* wordsInUse;
    Light* light;
    Light* nextLight;
    std::string letters;
    int duplicatesAllowed;
    int currentRow = -1;
    int crossingsPending = 1;

private:
    bool Rebuild(int d, std::unordered_set<std::string>& listed);
    void AddRows(int d, const std::vector<unsigned char>& codes, std::unordered_set<std::string>& listed);
    void Score(Row& row) const;
    void RestorePreviews();
};
