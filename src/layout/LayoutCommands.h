/*
 * Gives the layout view's commands and context menus their integer ids, in unscoped enums so that
 * they compare and subtract as plain ints. Some ids are used as ranges, so their values matter
 * too.
 */
#pragma once

// The command ids of the layout view: its menus, the Formatting toolbar and its context menus.
namespace layoutcmd {

enum : int {
    Properties = 950,
    Lookup = 4060,
    WordSearch = 4240,
    Bold = 8450,
    Italics = 8460,
    Underline = 8470,
    Font = 9170,
    Paragraph = 9430,
    // FirstUserField to LastUserField spans 50 ids. A command's distance from the first gives the
    // user field's macro index, so the run must stay unbroken.
    FirstUserField = 9500,
    LastUserField = 9549,
    ExpandFields = 9620,
    AlignLeft = 9640,
    AlignCentre = 9650,
    AlignRight = 9660,
    PageBreak = 9720,
    ColumnBreak = 9730,
    SelectAll = 9760,
    EmDash = 9930,
    EnDash = 9940,
    Bullet = 9950,
    OpenSingleQuote = 9960,
    CloseSingleQuote = 9970,
    OpenDoubleQuote = 9980,
    CloseDoubleQuote = 9990,
    CopyrightSymbol = 10000,
    AcrossClues = 10010,
    DownClues = 10011,
    // GridField, LeftBrace and RightBrace must stay consecutive, because the edit engine tests for
    // them as a range.
    GridField = 10012,
    LeftBrace = 10013,
    RightBrace = 10014,
    UnlinkField = 10030,
    UnlinkAllFields = 10040,
    GridScaling = 10250,
    FieldProperties = 10790,
    FormattedField = 10840,
    SectionBreak = 10850,
    StraightSingleQuote = 11220,
    StraightDoubleQuote = 11230,
    SmartQuotes = 11240,
    LightProperties = 11260,
    ClueWorkshop = 11270,
    AnyCharacter = 12520,
    DefaultExternalLookup = 12710,
    LookupNewWindow = 12940,
    ShowAnswers = 12970,
    FirstExternalLookup = 13120,
    LastExternalLookup = 13131,
    Cut = 24322,
    Copy = 24323,
    Paste = 24324,
};

// The context menus' resources.
enum : int {
    InsertFieldMenu = 9420,
    LightItemMenu = 10800,
    FieldMenu = 10810,
    GridPictureMenu = 10820,
};

}  // namespace layoutcmd
