#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "document/MaybeText.h"
#include "persist/SettingValues.h"

class Grid;
class Light;

// What a text change marks for renewal, as bits of the text setters' renewal argument: the changed
// light's own derived text, and the texts of the lights that cross it (for a cell, the lights
// through it lose their fills and are marked).
enum TextRenewal : int {
    RenewNothing = 0,
    RenewOwn = 1,
    RenewCrossing = 2,
    RenewBoth = RenewOwn | RenewCrossing,
};

// How a cell's letter is known: 0 from its letter text alone, 2 from the shown stored fill,
// 1 from the shown fill letter, 3 only previewed, 4 unknown.
enum CellLetterState {
    LetterKnown = 0,
    LetterFromFillLetter = 1,
    LetterFromStoredFill = 2,
    LetterPreviewed = 3,
    LetterUnknown = 4
};

// Cell sides, in the order of the edge marks.
enum CellSide { North = 0, East = 1, South = 2, West = 3 };

// One square of the grid. The grid places it once; lights attach and detach themselves.
class Cell {
public:
    Cell() = default;
    Cell(const Cell&) = delete;
    Cell& operator=(const Cell& other);

    void Place(Grid* grid, int row, int column);
    Grid* Owner() const { return grid_; }
    int Row() const { return row_; }
    int Column() const { return column_; }

    void Clear();
    bool HasProperties() const;

    void SetBlockHole(int value);
    int GetBlockHole() const;
    int BlockType() const { return blockType_; }

    void SetNumberText(int index, const MaybeText& text) { numbers_.at(index) = text; }
    const MaybeText& GetNumberText(int index) const { return numbers_.at(index); }
    void SetComputedNumber(const MaybeText& text, bool conflict);
    const MaybeText& GetComputedNumber() const { return computedNumber_; }
    bool NumberConflict() const { return numberConflict_; }
    void SetLetters(const MaybeText& text, bool conflict);
    const MaybeText& GetLetters() const { return letters_; }
    bool LetterConflict() const { return letterConflict_; }
    void SetPattern(const MaybeText& text) { pattern_ = text; }
    const MaybeText& Pattern() const { return pattern_; }

    void SetText(const MaybeText& text, int renewal);
    const MaybeText& Text() const { return text_; }
    void ReplaceText(int offset, const MaybeText& text, int renewal);
    int GetTextLength() const;
    bool TextBlank() const { return textBlank_; }
    void SetTextBlank(bool blank) { textBlank_ = blank && text_.has_value(); }

    void EnterLetter(char character);
    char NormaliseLetter(char character) const;
    void InitFillLetter();
    void ClearFillLetter() { fillLetter_ = shownFillLetter_ = '.'; }
    void SetFillLetter(char letter) { fillLetter_ = letter; }
    void CommitFillLetter() { shownFillLetter_ = fillLetter_; }
    char FillLetter() const { return fillLetter_; }
    char ShownFillLetter() const { return shownFillLetter_; }
    void SetPreviewLetter(char letter) { previewLetter_ = letter; }
    char PreviewLetter() const { return previewLetter_; }
    char LetterFromLight(const Light* light) const;
    std::string GetDisplayText() const;
    CellLetterState GetLetterState() const;
    int CountUnknownLetters() const;

    void SetHighlightColour(const Colour* colour) { SetOptional(highlight_, colour); }
    void SetBackgroundColour(const Colour* colour) { SetOptional(background_, colour); }
    void SetForegroundColour(const Colour* colour) { SetOptional(foreground_, colour); }
    void SetTextFont(const FontRecord* font) { SetOptional(font_, font); }
    const std::optional<Colour>& HighlightColour() const { return highlight_; }
    const std::optional<Colour>& BackgroundColour() const { return background_; }
    const std::optional<Colour>& ForegroundColour() const { return foreground_; }
    const std::optional<FontRecord>& TextFont() const { return font_; }
    std::optional<Colour> FindBackgroundColour(bool highlighted) const;
    const FontRecord* FindTextFont() const;

    int Marker() const { return marker_; }
    void SetMarker(int marker) { marker_ = marker; }
    // The cell's own stored mark of a side; the grid's EdgeValue applies the ownership rule.
    int OwnEdge(int side) const { return edges_.at(side); }
    void SetOwnEdge(int side, int value) { edges_.at(side) = value; }

    Light* GetOtherLight(const Light* light) const;
    Light* GetLight(bool across) const;
    // The attached lights in the order they attached. They hold the first LightCount() slots, a
    // detached light's place being closed up, so that no reader can miss one in a later slot.
    std::span<Light* const> Lights() const { return {lights_.data(), static_cast<std::size_t>(lightCount_)}; }
    int IndexIn(const Light* light) const;
    int LightCount() const { return lightCount_; }
    void AttachLight(Light* light, int index);
    void DetachLight(const Light* light);

private:
    template <typename T>
    static void SetOptional(std::optional<T>& field, const T* value) {
        if (value)
            field = *value;
        else
            field.reset();
    }
    bool HasShownFillFromLight(std::string* text) const;

    int row_ = INT32_MIN;
    int column_ = INT32_MIN;
    int blockType_ = -1;
    std::array<MaybeText, 4> numbers_;
    MaybeText text_;
    bool textBlank_ = false;
    std::optional<Colour> highlight_;
    std::optional<Colour> background_;
    std::optional<Colour> foreground_;
    std::optional<FontRecord> font_;
    int marker_ = 0;
    std::array<int, 4> edges_{};
    MaybeText computedNumber_;
    bool numberConflict_ = false;
    MaybeText letters_;
    bool letterConflict_ = false;
    MaybeText pattern_;
    Grid* grid_ = nullptr;
    int lightCount_ = 0;
    char fillLetter_ = '.';
    char shownFillLetter_ = '.';
    char previewLetter_ = '.';
    static constexpr int kLightSlots = 2;  // a cell lies on one across and one down light at most
    std::array<Light*, kLightSlots> lights_{};
    std::array<int, kLightSlots> lightIndexes_{};
};
