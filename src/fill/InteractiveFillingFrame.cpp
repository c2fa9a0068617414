/*
 * Builds, scores, orders and tracks the candidate words for one light in one fill slot. Update
 * drives a rebuild: Rebuild first makes a Crossing for each open cell, whose constructor counts
 * per letter the words its own light could still take, then AddRows streams the dictionaries and
 * Score turns those counts into a row's fillability. ApplyFilters sorts the rows and moves the
 * hidden ones to the end. SetWord writes a row into the light's fill slot and shows its effect
 * through the crossings' preview letters, and MarkDeadEnd records what has been tried. Crossings
 * have to exist before rows are scored, and rows refer to them by index, so their order must not
 * change afterwards.
 */
#include "fill/InteractiveFillingFrame.h"

#include "dictionary/InputEngine.h"
#include "dictionary/KZDictionaryList.h"
#include "dictionary/KillList.h"
#include "dictionary/MatchEngineSet.h"
#include "document/Cell.h"
#include "document/Gimmick.h"
#include "document/Light.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <functional>
#include <optional>
#include <set>
#include <unordered_set>

// The candidate list of one stop of stepped filling: every word that fits the light, scored by
// how fillable it leaves the lights crossing it at empty cells, and rebuilt only when the
// light's letters change. It lives with the filler, whose runs stop at it, not with the window.

namespace {
constexpr unsigned char kUnknown = Gimmick::kUnknown;
// Has two uses here: ReadLetters stores it for a letter the dictionary's alphabet lacks, and
// ForEachWord takes it in a word's first byte as the end of the stream.
constexpr unsigned char kNoLetter = Gimmick::kNoLetter;
constexpr std::size_t kMaxBytes = 1001;

// An empty checked cell of the light that its other light leaves open: where a crossing goes.
struct OpenCell {
    // Both positions count letters, not cells, since one cell can hold several letters. This one
    // indexes the light being filled, crossingPosition the same letter within the other light.
    int position;
    Light* other;
    int crossingPosition;
};

bool Unset(char c) { return c == '.' || c == ' ' || c == 0; }

// The light's letters as alphabet indexes of dictionary d, unknown letters as 254. A checked
// cell's unknown letter comes from the other light's entry in the fill being built, else (when
// asked) from the cell's preview letter; cells left open are reported.
std::vector<unsigned char> ReadLetters(const Light& light, int d, bool preview, std::vector<OpenCell>* open) {
    const KZDictionaryList& list = *light.Dictionaries();
    std::vector<unsigned char> codes;
    for (const Cell* cell : light.Cells()) {
        // A cell without letters counts as one unknown letter, so it still takes its place in the
        // code sequence and later positions stay right.
        const std::string text = cell->GetLetters().value_or(".").substr(0, Light::MaxLetters);
        // Stops early rather than reach MaxLetters. TallyDictionary compares the number of codes
        // with the light's letter count before it uses them.
        if (preview && codes.size() + text.size() >= Light::MaxLetters) break;
        Light* other = cell->LightCount() == 2 ? cell->GetOtherLight(&light) : nullptr;
        const MaybeText crossing = other ? other->CellLetters(cell, Light::LastFill) : MaybeText{};
        for (std::size_t i = 0; i < text.size(); ++i) {
            char c = text[i];
            if (c == '.' && other != nullptr) {
                // A crossing entry that is missing, too short or unset at this letter does not
                // settle it, so the choice falls through to the preview letter or to the report of
                // open cells.
                if (crossing && i < crossing->size() && !Unset((*crossing)[i])) {
                    c = (*crossing)[i];
                } else if (preview) {
                    c = Unset(cell->PreviewLetter()) ? '.' : cell->PreviewLetter();
                } else if (open != nullptr) {
                    // codes.size() is read before this letter is pushed, so it is the index the
                    // letter is about to get.
                    open->push_back(
                        {static_cast<int>(codes.size()), other, other->LetterOffset(0, cell) + static_cast<int>(i)});
                }
            }
            const int index = c == '.' ? kUnknown : list.LetterIndex(d, static_cast<unsigned char>(c));
            codes.push_back(index < 0 || index > kUnknown ? kNoLetter : static_cast<unsigned char>(index));
        }
    }
    return codes;
}

// Turns codes back into text, with '.' for an unknown letter. Rebuild compares such a spelling
// with the stored one to see whether the light's letters have changed.
std::string Spell(const KZDictionaryList& list, int d, const unsigned char* codes, std::size_t n) {
    std::string text;
    for (std::size_t k = 0; k < n; ++k)
        text += codes[k] == kUnknown ? '.' : static_cast<char>(list.Letter(d, codes[k]));
    return text;
}

// Calls visit(word, length, killed, inUse) for every word of dictionary d that fits the light's
// lengths and restriction.
void ForEachWord(Light& light, int d, KillList* killList, KillList* wordsInUse,
                 const std::function<void(const unsigned char*, int, InputEngine&, bool, bool)>& visit) {
    KZDictionaryList* list = light.Dictionaries();
    bool ignorePunctuation = true;
    const std::string pattern = light.HasRestriction() ? light.RestrictionText(&ignorePunctuation) : std::string();
    MatchEngineSet set;
    // A restriction that cannot be built for this dictionary yields no words from it, instead of
    // letting every word through.
    if (!pattern.empty() && set.Build(list, d, pattern, 1, 32, ignorePunctuation) != 0) return;
    InputEngine engine(list, d);
    int shortest = 0;
    int longest = 0;
    light.AnswerLengthRange(&shortest, &longest);
    for (int length = shortest; length <= longest; ++length) {
        // A length that the dictionary or the pattern cannot serve is skipped; longer ones are
        // still tried.
        if (!engine.Start(length) || (!pattern.empty() && !set.SetWordLength(length))) continue;
        std::optional<KZDictionaryKillList> kills;
        std::optional<KZDictionaryKillList> used;
        // Both lists are made anew for each length, as they are built for words of one length.
        // Barred words are still visited, with flags, so that AddRows can list them with their
        // status while TallyDictionary leaves them out.
        if (killList) kills.emplace(list, d, *killList, length);
        if (wordsInUse) used.emplace(list, d, *wordsInUse, length);
        for (;;) {
            const unsigned char* word = pattern.empty() ? engine.Next() : engine.NextMatching(set);
            // Without a pattern either a null word or the end mark stops the loop. With one, a
            // null is passed over and the end mark alone stops it.
            if (word == nullptr && pattern.empty()) break;
            if (word == nullptr) continue;
            if (word[0] == kNoLetter) break;
            visit(word, length, engine, kills && kills->Contains(word), used && used->Contains(word));
        }
    }
}
}  // namespace

