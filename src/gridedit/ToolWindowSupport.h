#pragma once
// What the Cell and Light windows share: merging one property over a selection of items into one
// shown value, and the screen scale of font samples.
#include <string>

#include "document/Gimmick.h"
#include "propview/PVWColourButton.h"
#include "propview/PVWEdit.h"
#include "propview/RichBase.h"

class GridViewWindows;

// The text of an edit over the items of a selection: the first item's text, or "*" once a later item
// differs.
struct MergedText {
    void Add(const std::string& text) {
        if (first)
            value = text;
        else if (text != value)
            mixed = true;
        first = false;
    }
    void ShowIn(PVWEdit& edit) const {
        if (mixed)
            edit.SetMixed();
        else
            edit.SetText(value);
    }

    bool first = true;
    bool mixed = false;
    std::string value;
};

// The colour of a colour button over the items of a selection: grey once a later item differs.
struct MergedColour {
    void Add(Colour colour) {
        if (first) {
            value = colour;
        } else if (colour != value) {
            mixed = true;
            // What else is drawn on this colour, such as a font sample, takes the grey the button shows.
            value = PVWColourButton::kMixedGrey;
        }
        first = false;
    }
    void ShowIn(PVWColourButton& button) const {
        if (mixed)
            button.SetMixed();
        else
            button.SetColour(value);
    }

    bool first = true;
    bool mixed = false;
    Colour value = 0;
};

// The radio buttons of the gimmick types in the Light and Filling windows, and the type each stands
// for (latent letters: the first of their codes, the options in the bits above it).
struct GimmickRadio {
    // Whether the radio shows checked for a gimmick of that type.
    bool Shows(int gimmickType) const {
        return type == kGimmickLatentFirst ? IsLatentLetters(gimmickType) : type == gimmickType;
    }

    int id;
    int type;
};
inline constexpr GimmickRadio kGimmickRadios[] = {{7220, kGimmickNone},         {12980, kGimmickReversible},
                                                  {7230, kGimmickLatentFirst},  {8800, kGimmickMisprint},
                                                  {7740, kGimmickSubstitution}, {7640, kGimmickPlayfair}};

// The screen's twips per pixel across (x) and down: what font samples are divided by.
double ScreenDivisor(bool x);

// Twips one arrow click moves a length shown in the unit.
int ArrowStep(MeasurementUnit unit);

// What the tool windows' rich editors reach through the grid view: smart quotes, whose toggle is a
// layout view property and so an undo step of its own.
RichBase::Context RichEditorContext(GridViewWindows* view);
