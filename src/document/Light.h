#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "dictionary/KZDictionaryList.h"
#include "document/Cell.h"
#include "document/Extent.h"
#include "document/Instance.h"
#include "document/MaybeText.h"
#include "persist/SettingValues.h"
#include "richtext/Outputter.h"

class Grid;
class KillList;
class KZDatabaseList;

// One across or down entry of the crossword over a straight run of cells. The grid owns
// its lights; a light attaches itself to its cells and detaches when it goes.
class Light {
public:
    // One stored alternative fill; a slot is in use while its answer is present.
    struct FillAnswer {
        MaybeText answer;
        MaybeText annotation;
        MaybeText text;
        int dictionary = -1;
    };
    static constexpr int FillSlots = 10;
    // Where CellLetters reads from: the grid text, the shown stored fill, the newest one.
    enum LetterSource { OwnText = 0, ShownFill = 1, LastFill = 2 };
    // Texts built from cell letters stop here.
    static constexpr std::size_t MaxLetters = 1000;

    Light(Grid& grid, std::vector<Cell*> cells, int dx, int dy);
    ~Light();
    Light(const Light&) = delete;
    Light& operator=(const Light&) = delete;

    Grid& Owner() const { return *grid_; }
    void SetCells(std::vector<Cell*> cells, int dx, int dy);
    bool RemoveCell(Cell* cell);
    bool Crosses(const Light& other) const;
    ::Extent Extent() const;
    const std::vector<Cell*>& Cells() const { return cells_; }
    int CellCount() const { return static_cast<int>(cells_.size()); }
    int Dx() const { return dx_; }
    int Dy() const { return dy_; }
    bool IsAcross() const { return dy_ == 0; }

    int LetterCount() const;
    int LetterOffset(int start, const Cell* cell) const;
    Cell* CellAtOffset(int offset, int* inner) const;
    int TextLength() const;

    void SetNumberText(int index, const MaybeText& text) { numbers_.at(index) = text; }
    const MaybeText& GetNumberText(int index) const { return numbers_.at(index); }
    Cell* NumberCell() const;
    std::string NumberText(bool forClue, bool* conflict) const;
    std::string Label(bool withEnumeration);
    std::string EnumerationText();

    void SetComment(const MaybeText& text);
    const MaybeText& Comment() const { return comment_; }
    void SetEnumeration(const MaybeText& text) { enumeration_ = text; }
    const MaybeText& Enumeration() const { return enumeration_; }
    void SetPattern(const MaybeText& text) { pattern_ = text; }
    const MaybeText& Pattern() const { return pattern_; }
    void SetClue(const MaybeText& text, bool append) { AppendOrSet(clue_, text, append); }
    const MaybeText& Clue() const { return clue_; }
    void SetExplanation(const MaybeText& text, bool append) { AppendOrSet(explanation_, text, append); }
    const MaybeText& Explanation() const { return explanation_; }
    // The clue or explanation converted for output (empty when there is none); a text that is
    // not RTF, or mode 0, comes back unchanged.
    std::string FormattedClue(OutputMode mode, int adopt, RTFMergeContext* context) const;
    std::string FormattedExplanation(OutputMode mode, int adopt, RTFMergeContext* context) const;
    // The enumeration as ipuz files write it: word lengths with the separators between them, a
    // separator ipuz would read as part of the enumeration behind a backquote.
    std::string IpuzEnumeration();
    void SetIpuzEnumeration(const std::string& text);
    // An answer in an AnswerStyle, at most size - 1 characters: 2 complete, 0 incomplete (an
    // unknown letter, or fewer letters than the light has). A plain text takes '\\' and '.'
    // as ordinary characters.
    int FormatAnswer(const std::string& text, std::string& out, std::size_t size, bool plain, int style) const;
    // The answer to show: 0 incomplete, 1 from the shown fill, 2 from the light's own answer or
    // letters.
    int AnswerText(std::string& out, std::size_t size, int style);
    // The enumeration as the "Enumeration Schema" renders it, and one line of a list made from a
    // schema; with records, the pieces they produce are appended (the line's own record, the last
    // at entry, is split around every field).
    std::string EnumerationField(OutputMode mode, int adopt, RTFMergeContext* context, InstanceList* records);
    std::string ClueLine(const std::string& schema, OutputMode mode, int adopt, RTFMergeContext* context,
                         InstanceList* records);