InteractiveFillingOptions& InteractiveFillingOptions::Current() {
    // One set of options shared by all frames: ApplyFilters and CompareRows read it at each call,
    // so a change shows at the next sort.
    static InteractiveFillingOptions options;
    return options;
}

const char* RowStatusText(int status) {
    // Picked by status number, so the order here has to follow the kRow constants. A status
    // outside the range gives an empty text.
    static const char* const texts[] = {"", "Crossings tried", "Word tried", "Duplicate", "Dead End", "Killed"};
    return status >= 0 && status <= kRowKilled ? texts[status] : "";
}

InteractiveFillingFrame::Crossing::Crossing(KillList* killList, KillList* wordsInUse, bool duplicatesAllowed,
                                            Light* crossingLight, int letterPosition, int crossingPosition)
    : light(crossingLight), position(letterPosition) {
    width_ = static_cast<std::size_t>(std::max(0, light->LetterCount()));
    // One row of width_ characters for each of the 256 possible letters at the crossing; Merge
    // fills them and SetPreviewLetters reads them.
    letterTable.assign(256 * width_, 0);
    const auto& cells = light->Cells();
    // Saved before this crossing shows anything, because these are the letters that
    // SetPreviewLetters(nullptr) and the destructor put back.
    for (std::size_t k = 0; k < cells.size() && k < savedPreview.size(); ++k)
        savedPreview[k] = cells[k]->PreviewLetter();
    // A letter that no dictionary can serve keeps count -1 and level INT_MAX, which makes Score
    // treat it as the weakest crossing possible.
    count.fill(-1);
    level.fill(INT_MAX);
    KZDictionaryList* list = light->Dictionaries();
    for (int d = 0; list != nullptr && d < list->Count(); ++d)
        TallyDictionary(d, killList, wordsInUse, duplicatesAllowed, crossingPosition);
}

