/*
 * Keeps a light's letters, answer and stored fills consistent with each other and with the cells
 * it shares with crossing lights. Typed letters go from TypeCharacter or SetCellLetters through
 * InsertText to ReplaceText, which stores the text, drops the answer made stale by it and empties
 * the fills. While text and answer are coupled, textDirty_ records that a change has made them
 * stale, and MarkDirty can also set it on crossing lights. Cells know their lights by position, so
 * offsets into the text are found by summing the cells' text lengths, which need not be one. A '.'
 * stands for an unknown letter throughout, and a text may be shorter than the light.
 */
#include "document/Light.h"

#include <algorithm>
#include <cstdio>

#include "document/Gimmick.h"
#include "document/Grid.h"

// A light on its own terms: its cells and where its letters fall in them, its number, texts and
// stored fills, the letters typed into it, and the properties it may hold apart from the grid's
// (colours, font, gimmick, restriction). What needs a dictionary lives in LightDictionary.cpp and
// LightFill.cpp.

namespace {
// Stored texts lose their trailing dots, so this restores them before letters are indexed by
// position: "AB" with count 4 gives "AB..". A longer text is returned uncut.
std::string PaddedLetters(const MaybeText& letters, int count) {
    std::string result = letters.value_or("");
    if (static_cast<int>(result.size()) < count) result.append(count - result.size(), '.');
    return result;
}
}  // namespace

Light::Light(Grid& grid, std::vector<Cell*> cells, int dx, int dy)
    : grid_(&grid), cells_(std::move(cells)), dx_(dx), dy_(dy) {
    AttachToCells();
}

// The cells hold a pointer to this light, so they must outlive it and be told before it goes.
Light::~Light() {
    for (Cell* cell : cells_) cell->DetachLight(this);
}

// The index handed to each cell is the light's own position for it, so it must be renewed whenever
// cells_ shifts.
void Light::AttachToCells() {
    for (std::size_t i = 0; i < cells_.size(); ++i) cells_[i]->AttachLight(this, static_cast<int>(i));
}

void Light::SetCells(std::vector<Cell*> cells, int dx, int dy) {
    cells_ = std::move(cells);
    dx_ = dx;
    dy_ = dy;
    AttachToCells();
}

// Returns whether fewer than two cells remain, also when the cell was not in the light at all.
bool Light::RemoveCell(Cell* cell) {
    const auto found = std::find(cells_.begin(), cells_.end(), cell);
    if (found == cells_.end()) return cells_.size() < 2;
    cell->DetachLight(this);
    const auto position = found - cells_.begin();
    cells_.erase(found);
    // Cells after the gap move down one place and are attached again with their new index: with
    // the second of four cells removed, the old indexes 2 and 3 become 1 and 2.
    for (auto i = position; i < static_cast<long>(cells_.size()); ++i) {
        cells_[i]->DetachLight(this);
        cells_[i]->AttachLight(this, static_cast<int>(i));
    }
    MarkDirty(RenewBoth);
    return cells_.size() < 2;
}

bool Light::Crosses(const Light& other) const {
    return std::any_of(cells_.begin(), cells_.end(), [&](const Cell* cell) { return cell->IndexIn(&other) >= 0; });
}

Extent Light::Extent() const {
    // A light without cells still reports its direction, with zero coordinates.
    if (cells_.empty()) return {0, 0, 0, 0, dx_, dy_};
    const Cell* first = cells_.front();
    const Cell* last = cells_.back();
    return {first->Column(), first->Row(), last->Column(), last->Row(), dx_, dy_};
}

int Light::LetterCount() const {
    int count = 0;
    for (const Cell* cell : cells_) count += cell->GetTextLength();
    return count;
}

// Adds to start the text lengths of the cells before the given one. For a cell that is not in the
// light the loop runs to the end, giving start plus the whole letter count.
int Light::LetterOffset(int start, const Cell* cell) const {
    for (const Cell* c : cells_) {
        if (c == cell) break;
        start += c->GetTextLength();
    }
    return start;
}

