/*
 * Keeps what is set on one square apart from what is worked out for it, and answers queries by
 * falling back from the cell to its lights. Text changes are passed on to the attached lights, and
 * the readers for letters, colours and font ask the same lights in turn. Lights sit in the first
 * lightCount_ slots with their indexes in a parallel array, and a cell with a light has block type
 * -1.
 */
#include "document/Cell.h"

#include <algorithm>

#include "document/Grid.h"
#include "document/Light.h"

// One square's state: its texts and typed letters, the letter a fill shows there and how well
// that letter is known, and the colours and font it takes from its lights where it sets none. A
// copied cell takes no lights with it: lights attach themselves to their cells.

Cell& Cell::operator=(const Cell& other) {
    if (this == &other) return *this;
    // The copy takes over the source's grid and position too, so a cell copied to another place
    // needs Place afterwards.
    grid_ = other.grid_;
    row_ = other.row_;
    column_ = other.column_;
    blockType_ = other.blockType_;
    marker_ = other.marker_;
    edges_ = other.edges_;
    numbers_ = other.numbers_;
    // RenewNothing keeps the lights still attached here out of the change, since they are dropped
    // further down. SetText resets the blank mark when there is no text, so the mark is copied
    // only with one.
    SetText(other.text_, RenewNothing);
    if (other.text_) textBlank_ = other.textBlank_;
    pattern_ = other.pattern_;
    fillLetter_ = other.fillLetter_;
    shownFillLetter_ = other.shownFillLetter_;
    previewLetter_ = other.previewLetter_;
    highlight_ = other.highlight_;
    background_ = other.background_;
    foreground_ = other.foreground_;
    font_ = other.font_;
    computedNumber_.reset();
    numberConflict_ = false;
    letters_.reset();
    letterConflict_ = false;
    lights_ = {};
    lightIndexes_ = {};
    lightCount_ = 0;
    return *this;
}

void Cell::Place(Grid* grid, int row, int column) {
    grid_ = grid;
    row_ = row;
    column_ = column;
}

void Cell::Clear() {
    SetText(std::nullopt, RenewCrossing);
    numbers_ = {};
    pattern_.reset();
    font_.reset();
    highlight_.reset();
    background_.reset();
    foreground_.reset();
    SetBlockHole(-1);
    marker_ = 0;
    edges_ = {};
}

bool Cell::HasProperties() const {
    const bool anyNumber =
        std::any_of(numbers_.begin(), numbers_.end(), [](const MaybeText& t) { return t.has_value(); });
    const bool anyEdge = std::any_of(edges_.begin(), edges_.end(), [](int e) { return e != 0; });
    return anyNumber || anyEdge || blockType_ != -1 || marker_ != 0 || text_ || pattern_ || highlight_ || background_ ||
           foreground_ || font_;
}

void Cell::SetBlockHole(int value) {
    // A cell on a light cannot become a block; its lights must be detached first.
    if (lightCount_ == 0) blockType_ = value;
}

int Cell::GetBlockHole() const {
    // -1 stands for unset and defers to the grid's setting; a cell not yet placed in a grid
    // returns the -1 itself.
    if (blockType_ != -1 || grid_ == nullptr) return blockType_;
    return grid_->SettingValue(GridSetting::BlockHole);
}

void Cell::SetComputedNumber(const MaybeText& text, bool conflict) {
    computedNumber_ = (text && !text->empty()) ? text : std::nullopt;
    numberConflict_ = conflict;
}

void Cell::SetLetters(const MaybeText& text, bool conflict) {
    letters_ = text;
    letterConflict_ = conflict;
}

void Cell::SetText(const MaybeText& text, int renewal) {
    // Compared before the assignment, because under RenewCrossing the lights lose their fills in
    // either case but are marked dirty only when the text differs.
    const bool changed = text != text_;
    text_ = text;
    if (!text_) textBlank_ = false;
    if (renewal != RenewCrossing) return;
    for (Light* light : Lights()) {
        light->ClearFills();
        if (changed) light->MarkDirty(RenewOwn);
    }
}

// Changes the text, then lengthens or shortens each light's text to match. A missing text counts
// as one letter: going from none to ABC gives d = 2 and inserts two dots, going back gives -2 and
// sends two backspaces.
void Cell::ReplaceText(int offset, const MaybeText& text, int renewal) {
    const int before = GetTextLength();
    SetText(text, renewal);
    const int d = GetTextLength() - before;
    if (d == 0) return;
    for (Light* light : Lights()) {
        const int start = light->LetterOffset(0, this) + offset;
        if (d > 0)
            light->InsertText(start - d, true, std::string(d, '.'), renewal);
        else
            light->InsertText(start - d, true, std::string(-d, '\b'), renewal);
    }
}

int Cell::GetTextLength() const { return text_ ? static_cast<int>(text_->size()) : 1; }

void Cell::EnterLetter(char character) {
    if (character == '\0') return;
    if (character == '\b' || character == ' ') character = '.';
    // Under lights the letter goes through them, so that their texts take part in the change; a
    // cell without lights takes it directly, a dot meaning no text.
    if (lightCount_ > 0) {
        for (Light* light : Lights()) light->SetCellLetters(this, std::string(1, character), RenewOwn);
        return;
    }
    SetText(character == '.' ? MaybeText() : MaybeText(std::string(1, character)), 2);
}