    void SetText(const MaybeText& text);
    const MaybeText& Text() const { return text_; }
    void SetAnswer(const MaybeText& text);
    const MaybeText& Answer(bool refresh);
    void SetAnswerText(const MaybeText& answer);
    void DeriveText(const MaybeText& answer, int renewal);
    void ReplaceText(const MaybeText& text, int renewal);
    void SetTextDecoupled(bool decoupled);
    bool TextDecoupled() const { return textDecoupled_; }
    bool TextDirty() const { return textDirty_; }
    void SetTextDirty(bool dirty) { textDirty_ = dirty; }
    bool TextMatchesAnswer() const;
    std::string AnswerToText(const std::string& answer) const;
    void MarkDirty(int renewal);
    void Clear();
    // Whether a changed setting drops the light's fills and the answer they gave it (an edit) or
    // leaves them (a document being read, or a step inside another change).
    enum class SettingChange { Load, Edit };
    void SettingsChanged(SettingChange change);

    std::string Letters() const;
    MaybeText CellLetters(const Cell* cell, LetterSource source) const;
    bool IsComplete() const;
    void SetCellLetters(const Cell* cell, const std::string& letters, int renewal);
    void InsertText(int offset, bool insert, const std::string& typed, int renewal);
    void TypeCharacter(int offset, bool insert, char character);
    void ClearCellLetters();
    int Status() const;
    char MapLetterCode(char character) const;
    // The letters as codes of dictionary `index` ending in 255, 254 for an unknown letter:
    // 0 done, 1 a checked cell with more than one unknown letter, 2 a character the dictionary
    // does not know, 3 more letters than the buffer holds.
    int EncodeLetters(int index, unsigned char* buffer, int size) const;
    int CheckLetters(std::string& message) const;
    // Why no word fits the light with its crossings: 1 when one fits, else 0 with short reasons
    // appended to the explanation and, when asked, the explanation tree (letters that cause the
    // failure underlined as RTF groups). level: 0 no word fits at all, 1 every word fails at a
    // crossing, 2 some word only fails further on; count: the words that fit the light alone;
    // wordsGivenUp (when given) grows by the words whose test ran out of its step budget.
    int ExplainNoFillText(KillList* killList, std::string& explanation, std::string* tree, int maximumDepth, int* level,
                          int* count, long* wordsGivenUp = nullptr);
    // The commonality of the current letters in the first dictionary that scores them, or
    // NoWordScore; *index receives that dictionary.
    std::int32_t LookupWord(int* index) const;
    static constexpr std::int32_t NoWordScore = -2147483647;
    // The most letters that are encoded for the dictionaries.
    static constexpr int MaxCodedLetters = 50;

    void SetFill(int n, const MaybeText& answer, const MaybeText& annotation, const MaybeText& text, int dictionary);
    // The parts of a stored fill, in the order a document lists them: the answer starts the fill
    // afresh, the annotation and the text then join it.
    enum class FillField { Answer, Annotation, Text };
    void SetFillField(int n, FillField field, const MaybeText& text);
    void SetFillDictionary(int n, int index) { fills_.at(n).dictionary = index; }
    const MaybeText& FillAnswerText(int n) const { return fills_.at(n).answer; }
    const FillAnswer* StoredFill(int n) const;
    void ClearFills();
    std::string FillDictionaryName() const;
    std::string FillComment() const;
    // What FindNextFill stores in the shown slot: a word that keeps every crossing fill's letters,
    // nearest the grid's unch commonality, or the next word of the dictionaries. 1 when stored.
    enum class FillChoice { NearestUnchCommonality, NextWord };
    int FindNextFill(KillList* killList, FillChoice choice);
    // The clue comes from the light's clue databases: with given, one whose text is not in it where
    // the answer has such a clue, and the clue taken is added to it.
    void CommitFill(int n, int renewal, KZDatabaseList& databases, std::set<std::string>* given = nullptr);