// The reverse of LetterOffset: for cells holding 1, 2 and 1 letters, offset 2 gives the second
// cell with inner 1.
Cell* Light::CellAtOffset(int offset, int* inner) const {
    *inner = 0;
    if (offset < 0 || cells_.empty()) return nullptr;
    for (Cell* cell : cells_) {
        const int length = cell->GetTextLength();
        if (offset < length) {
            *inner = offset;
            return cell;
        }
        offset -= length;
    }
    // What remains is 0 only when the offset lies just past the last letter. That place belongs to
    // the last cell, with inner equal to its length; offsets further on give null.
    if (offset == 0) {
        *inner = cells_.back()->GetTextLength();
        return cells_.back();
    }
    return nullptr;
}

// Gives the full letter count once the text reaches into the last cell, otherwise the offset where
// that cell starts: with five one-letter cells, 5 or 4. The light must have at least one cell.
int Light::TextLength() const {
    const int lastStart = LetterOffset(0, cells_.back());
    const int textLength = text_ ? static_cast<int>(text_->size()) : 0;
    return textLength > lastStart ? LetterCount() : lastStart;
}

// In a light running left or up, the first cell is not the top left one, so the grid setting may
// move the number to the last cell. The light must not be empty.
Cell* Light::NumberCell() const {
    const bool backwards = dx_ < 0 || dy_ < 0;
    if (backwards && grid_->SettingValue(GridSetting::NumbersTopLeft) == 1) return cells_.back();
    return cells_.front();
}

// A clue number set on the light wins over the cell's computed one, and no conflict is then
// reported. The conflict pointer may be null.
std::string Light::NumberText(bool forClue, bool* conflict) const {
    if (conflict) *conflict = false;
    if (forClue && numbers_[1]) return *numbers_[1];
    const Cell* cell = NumberCell();
    if (conflict) *conflict = cell->NumberConflict();
    return cell->GetComputedNumber().value_or("");
}

// An explicit enumeration is returned as it is, even when empty. Otherwise one is formatted from
// the answer, and asking for that with a refresh is why this method is not const.
std::string Light::EnumerationText() {
    if (enumeration_) return *enumeration_;
    const MaybeText& answer = Answer(true);
    return grid_->FormatEnumeration(answer, Dictionaries(), CellCount());
}

std::string Light::Label(bool withEnumeration) {
    const std::string number = NumberText(false, nullptr);
    // Without a number the light is identified by its place in the grid.
    if (number.empty()) return FormatExtent(Extent(), withEnumeration);
    std::string label = number + AxisLetters()[IsAcross() ? 0 : 1];
    if (withEnumeration) {
        std::string enumeration = EnumerationText();
        if (enumeration.empty()) enumeration = std::to_string(CellCount());
        label += " (" + enumeration + ")";
    }
    return label;
}

void Light::SetComment(const MaybeText& text) { comment_ = (text && !text->empty()) ? text : std::nullopt; }

// When appending, an absent text leaves the field alone, and the first piece gets no line break
// before it. When not appending, an absent text clears the field.
void Light::AppendOrSet(MaybeText& field, const MaybeText& text, bool append) {
    if (append) {
        if (!text) return;
        // Grown in place: a file of many continuation lines reads in time linear in its size.
        if (field && !field->empty())
            field->append("\r\n").append(*text);
        else
            field = *text;
        return;
    }
    field = text;
}

// Trailing blanks and dots carry no letters and are cut, while inner ones keep their place: "A.B.
// ." becomes "A.B". A text of nothing else is stored as none, so readers must expect fewer letters
// than the light has.
void Light::SetText(const MaybeText& text) {
    if (!text) {
        text_.reset();
        return;
    }
    std::string trimmed = *text;
    while (!trimmed.empty() && (trimmed.back() == ' ' || trimmed.back() == '.')) trimmed.pop_back();
    text_ = trimmed.empty() ? MaybeText() : MaybeText(trimmed);
}

void Light::SetAnswer(const MaybeText& text) {
    answer_ = (text && !text->empty()) ? text : std::nullopt;
    // An answer that is set counts as current, so a caller that wants the light renewed must mark
    // it dirty afterwards.
    textDirty_ = false;
}