void InteractiveFillingFrame::Crossing::TallyDictionary(int d, KillList* killList, KillList* wordsInUse,
                                                        bool duplicatesAllowed, int crossingPosition) {
    const KZDictionaryList& list = *light->Dictionaries();
    const std::vector<unsigned char> codes = ReadLetters(*light, d, true, nullptr);
    // Returning here leaves this dictionary's letters uncounted, so a later dictionary can still
    // supply them.
    if (codes.size() != width_ || crossingPosition < 0 || static_cast<std::size_t>(crossingPosition) >= width_) return;
    Gimmick gimmick(codes.data(), static_cast<int>(codes.size()), *light, d);
    const bool plain = Gimmick::SpecOfLight(*light).type == kGimmickNone;
    std::array<int, 256> tally{};
    std::vector<unsigned char> entry(width_ + 1, kNoLetter);
    const auto cp = static_cast<std::size_t>(crossingPosition);
    ForEachWord(*light, d, killList, wordsInUse,
                [&](const unsigned char* w, int length, InputEngine&, bool killed, bool inUse) {
                    const bool refused = killed || (!duplicatesAllowed && inUse);
                    if (plain) {
                        if (static_cast<std::size_t>(length) != width_) return;
                        int& t = tally[w[cp]];
                        // A refused word is left out while its letter's tally is below ten and
                        // counted from then on. With a tally of 9 a killed word changes nothing;
                        // with 10 it makes 11. Small counts, where the difference matters most,
                        // therefore hold allowed words alone.
                        if ((t < 10 && refused) || gimmick.Match(w, length, nullptr) != Gimmick::kFits) return;
                        ++t;
                        Merge(static_cast<unsigned char>(list.Letter(d, w[cp])), Spell(list, d, w, width_));
                        return;
                    }
                    if (refused) return;
                    // With a gimmick one word can give several entries, and each counts separately
                    // under the letter it puts at the crossing.
                    for (int r = gimmick.Match(w, length, entry.data()); r == Gimmick::kFits;
                         r = gimmick.NextEntry(entry.data())) {
                        ++tally[entry[cp]];
                        Merge(static_cast<unsigned char>(list.Letter(d, entry[cp])),
                              Spell(list, d, entry.data(), width_));
                    }
                });
    for (int i = 0; i < list.AlphabetSize(d) && i < 256; ++i) {
        const auto c = static_cast<unsigned char>(list.Letter(d, i));
        // The first dictionary with a fitting word sets both values. If dictionary 0 has none for
        // a letter, dictionary 1 has 7 and dictionary 2 has 40, the letter gets count 7 and level
        // 1. A lower level thus means a more preferred dictionary.
        if (tally[static_cast<std::size_t>(i)] > 0 && level[c] == INT_MAX) {
            count[c] = tally[static_cast<std::size_t>(i)];
            level[c] = d;
        }
    }
}

// Keeps what all words sharing the crossing letter have in common: 0 means no word yet, '.' means
// they differ. CAT gives "CAT", then COT makes it "C.T", and the '.' stays whatever follows. Words
// from all dictionaries go into the same row.
void InteractiveFillingFrame::Crossing::Merge(unsigned char row, const std::string& word) {
    char* r = letterTable.data() + static_cast<std::size_t>(row) * width_;
    for (std::size_t i = 0; i < width_ && i < word.size(); ++i) {
        if (r[i] == 0)
            r[i] = word[i];
        else if (r[i] != word[i])
            r[i] = '.';
    }
}

// Puts the cells' preview letters back, so the crossing's light and its cells must outlive it.
InteractiveFillingFrame::Crossing::~Crossing() { SetPreviewLetters(nullptr); }

// With an entry, shows the letters that are certain once that entry is placed; with null, restores
// the saved ones. The entry must reach past position, since it is indexed without a length check.
void InteractiveFillingFrame::Crossing::SetPreviewLetters(const char* entry) {
    const auto& cells = light->Cells();
    const char* r =
        entry ? letterTable.data() + static_cast<std::size_t>(static_cast<unsigned char>(entry[position])) * width_
              : nullptr;
    std::size_t k = 0;
    for (std::size_t n = 0; n < cells.size() && n < savedPreview.size(); ++n) {
        Cell* cell = cells[n];
        if (r == nullptr) {
            cell->SetPreviewLetter(savedPreview[n]);
            continue;
        }
        for (char c : cell->GetLetters().value_or(".")) {
            if (c == '.') {
                // Where the words disagree, or there are none, the saved letter is shown again, so
                // nothing is left over from the row shown before.
                const char shown = k < width_ ? r[k] : 0;
                cell->SetPreviewLetter(shown != '.' && shown != 0 ? shown : savedPreview[n]);
            }
            // Counts given letters as well as unknown ones, which keeps k in step with the letter
            // table.
            ++k;
        }
    }
}