char Cell::NormaliseLetter(char character) const {
    if (lightCount_ == 2) {
        const char first = lights_[0]->MapLetterCode(character);
        const char second = lights_[1]->MapLetterCode(character);
        return first == second ? first : character;
    }
    return lightCount_ == 1 ? lights_[0]->MapLetterCode(character) : character;
}

void Cell::InitFillLetter() {
    char letter = (letters_ && letters_->size() == 1) ? (*letters_)[0] : '.';
    // A light's letter replaces the cell's own, and the light attached last wins; a dot never
    // overwrites a letter.
    for (const Light* light : Lights()) {
        const char fromLight = LetterFromLight(light);
        if (fromLight != '.') letter = fromLight;
    }
    fillLetter_ = shownFillLetter_ = letter;
}

char Cell::LetterFromLight(const Light* light) const {
    const MaybeText fill = light->CellLetters(this, Light::LastFill);
    if (!fill) return '.';
    // The letter wanted is the one at the first unknown place: with letters A.B and the fill AXB
    // it is X. Without a dot the first letter is taken, and a fill too short gives a dot.
    std::size_t position = 0;
    if (letters_) {
        const std::size_t dot = letters_->find('.');
        if (dot != std::string::npos) position = dot;
    }
    return position < fill->size() ? (*fill)[position] : '.';
}

bool Cell::HasShownFillFromLight(std::string* text) const {
    for (const Light* light : Lights()) {
        MaybeText shown = light->CellLetters(this, Light::ShownFill);
        if (shown) {
            if (text) *text = *shown;
            return true;
        }
    }
    return false;
}

// A stored fill shown by a light comes before everything else; otherwise each dot is replaced by
// the same letter, so A.B with the fill letter X shows AXB.
std::string Cell::GetDisplayText() const {
    std::string fromLight;
    if (HasShownFillFromLight(&fromLight)) return fromLight;
    const char c = shownFillLetter_ != '.' ? shownFillLetter_ : previewLetter_;
    if (!letters_) return std::string(1, c);
    std::string result = *letters_;
    std::replace(result.begin(), result.end(), '.', c);
    return result;
}

CellLetterState Cell::GetLetterState() const {
    if (letters_ && letters_->find('.') == std::string::npos) return LetterKnown;
    if (HasShownFillFromLight(nullptr)) return LetterFromStoredFill;
    if (shownFillLetter_ != '.') return LetterFromFillLetter;
    if (previewLetter_ != '.') return LetterPreviewed;
    return LetterUnknown;
}

int Cell::CountUnknownLetters() const {
    if (!letters_) return 1;
    return static_cast<int>(std::count(letters_->begin(), letters_->end(), '.'));
}

// The cell's own background comes before a light's highlight, and the across light is asked in
// full before the down light, so its plain background hides a highlight on the down one.
std::optional<Colour> Cell::FindBackgroundColour(bool highlighted) const {
    if (highlighted && highlight_) return highlight_;
    if (background_) return background_;
    for (bool across : {true, false}) {
        const Light* light = GetLight(across);
        if (light == nullptr) continue;
        if (highlighted && light->HighlightColour()) return light->HighlightColour();
        if (light->BackgroundColour()) return light->BackgroundColour();
    }
    return std::nullopt;
}

const FontRecord* Cell::FindTextFont() const {
    if (font_) return &*font_;
    for (bool across : {true, false}) {
        const Light* light = GetLight(across);
        if (light && light->TextFont()) return &*light->TextFont();
    }
    return nullptr;
}

// For a null light or one not attached here the first light is returned; for the sole light of a
// cell, null.
Light* Cell::GetOtherLight(const Light* light) const {
    if (light != nullptr && lights_[0] == light) return lights_[1];
    if (light != nullptr && lights_[1] == light) return lights_[0];
    return lights_[0];
}

Light* Cell::GetLight(bool across) const {
    for (Light* light : Lights())
        if (light->IsAcross() == across) return light;
    return nullptr;
}

int Cell::IndexIn(const Light* light) const {
    for (int slot = 0; slot < 2; ++slot)
        if (lights_[slot] == light) return lightIndexes_[slot];
    return -1;
}

void Cell::AttachLight(Light* light, int index) {
    blockType_ = -1;
    if (lightCount_ == kLightSlots) return;
    lights_[lightCount_] = light;
    lightIndexes_[lightCount_] = index;
    ++lightCount_;
}

// The lights after the detached one move up a slot, keeping the attached lights first.
void Cell::DetachLight(const Light* light) {
    for (int slot = 0; slot < lightCount_; ++slot) {
        if (lights_[slot] != light) continue;
        for (int next = slot + 1; next < lightCount_; ++next) {
            lights_[next - 1] = lights_[next];
            lightIndexes_[next - 1] = lightIndexes_[next];
        }
        --lightCount_;
        // GetOtherLight and IndexIn read the slots without checking lightCount_, so the vacated
        // one must be emptied.
        lights_[lightCount_] = nullptr;
        lightIndexes_[lightCount_] = 0;
        return;
    }
}