// A decoupled light only records the answer and leaves its grid letters alone; a coupled one
// derives its letters from it.
void Light::SetAnswerText(const MaybeText& answer) {
    if (textDecoupled_)
        SetAnswer(answer);
    else
        DeriveText(answer, RenewCrossing);
}

void Light::ReplaceText(const MaybeText& text, int renewal) {
    SetText(text);
    if (!textDecoupled_) {
        // The old answer no longer belongs to the new letters. MarkDirty has to follow, since
        // SetAnswer resets the dirty flag. A decoupled light keeps its answer.
        SetAnswer(std::nullopt);
        MarkDirty(renewal);
    }
    ClearFills();
}

void Light::SetTextDecoupled(bool decoupled) {
    if (decoupled == textDecoupled_) return;
    textDecoupled_ = decoupled;
    if (decoupled) return;
    // On coupling again, a present answer decides the letters. It is passed as a copy so that the
    // argument does not refer to the member itself. Without an answer, the light is only marked
    // for renewal.
    if (answer_)
        DeriveText(MaybeText(*answer_), RenewCrossing);
    else
        MarkDirty(RenewOwn);
}

bool Light::TextMatchesAnswer() const {
    if (!answer_) return false;
    return AnswerToText(*answer_) == text_.value_or("");
}

// The renewal value is a set of bits, so the light itself and its crossing lights can be marked in
// one call or separately.
void Light::MarkDirty(int renewal) {
    if (renewal & RenewOwn) textDirty_ = true;
    if (renewal & RenewCrossing)
        for (Cell* cell : cells_)
            if (Light* other = cell->GetOtherLight(this); other && other != this) other->textDirty_ = true;
}

// Cells, stored fills and the dirty flag stay as they are. Clue and explanation return to an empty
// string, not to none, as in a newly made light.
void Light::Clear() {
    ownGimmick_ = false;
    gimmickType_ = 0;
    gimmickLetters_ = {};
    textDecoupled_ = false;
    text_.reset();
    answer_.reset();
    numbers_ = {};
    comment_.reset();
    enumeration_.reset();
    pattern_.reset();
    font_.reset();
    background_.reset();
    highlight_.reset();
    dictionarySpec_.reset();
    dictionaries_.reset();
    clue_ = std::string();
    explanation_ = std::string();
}

void Light::SettingsChanged(SettingChange change) {
    // While a document is read, fills and answers loaded earlier must survive the settings that
    // follow them, so only an edit goes further.
    if (change != SettingChange::Edit) return;
    ClearFills();
    if (!textDecoupled_) {
        answer_.reset();
        textDirty_ = true;
    }
}

std::string Light::Letters() const {
    std::string letters;
    for (const Cell* cell : cells_) letters += cell->GetDisplayText();
    if (letters.size() > MaxLetters) letters.resize(MaxLetters);
    return letters;
}

// None means there is no such text or fill slot, or that the text ends before the cell.
MaybeText Light::CellLetters(const Cell* cell, LetterSource source) const {
    const MaybeText* from = &text_;
    if (source != OwnText) {
        const int slot = source == ShownFill ? grid_->CurrentFill() : grid_->FillCount() - 1;
        if (slot < 0 || slot >= FillSlots || !fills_[slot].answer) return std::nullopt;
        from = &fills_[slot].text;
    }
    if (!*from) return std::nullopt;
    const std::size_t offset = LetterOffset(0, cell);
    // This keeps substr within its range. With one-letter cells and the text "AB", the third cell
    // gives an empty string and the fourth none, so callers pad the result before indexing it.
    if ((*from)->size() < offset) return std::nullopt;
    return (*from)->substr(offset, cell->GetTextLength());
}

bool Light::IsComplete() const {
    const std::string letters = Letters();
    return static_cast<int>(letters.size()) >= LetterCount() && letters.find('.') == std::string::npos;
}

void Light::SetCellLetters(const Cell* cell, const std::string& letters, int renewal) {
    InsertText(LetterOffset(0, cell), false, letters, renewal);
}