    void SetHighlightColour(const Colour* colour);
    void SetBackgroundColour(const Colour* colour);
    void SetTextFont(const FontRecord* font);
    const std::optional<Colour>& HighlightColour() const { return highlight_; }
    const std::optional<Colour>& BackgroundColour() const { return background_; }
    const std::optional<FontRecord>& TextFont() const { return font_; }

    // The light's own ";"-separated dictionary list, or none to use the grid's list for its
    // direction; false when the new list holds a dictionary that cannot be read.
    bool SetDictionary(const MaybeText& spec, SettingChange change);
    const MaybeText& DictionaryText() const { return dictionarySpec_; }
    const std::string* FirstInvalidDictionary() const;
    KZDictionaryList* Dictionaries() const;

    // Gimmick: the light's own, else the grid's for its direction.
    void SetGimmick(int type, SettingChange change);
    void SetGimmickLetters(int index, const MaybeText& text, SettingChange change);
    void SetOwnGimmick(bool on, SettingChange change);
    bool HasOwnGimmick() const { return ownGimmick_; }
    int OwnGimmickType() const { return gimmickType_; }
    const MaybeText& OwnGimmickLetters(int index) const { return gimmickLetters_.at(index); }
    int Gimmick(std::string* letters) const;
    bool GimmickDecouplesText() const;
    void AnswerLengthRange(int* shortest, int* longest) const;
    int CompareGimmick(const Light& other) const;
    std::string GimmickCode() const;

    bool HasRestriction() const;
    // The flag it reports, the word search's own, tells whether punctuation the restriction does not
    // name is ignored: every reader compiles the restriction with it, so the filler, the failed-fill
    // explanation, interactive filling and the fill answers agree with the word search on the words
    // that fit. The letter variables follow the program-wide rule, as in the word search.
    std::string RestrictionText(bool* ignoreUnusedPunctuation) const;
    int CompareRestriction(const Light& other) const;

    bool UnchStatus(bool* runTooLong, int* state, int* unchCount, int* length) const;

private:
    struct FillSearch;
    bool FindAnswerWord(KZDictionaryList& list, int i, const std::vector<unsigned char>& codes);
    bool FillPatterns(int i, std::vector<unsigned char>& own, std::vector<unsigned char>& extended) const;
    bool SearchFillDictionary(FillSearch& search, int i, const std::vector<unsigned char>& pattern);
    void ClearDisagreeingCrossings();
    static void AppendOrSet(MaybeText& field, const MaybeText& text, bool append);
    std::string FieldValue(int item, OutputMode mode, int adopt, RTFMergeContext* context, InstanceList* records);
    void AttachToCells();

    Grid* grid_;
    std::vector<Cell*> cells_;
    std::array<FillAnswer, FillSlots> fills_;
    bool ownGimmick_ = false;
    int gimmickType_ = 0;
    std::array<MaybeText, 2> gimmickLetters_;
    bool textDirty_ = true;
    MaybeText answer_;
    bool textDecoupled_ = false;
    MaybeText text_;
    std::array<MaybeText, 2> numbers_;
    MaybeText comment_;
    MaybeText enumeration_;
    MaybeText clue_ = std::string();
    MaybeText explanation_ = std::string();
    MaybeText pattern_;
    std::optional<Colour> background_;
    std::optional<Colour> highlight_;
    std::optional<FontRecord> font_;
    MaybeText dictionarySpec_;
    KZDictionaryList::Handle dictionaries_;
    int dx_;
    int dy_;
};