// Builds neither rows nor crossings; that waits for Update. The lists and lights are held as plain
// pointers and are not deleted here.
InteractiveFillingFrame::InteractiveFillingFrame(int fill, KillList* kills, KillList* inUse, int duplicates,
                                                 Light* frameLight, Light* next)
    : fillIndex(fill),
      killList(kills),
      wordsInUse(inUse),
      light(frameLight),
      nextLight(next),
      duplicatesAllowed(duplicates) {}

InteractiveFillingFrame::~InteractiveFillingFrame() = default;

void InteractiveFillingFrame::RestorePreviews() {
    for (auto k = crossings.rbegin(); k != crossings.rend(); ++k) (*k)->SetPreviewLetters(nullptr);
}

void InteractiveFillingFrame::Update(int applyFilters) {
    std::string answer;
    std::string entry;
    // The selection is remembered by its texts, because a rebuild resets currentRow and a sort
    // moves rows to other indexes.
    if (currentRow >= 0 && static_cast<std::size_t>(currentRow) < rows.size()) {
        answer = rows[static_cast<std::size_t>(currentRow)]->answer;
        entry = rows[static_cast<std::size_t>(currentRow)]->entry;
    }
    // Has to come before the rebuild: new crossings read and save the cells' preview letters, and
    // would otherwise take those shown for a candidate as the original ones.
    RestorePreviews();
    // A set, not a list: a long light's rows run to tens of thousands, and each is looked up once.
    std::unordered_set<std::string> listed;
    KZDictionaryList* list = light->Dictionaries();
    for (int d = 0; list != nullptr && d < list->Count(); ++d)
        if (!Rebuild(d, listed)) break;
    // Without this step a rebuilt list stays in dictionary order and visibleRows stays 0.
    if (applyFilters == 1) ApplyFilters();
    if (!answer.empty() && !entry.empty())
        for (std::size_t k = 0; k < rows.size(); ++k)
            if (rows[k]->answer == answer && rows[k]->entry == entry) {
                currentRow = static_cast<int>(k);
                break;
            }
    // Cleared after the loop, so later updates rescore against the same crossings until the flag
    // is set again.
    crossingsPending = 0;
}

// One dictionary's part of a rebuild; false when the letters are unchanged and the rows stay.
bool InteractiveFillingFrame::Rebuild(int d, std::unordered_set<std::string>& listed) {
    std::vector<OpenCell> open;
    // Done for dictionary 0 alone, as each Crossing goes through all of its own light's
    // dictionaries; repeating it would add every crossing twice.
    const bool building = d == 0 && crossingsPending;
    const std::vector<unsigned char> codes = ReadLetters(*light, d, false, building ? &open : nullptr);
    for (const OpenCell& cell : open)
        crossings.push_back(std::make_unique<Crossing>(killList, wordsInUse, duplicatesAllowed != 0, cell.other,
                                                       cell.position, cell.crossingPosition));
    // A dictionary that cannot spell the light's letters adds no rows, but returning true lets the
    // following ones be tried.
    if (codes.size() >= kMaxBytes || std::find(codes.begin(), codes.end(), kNoLetter) != codes.end()) return true;
    if (d == 0) {
        const std::string spelled = Spell(*light->Dictionaries(), 0, codes.data(), codes.size());
        if (spelled == letters) return false;
        letters = spelled;
        rows.clear();
        currentRow = -1;
        visibleRows = 0;
    }
    const auto next =
        std::find_if(crossings.begin(), crossings.end(), [&](const auto& c) { return c->light == nextLight; });
    // Puts the crossing with nextLight first, so that Score names it when several are equally
    // weak. For later dictionaries it is already in front and the rotation changes nothing, which
    // keeps the indexes in earlier rows valid.
    if (nextLight != nullptr && next != crossings.end()) std::rotate(crossings.begin(), next, next + 1);
    AddRows(d, codes, listed);
    return true;
}

