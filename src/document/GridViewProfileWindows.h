#pragma once
#include <initializer_list>
#include <iosfwd>
#include <string>
#include <vector>

#include "document/GridView.h"
#include "document/GridViewAppearance.h"
#include "document/MaybeText.h"
#include "persist/Persist.h"

class Cell;
class Grid;
class Light;
class QELViewProfileWindows;

// "Appearance" + the name of the appearance setting; "Model" + the name of the document setting.
std::string AppearanceValueName(int index);
std::string ModelValueName(int index);

// The settings companion of a grid view: moves the appearance values and the document's model
// values between the user's saved defaults, the profile lines of documents and the view.
class GridViewProfileWindows {
public:
    // Whether the view has windows whose places the settings keep; a view without them neither
    // reads nor writes those.
    enum class Placements { Kept, None };

    // Loads the user's defaults at once. The word-search profile owns the pattern values that
    // documents carry.
    GridViewProfileWindows(Grid* grid, GridViewAppearance* view, QELViewProfileWindows* wordSearch,
                           Placements placements = Placements::Kept);

    void Load();

    // Save-as-default groups: each makes the document overrides it names the user's defaults
    // and writes them to the settings.
    void SaveColoursAndFonts();
    void SaveGridDimensions();
    void SaveMainPosition(const WindowPlacement& frame);
    void SaveNumbering();
    void SaveChecking();
    void SaveViewSettings();
    void SaveLayoutSettings();
    void SaveFillingModel();
    void SaveModelValue(int index);
    void SaveHtmlTag(int index);

    // Profile lines of documents: mode 0 leaves out the page and layout settings, 1 writes every
    // override, 2 adds the word-search values.
    void WriteProfile(std::ostream& out, NativeWriteMode mode) const;
    void WriteLightProfile(std::ostream& out, const Light* light) const;
    void WriteCellProfile(std::ostream& out, const Cell* cell) const;
    // False when the line is no profile line. Mode 1 (layout templates) takes only the page and
    // layout settings the document has not set, and takes every line.
    bool ReadProfileLine(const std::string& line, NativeReadMode mode);
    bool ReadLightProfileLine(const std::string& line, Light* light);
    bool ReadCellProfileLine(const std::string& line, Cell* cell);

    // The dictionaries offered by the choosers: the old unnumbered value first, then the
    // numbered ones up to the first empty or missing one, resolved against the program folder.
    std::vector<std::string> LoadDictionaryList() const;
    // Entries without a value are passed over; an empty value ends the list.
    void SaveDictionaryList(const std::vector<MaybeText>& entries);

private:
    void LoadValues();
    void LoadDimensions(const Persist& key, bool usUnits);
    // A main window placement that would not show is replaced by one on the primary screen,
    // with the word-search and filling windows beside it.
    void LoadPlacement();
    void SaveDimensions(int first, int last);
    void SaveModelValues(std::initializer_list<int> indexes);

    Grid* grid_;
    GridViewAppearance* view_;
    QELViewProfileWindows* wordSearch_;
    Placements placements_;
};