// Rebuilds the text as the part before offset, the typed characters and the rest of the old text.
// Typing X at offset 2 of "ABCDE" gives "ABXDE" when overwriting and "ABXCDE" when inserting; at
// offset 4 of "AB" the gap is filled, giving "AB..X".
void Light::InsertText(int offset, bool insert, const std::string& typed, int renewal) {
    const std::string old = text_.value_or("");
    offset = std::clamp(offset, 0, static_cast<int>(MaxLetters));
    std::string text = PaddedLetters(MaybeText(old.substr(0, std::min<std::size_t>(offset, old.size()))), offset);
    // Index of the first old character to keep after the typed ones. Overwriting moves it along
    // with each character, and a backspace moves it back, so a letter typed and then deleted
    // uncovers the old one again.
    std::size_t rest = offset;
    for (char c : typed) {
        if (c == '\b') {
            if (text.empty()) continue;
            text.pop_back();
            if (!insert && rest > 0) --rest;
            continue;
        }
        text += c == ' ' ? '.' : c;
        if (!insert) ++rest;
    }
    if (rest < old.size()) text += old.substr(rest);
    if (text.size() > MaxLetters) text.resize(MaxLetters);
    ReplaceText(text, renewal);
}

// Carries the change into crossing lights, whose own texts hold the shared letters too. All cells
// are compared, not just the typed one, because an insertion shifts the letters of every later
// cell.
void Light::TypeCharacter(int offset, bool insert, char character) {
    const std::string before = text_.value_or("");
    InsertText(offset, insert, std::string(1, character), RenewCrossing);
    const std::string after = text_.value_or("");
    for (const Cell* cell : cells_) {
        Light* crossing = cell->GetOtherLight(this);
        if (crossing == nullptr || crossing == this) continue;
        const int count = cell->GetTextLength();
        const std::size_t start = LetterOffset(0, cell);
        std::string theirs = PaddedLetters(crossing->CellLetters(cell, OwnText), count);
        bool changed = false;
        for (int i = 0; i < count; ++i) {
            const char was = start + i < before.size() ? before[start + i] : '.';
            const char now = start + i < after.size() ? after[start + i] : '.';
            // A letter the crossing light does not know stays unknown; only known ones follow the
            // change, and a blank typed here erases them as well.
            if (was == now || theirs[i] == '.') continue;
            theirs[i] = now;
            changed = true;
        }
        // Renewing only the crossing light itself keeps the change from spreading to the lights
        // that cross it in turn.
        if (changed) crossing->SetCellLetters(cell, theirs, RenewOwn);
    }
}

void Light::ClearCellLetters() {
    // Taken before the loop, because entering letters changes the states it is judged by. When
    // stored fill letters are the highest state in the light, only those cells are emptied;
    // otherwise all are.
    const bool fromFill = Status() == LetterFromStoredFill;
    for (Cell* cell : cells_)
        if (!fromFill || cell->GetLetterState() == LetterFromStoredFill) cell->EnterLetter('.');
}

// The highest letter state among the cells, and at least 1.
int Light::Status() const {
    int status = 1;
    for (const Cell* cell : cells_) status = std::max(status, static_cast<int>(cell->GetLetterState()));
    return status;
}

void Light::SetFill(int n, const MaybeText& answer, const MaybeText& annotation, const MaybeText& text,
                    int dictionary) {
    // The answer must come first, because setting it resets the whole slot, including annotation,
    // text and dictionary index.
    SetFillField(n, FillField::Answer, answer);
    SetFillField(n, FillField::Annotation, annotation);
    SetFillField(n, FillField::Text, text);
    SetFillDictionary(n, dictionary);
}

void Light::SetFillField(int n, FillField field, const MaybeText& text) {
    FillAnswer& fill = fills_.at(n);
    switch (field) {
        case FillField::Answer:
            fill = FillAnswer{};
            fill.answer = text;
            break;
        case FillField::Annotation:
            fill.annotation = text;
            break;
        case FillField::Text:
            fill.text = text;
            break;
    }
}

const Light::FillAnswer* Light::StoredFill(int n) const {
    const FillAnswer& fill = fills_.at(n);
    return fill.answer ? &fill : nullptr;
}

void Light::ClearFills() { fills_.fill(FillAnswer{}); }