void InteractiveFillingFrame::AddRows(int d, const std::vector<unsigned char>& codes,
                                      std::unordered_set<std::string>& listed) {
    const KZDictionaryList& list = *light->Dictionaries();
    Gimmick gimmick(codes.data(), static_cast<int>(codes.size()), *light, d);
    std::vector<unsigned char> entry(codes.size() + 1, kNoLetter);
    const bool merging = list.Count() > 1;
    ForEachWord(*light, d, killList, wordsInUse,
                [&](const unsigned char* w, int length, InputEngine& engine, bool killed, bool inUse) {
                    for (int r = gimmick.Match(w, length, entry.data()); r == Gimmick::kFits;
                         r = gimmick.NextEntry(entry.data())) {
                        auto row = std::make_unique<Row>();
                        row->entry = Spell(list, d, entry.data(), codes.size());
                        if (merging) {
                            // With several dictionaries the first one to give an entry keeps it,
                            // and the same entry from a later word is dropped. The continue still
                            // moves on to the word's next entry.
                            if (!listed.insert(row->entry).second) continue;
                        }
                        // Killed takes precedence over duplicate. The status must be set before
                        // Score, which turns a plain candidate into a dead end but leaves the
                        // other two alone.
                        row->status = killed ? kRowKilled : inUse ? kRowDuplicate : kRowCandidate;
                        row->answer = engine.RawText();
                        const char* annotation = engine.Annotation();
                        if (annotation != nullptr) {
                            while (*annotation == ' ') ++annotation;
                            row->annotation = annotation;
                        }
                        row->dictionary = d;
                        Score(*row);
                        rows.push_back(std::move(row));
                    }
                });
}

// Fillability is the geometric mean of the counts at the weakest level; crossings at better levels
// are ignored. Counts 4 and 9, both at level 0, give the square root of 36, which is 6. A third
// crossing with count 5 at level 1 restarts the product, and the result is 5 at level 1.
void InteractiveFillingFrame::Score(Row& row) const {
    double product = 1.0;
    int n = 0;
    for (std::size_t k = 0; k < crossings.size(); ++k) {
        const Crossing& crossing = *crossings[k];
        const auto c = static_cast<unsigned char>(row.entry.at(static_cast<std::size_t>(crossing.position)));
        const int cnt = crossing.count[c];
        const int lvl = crossing.level[c];
        if (lvl > row.weakestLevel) {
            product = cnt;
            n = 1;
        } else if (lvl == row.weakestLevel) {
            product *= cnt;
            ++n;
        }
        // Must follow the product step, which still needs the previous weakest level. The strict
        // comparison keeps the earlier crossing on a tie.
        if (lvl > row.weakestLevel || (lvl == row.weakestLevel && cnt < row.weakestCount)) {
            row.weakestCrossing = static_cast<int>(k);
            row.weakestLevel = lvl;
            row.weakestCount = cnt;
        }
    }
    if (row.weakestCount > 0) {
        if (n > 1)
            row.fillability = std::pow(product, 1.0 / n);
        else if (n == 1)
            row.fillability = product;
    } else if (row.status == kRowCandidate) {
        row.status = kRowDeadEnd;
    }
}

// Preview shows a row or a given word along with its effect on the crossings, Commit stores the
// final answer, and the remaining action empties the slot and restores the previews.
void InteractiveFillingFrame::SetWord(int index, const char* word, WordAction action) {
    const bool valid = index >= 0 && static_cast<std::size_t>(index) < rows.size();
    if (action == WordAction::Preview) {
        if (word == nullptr && !valid) return;
        // A given word wins over the index. It must cover the position of every crossing, as
        // SetPreviewLetters looks its letters up there.
        const std::string text = word ? std::string(word) : rows[static_cast<std::size_t>(index)]->entry;
        light->SetFill(fillIndex, text, text, text, -1);
        for (const auto& crossing : crossings) crossing->SetPreviewLetters(text.c_str());
    } else if (action == WordAction::Commit) {
        // A word that is not in the list gets a row of its own at the end. Level -1 and the
        // largest fillability place it ahead of the scored rows in an ascending sort by
        // fillability.
        if (index < 0 && word != nullptr) {
            auto row = std::make_unique<Row>();
            row->answer = word;
            row->entry = light->AnswerToText(word).substr(0, Light::MaxLetters);
            row->weakestLevel = -1;
            row->fillability = DBL_MAX;
            rows.push_back(std::move(row));
            index = static_cast<int>(rows.size()) - 1;
        } else if (!valid) {
            return;
        }
        const Row& row = *rows[static_cast<std::size_t>(index)];
        light->SetFill(fillIndex, row.answer, row.annotation, row.entry, row.dictionary);
    } else {
        light->SetFill(fillIndex, std::nullopt, std::nullopt, std::nullopt, -1);
        for (const auto& crossing : crossings) crossing->SetPreviewLetters(nullptr);
    }
    // Set for all three actions, so a preview or clear with a negative index leaves no row
    // selected and MarkDeadEnd then does nothing.
    currentRow = index;
}

