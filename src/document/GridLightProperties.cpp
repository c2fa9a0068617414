/*
 * Resolves what a light takes from the grid when it has no setting of its own, and stores changes
 * to the gimmick settings. Down lights fall back to the across values until their direction gets
 * its own, and the getters apply that rule so that callers need not. The setters write to the
 * direction they are given and then call LightsChanged. LightGimmick builds on the getters and
 * finds a light's letters by replaying the hand-out from the first cell.
 */
#include "document/Grid.h"

#include "dictionary/KZDictionary.h"
#include "document/Gimmick.h"
#include "document/GridView.h"

// The grid-wide settings that every light inherits unless it has its own: the letter pattern that
// restricts fills, and the gimmick of each direction with its letters. Distributed gimmick letters
// are handed out one per light in grid order, which only the grid knows, so the lookup lives here.

namespace {
bool HasNoLetters(int type) { return type == kGimmickNone || type == kGimmickReversible; }
}  // namespace

std::string Grid::RestrictionText(bool across, const MaybeText& lightPattern, const std::string& cellPattern,
                                  bool* ignoreUnusedPunctuation) const {
    std::string text;
    // A light's own pattern counts even when it is empty, so it can lift the grid-wide one.
    if (lightPattern)
        text = *lightPattern;
    else if (across || !downPattern_)
        text = acrossPattern_.value_or("");
    else
        text = *downPattern_;
    if (!cellPattern.empty()) text = text.empty() ? cellPattern : text + " & " + cellPattern;
    *ignoreUnusedPunctuation = true;  // the word search's own default
    if (view_ == nullptr) return text;
    std::string expanded;
    view_->ExpandPattern(expanded, text, *ignoreUnusedPunctuation);
    return expanded;
}

void Grid::SetGimmick(int type, bool notify, bool across) {
    DirectionGimmick& gimmick = across ? acrossGimmick_ : downGimmick_;
    const int old = gimmick.type;
    // Moving between two latent-letter types keeps the letters; any other change of type discards
    // them.
    const bool changed = type != old && !(IsLatentLetters(type) && IsLatentLetters(old));
    for (MaybeText& letters : gimmick.letters) {
        if (HasNoLetters(type)) {
            letters.reset();
            gimmick.undistributed = false;
        } else if (changed) {
            letters = std::string();
            gimmick.undistributed = false;
        }
    }
    gimmick.type = type;
    if (!across) separateDownGimmick_ = true;
    LightsChanged(notify);
}

void Grid::SetGimmickLetters(int index, const MaybeText& text, bool notify, bool across) {
    (across ? acrossGimmick_ : downGimmick_).letters.at(index) = text;
    LightsChanged(notify);
}

void Grid::SetGimmickUndistributed(bool undistributed, bool notify, bool across) {
    DirectionGimmick& gimmick = across ? acrossGimmick_ : downGimmick_;
    gimmick.undistributed = undistributed;
    // Once distributed, a latent type keeps only its all-occurrences bit; its other variant bits
    // are dropped.
    if (!undistributed && IsLatentLetters(gimmick.type))
        gimmick.type = kGimmickLatentFirst + ((gimmick.type - kGimmickLatentFirst) & kLatentAllOccurrences);
    LightsChanged(notify);
}

void Grid::SetSeparateDownGimmick(bool separate, bool notify) {
    if (separate != separateDownGimmick_) {
        SetGimmick(0, false, false);
        // SetGimmick sets this flag to true whenever it changes the down direction, so the wanted
        // value has to be written after that call.
        separateDownGimmick_ = separate;
    }
    LightsChanged(notify);
}

int Grid::GimmickType(bool across) const {
    return (across || !separateDownGimmick_ ? acrossGimmick_ : downGimmick_).type;
}

const MaybeText& Grid::GimmickLetters(int index, bool across) const {
    return (across || !separateDownGimmick_ ? acrossGimmick_ : downGimmick_).letters.at(index);
}

bool Grid::GimmickUndistributed(bool across) const {
    const DirectionGimmick& gimmick = across || !separateDownGimmick_ ? acrossGimmick_ : downGimmick_;
    // For substitution and Playfair the stored flag is not consulted: their text is never dealt
    // out letter by letter.
    return gimmick.type == kGimmickSubstitution || gimmick.type == kGimmickPlayfair || gimmick.undistributed;
}

// Returns the grid's type for the light's direction and fills in the letters. They stay empty when
// the type takes none, when the supply has run out or when the walk passes the light over; a
// misprint reached in the walk gets '.' for each missing character instead.
int Grid::LightGimmick(const Light& light, std::string* letters) const {
    const bool across = light.IsAcross();
    const int type = GimmickType(across);
    letters->clear();
    if (HasNoLetters(type)) return type;
    const std::string first = GimmickLetters(0, across).value_or("");
    const std::string second = GimmickLetters(1, across).value_or("");
    if (GimmickUndistributed(across)) {
        if (type == kGimmickMisprint)
            *letters = {first.empty() ? '.' : first[0], second.empty() ? '.' : second[0]};
        else
            *letters = first;
        return type;
    }
    // Distributed letters are handed out one per light in grid order. Characters that the
    // first dictionary does not know are skipped once the dictionaries are read.
    std::size_t cursor0 = 0;
    std::size_t cursor1 = 0;
    const KZDictionaryList* list = acrossDictionaries_.get();
    const bool mapped = list != nullptr && list->Count() > 0 && list->Refresh(0);
    const auto skipUnmapped = [&](const std::string& text, std::size_t& cursor) {
        while (mapped && cursor < text.size() &&
               list->LetterIndex(0, static_cast<unsigned char>(text[cursor])) == KZDictionaryList::Dictionary::kNoIndex)
            ++cursor;
    };
    // Without a separate down gimmick both directions draw on one supply, across lights first:
    // with letters "AB" and a single across light, the first down light gets B.
    const std::vector<bool> directions =
        separateDownGimmick_ ? std::vector<bool>{across} : std::vector<bool>{true, false};
    for (bool direction : directions)
        for (const auto& row : rows_)
            for (const Cell& cell : row) {
                const Light* candidate = cell.GetLight(direction);
                // The walk meets a light in each of its cells but counts it only at its first.
                if (candidate == nullptr || candidate->Cells().front() != &cell) continue;
                // A light with a different type of its own uses up no letter.
                if (candidate->HasOwnGimmick() && candidate->OwnGimmickType() != type) continue;
                skipUnmapped(first, cursor0);
                skipUnmapped(second, cursor1);
                if (candidate == &light) {
                    const char a = cursor0 < first.size() ? first[cursor0] : '.';
                    const char b = cursor1 < second.size() ? second[cursor1] : '.';
                    if (type == kGimmickMisprint)
                        *letters = {a, b};
                    else if (cursor0 < first.size())
                        *letters = std::string(1, a);
                    return type;
                }
                if (cursor0 < first.size()) ++cursor0;
                if (cursor1 < second.size()) ++cursor1;
            }
    return type;
}