std::string Light::FillDictionaryName() const {
    const int slot = grid_->CurrentFill();
    if (slot < 0 || slot >= FillSlots || !fills_[slot].answer) return "";
    const int index = fills_[slot].dictionary;
    const KZDictionaryList* list = Dictionaries();
    if (list == nullptr || index < 0 || index >= list->Count()) return "";
    return list->Title(index);
}

// Joins dictionary name and annotation with " - ", and gives the one alone when the other is
// empty.
std::string Light::FillComment() const {
    const std::string name = FillDictionaryName();
    const int slot = grid_->CurrentFill();
    std::string annotation;
    if (slot >= 0 && slot < FillSlots && fills_[slot].annotation) annotation = *fills_[slot].annotation;
    if (name.empty()) return annotation;
    if (annotation.empty()) return name;
    return name + " - " + annotation;
}

void Light::SetHighlightColour(const Colour* colour) {
    if (colour)
        highlight_ = *colour;
    else
        highlight_.reset();
}

void Light::SetBackgroundColour(const Colour* colour) {
    if (colour)
        background_ = *colour;
    else
        background_.reset();
}

void Light::SetTextFont(const FontRecord* font) {
    if (font)
        font_ = *font;
    else
        font_.reset();
}

// An unch is a cell that belongs to this light only. With unches at positions 1, 2, 3 and 5 of
// seven cells, the count is 4 and the longest run 3, which is too long if the limit is 2. The
// state is 0 for too few, 1 for within the limits and 2 for too many.
bool Light::UnchStatus(bool* runTooLong, int* state, int* unchCount, int* length) const {
    int maxRun = 99;
    int minimum = 0;
    int maximum = CellCount();
    grid_->UnchLimits(CellCount(), &maxRun, &minimum, &maximum);
    int unches = 0;
    int longest = 0;
    for (std::size_t i = 0; i < cells_.size(); ++i) {
        if (cells_[i]->LightCount() != 1) continue;
        ++unches;
        int run = 0;
        for (std::size_t j = i; j < cells_.size() && cells_[j]->LightCount() <= 1; ++j) ++run;
        longest = std::max(longest, run);
    }
    *unchCount = unches;
    *state = unches < minimum ? 0 : unches > maximum ? 2 : 1;
    *length = CellCount();
    *runTooLong = longest > maxRun;
    return *runTooLong;
}

// Makes the gimmick the light's own. Letters already present survive a change of type, except that
// type none removes them.
void Light::SetGimmick(int type, SettingChange change) {
    ownGimmick_ = true;
    gimmickType_ = type;
    for (MaybeText& letters : gimmickLetters_) {
        if (type == kGimmickNone)
            letters.reset();
        else if (!letters)
            letters = std::string();
    }
    SettingsChanged(change);
}

void Light::SetGimmickLetters(int index, const MaybeText& text, SettingChange change) {
    // Letters need an own gimmick to belong to, so the grid's type is taken over first. That step
    // counts as a load; the call at the end applies the caller's kind of change once.
    if (!ownGimmick_) {
        std::string unused;
        SetGimmick(grid_->LightGimmick(*this, &unused), SettingChange::Load);
    }
    gimmickLetters_.at(index) = text;
    SettingsChanged(change);
}

// Switching on starts from the grid's gimmick and letters, so the light behaves as before until it
// is edited. For a misprint the two letters go into separate slots, and a '.' leaves its slot
// empty.
void Light::SetOwnGimmick(bool on, SettingChange change) {
    if (on == ownGimmick_) return;
    if (on) {
        std::string letters;
        const int type = grid_->LightGimmick(*this, &letters);
        SetGimmick(type, SettingChange::Load);
        if (type == kGimmickMisprint) {
            for (std::size_t i = 0; i < 2 && i < letters.size(); ++i)
                if (letters[i] != '.') gimmickLetters_[i] = std::string(1, letters[i]);
        } else if (type != kGimmickNone) {
            gimmickLetters_[0] = letters;
        }
    } else {
        SetGimmick(kGimmickNone, SettingChange::Load);
        // Must follow SetGimmick, which turns the flag on.
        ownGimmick_ = false;
    }
    SettingsChanged(change);
}