// Marks the selected row and the rows with the same letters at all crossings, since those would
// leave the crossing lights in the same state. With crossings at the first and third letters,
// trying CAT also marks COT and CUT.
void InteractiveFillingFrame::MarkDeadEnd(bool tried) {
    if (currentRow < 0 || static_cast<std::size_t>(currentRow) >= rows.size()) return;
    Row& current = *rows[static_cast<std::size_t>(currentRow)];
    int s = tried ? kRowWordTried : kRowDeadEnd;
    // A status can rise but not fall, so a killed row stays killed. This relies on the numeric
    // order of the kRow constants.
    current.status = std::max(current.status, s);
    // Without crossings the test below would hold for every row and mark the whole list.
    if (crossings.empty()) return;
    // The other rows' words were not tried themselves, only their crossing letters, so they get
    // the lesser mark. A dead end applies to them in full.
    if (s == kRowWordTried) s = kRowCrossingsTried;
    const std::string key = current.entry;
    for (const auto& row : rows) {
        const bool same = std::all_of(crossings.begin(), crossings.end(), [&](const auto& c) {
            const auto p = static_cast<std::size_t>(c->position);
            return p < row->entry.size() && p < key.size() && row->entry[p] == key[p];
        });
        if (same) row->status = std::max(row->status, s);
    }
}

void InteractiveFillingFrame::ApplyFilters() {
    const InteractiveFillingOptions& options = InteractiveFillingOptions::Current();
    int hidden = 0;
    for (const auto& row : rows) {
        // Duplicates are hidden only when they are also not allowed; if they are, the option has
        // no effect.
        row->hidden = (!options.ShowDeadEnd && row->status == kRowDeadEnd) ||
                      (!options.ShowKilled && row->status == kRowKilled) ||
                      (!options.ShowDuplicate && !duplicatesAllowed && row->status == kRowDuplicate);
        hidden += row->hidden;
    }
    // Hidden rows sort last, so the visible ones fill indexes 0 to visibleRows - 1. currentRow is
    // not adjusted here; Update looks the selected row up again afterwards.
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return CompareRows(*a, *b); });
    visibleRows = static_cast<int>(rows.size()) - hidden;
}

namespace {
// -1 when a goes first, 1 when b does, 0 on a tie.
template <typename T>
int Order(const T& a, const T& b) {
    return a < b ? -1 : b < a ? 1 : 0;
}

int CompareKind(const InteractiveFillingFrame::Row& a, const InteractiveFillingFrame::Row& b, int kind) {
    switch (kind) {
        case kColumnDictionary:
            return Order(a.dictionary, b.dictionary);
        case kColumnFillability: {
            const int level = Order(a.weakestLevel, b.weakestLevel);
            // The arguments are swapped so that higher fillability comes first within a level. A
            // row at level 0 with 3 goes before one at level 1 with 50.
            return level != 0 ? level : Order(b.fillability, a.fillability);
        }
        case kColumnAnnotation:
            return Order(a.annotation, b.annotation);
        case kColumnStatus:
            return Order(a.status, b.status);
        case kColumnWeakest: {
            const int level = Order(a.weakestLevel, b.weakestLevel);
            return level != 0 ? level : Order(b.weakestCount, a.weakestCount);
        }
        case kColumnLight: {
            const int entry = Order(a.entry, b.entry);
            return entry != 0 ? entry : Order(a.annotation, b.annotation);
        }
        default:
            // An unknown kind counts as a tie and leaves the decision to the next column.
            return 0;
    }
}
}  // namespace

bool InteractiveFillingFrame::CompareRows(const Row& a, const Row& b) {
    if (a.hidden != b.hidden) return !a.hidden;
    const auto& columns = InteractiveFillingOptions::Current().columns;
    // Starts at 1, so columns[0] takes no part in the order. The first column that tells the two
    // rows apart decides.
    for (std::size_t k = 1; k < columns.size(); ++k) {
        const int order = CompareKind(a, b, columns[k].kind);
        // Descending turns round the whole comparison of the column, including the level part of
        // fillability and weakest, but does not affect the hidden rows.
        if (order != 0) return columns[k].descending ? order > 0 : order < 0;
    }
    // Rows with equal answers compare as equivalent, so the stable sort keeps them in the order
    // they had.
    return a.answer < b.answer;
}
