#pragma once
// How the Clue Workshop looks: the fonts of its answer box, its result list and its printouts,
// the list's colours, and whether deleted letters are shown in brackets.

#include <array>

#include "persist/SettingValues.h"

struct WorkshopAppearance {
    static constexpr const char* kDefaultFont = "0,0,0,-15,0,0,0,400,0,0,0,0,3,2,1,49,Courier New";

    static FontRecord DefaultFont() {
        FontRecord font;
        ParseFontRecord(kDefaultFont, font);
        return font;
    }

    FontRecord answerFont = DefaultFont();
    FontRecord resultFont = DefaultFont();
    FontRecord outputFont = DefaultFont();
    Colour background = ui::Rgb(255, 255, 255);
    Colour quarantined = ui::Rgb(128, 128, 128);
    Colour notation = ui::Rgb(255, 0, 0);
    Colour elision = ui::Rgb(128, 128, 128);
    Colour abbreviation = ui::Rgb(0, 0, 255);
    bool brackets = false;

    bool operator==(const WorkshopAppearance&) const = default;
};

// The settings key of each colour, in the order background, quarantined, notation, elision and
// abbreviation.
struct WorkshopColourKey {
    const char* key;
    Colour WorkshopAppearance::*colour;
};
inline constexpr std::array<WorkshopColourKey, 5> kWorkshopColourKeys = {{
    {"WordplayBackgroundColor", &WorkshopAppearance::background},
    {"WordplayQuarantinedColor", &WorkshopAppearance::quarantined},
    {"WordplayNotationColor", &WorkshopAppearance::notation},
    {"WordplayElisionColor", &WorkshopAppearance::elision},
    {"WordplayAbbreviationColor", &WorkshopAppearance::abbreviation},
}};

struct WorkshopFontKey {
    const char* key;
    FontRecord WorkshopAppearance::*font;
};
inline constexpr std::array<WorkshopFontKey, 3> kWorkshopFontKeys = {{
    {"AnswerFont", &WorkshopAppearance::answerFont},
    {"WordplayFont", &WorkshopAppearance::resultFont},
    {"OutputFont", &WorkshopAppearance::outputFont},
}};