int Light::Gimmick(std::string* letters) const {
    std::string own;
    if (!ownGimmick_) return grid_->LightGimmick(*this, letters ? letters : &own);
    if (letters == nullptr) return gimmickType_;
    if (gimmickType_ == 2) {
        const auto firstOf = [](const MaybeText& text) { return text && !text->empty() ? (*text)[0] : '.'; };
        *letters = {firstOf(gimmickLetters_[0]), firstOf(gimmickLetters_[1])};
    } else {
        *letters = gimmickLetters_[0].value_or("");
    }
    return gimmickType_;
}

// With several latent letters, every latent type but kGimmickLatentLast decouples; with one or
// none, it depends on the all-occurrences bit being clear.
bool Light::GimmickDecouplesText() const {
    std::string letters;
    const int type = Gimmick(&letters);
    if (type == kGimmickMisprint) return true;
    if (!IsLatentLetters(type)) return false;
    if (letters.size() > 1) return type != kGimmickLatentLast;
    return ((type - kGimmickLatentFirst) & kLatentAllOccurrences) == 0;
}

// For seven letters in the grid and one latent letter the answer has exactly 8 letters, or 8 to 11
// when the type covers all occurrences.
void Light::AnswerLengthRange(int* shortest, int* longest) const {
    *shortest = *longest = LetterCount();
    std::string letters;
    const int type = Gimmick(&letters);
    if (!IsLatentLetters(type)) return;
    const int n = static_cast<int>(letters.size());
    *shortest += n;
    *longest += ((type - kGimmickLatentFirst) & kLatentAllOccurrences) != 0 ? 4 * n : n;
}

// Orders by type first and then by letters, using the grid's gimmick where a light has none of its
// own.
int Light::CompareGimmick(const Light& other) const {
    std::string mine;
    std::string theirs;
    const int a = Gimmick(&mine);
    const int b = other.Gimmick(&theirs);
    if (a != b) return a < b ? -1 : 1;
    const int order = mine.compare(theirs);  // std::string compares bytes as unsigned char
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}

std::string Light::GimmickCode() const {
    std::string letters;
    const int type = Gimmick(&letters);
    if (IsLatentLetters(type)) return letters.empty() ? "LL ?" : "LL " + letters;
    if (type == kGimmickMisprint) {
        const char first = letters.size() > 0 ? letters[0] : '.';
        const char second = letters.size() > 1 ? letters[1] : '.';
        return std::string("MP ") + first + '-' + second;
    }
    if (type == kGimmickSubstitution) return "SC";
    if (type == kGimmickPlayfair) return "PF";
    if (type == kGimmickReversible) return "RV";
    return "";
}

bool Light::HasRestriction() const {
    if (pattern_) return true;
    // A down light uses the down pattern whenever one is set, even an empty one, and falls back to
    // the across pattern otherwise. An empty grid pattern is no restriction, whereas the light's
    // own pattern counts by being present.
    const MaybeText& gridPattern = !IsAcross() && grid_->Pattern(false) ? grid_->Pattern(false) : grid_->Pattern(true);
    if (gridPattern && !gridPattern->empty()) return true;
    return std::any_of(cells_.begin(), cells_.end(), [](const Cell* cell) { return cell->Pattern().has_value(); });
}

// Each cell pattern becomes a group, and other cells give one dot per letter: three one-letter
// cells with [AB] on the middle one yield ".([AB]).".
std::string Light::RestrictionText(bool* ignoreUnusedPunctuation) const {
    std::string cellPattern;
    bool anyCellPattern = false;
    for (const Cell* cell : cells_) {
        if (cell->Pattern()) {
            anyCellPattern = true;
            cellPattern += "(" + *cell->Pattern() + ")";
        } else {
            cellPattern.append(cell->GetTextLength(), '.');
        }
    }
    // Dots alone restrict nothing, so without a cell pattern the grid receives an empty string.
    if (!anyCellPattern) cellPattern.clear();
    return grid_->RestrictionText(IsAcross(), pattern_, cellPattern, ignoreUnusedPunctuation);
}

int Light::CompareRestriction(const Light& other) const {
    // Two unrestricted lights are equal without building their texts.
    if (!HasRestriction() && !other.HasRestriction()) return 0;
    bool unused = false;
    const int order = RestrictionText(&unused).compare(other.RestrictionText(&unused));
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}
