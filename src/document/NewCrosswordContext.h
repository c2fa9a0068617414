#pragma once
#include <array>
#include <string>

// The starting settings of one puzzle type for new crosswords, kept per type in the settings.
// A plain value: the frame, the wizard and the document's open each take copies.
struct NewCrosswordContext {
    enum Kind { TemplateKind = 0, LayoutKind = 1, DictionaryKind = 2, ClueDatabaseKind = 3 };
    static constexpr int NotSet = 2147483647;

    std::array<std::string, 4> folders;  // grid templates, layout templates, dictionaries, clue databases
    std::array<std::string, 4> names;    // template title, layout title, dictionary list, clue database list
    int PuzzleClass = 0;                 // 0 US style, 1 blocked, 2 barred
    std::string keyPath;
    std::string name;
    int StockGrid = 0;
    int Rows = 15;
    int Columns = 15;
    int Pattern = 1;
    std::string UnchModel;
    int StartManual = 0;
    std::string KillFile;
    int QuarantineDays0 = NotSet;
    int QuarantineDays1 = NotSet;
    int CheckingType = 1;

    // The folder, a separator, the title and the kind's extension, that extension in the letter
    // case of the file the folder holds; empty without a title.
    std::string TemplatePath(Kind kind) const;
};
