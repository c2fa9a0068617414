#pragma once
#include "propview/PVWEdit.h"
#include "propview/PropertiesViewWindows.h"

class KZDictionaryList;

// The read-only properties of one dictionary file of a list: where it is, its date, its
// description and its word counts. Resizable; the description grows with the dialog.
class QELDictionaryPropertiesWindows : public PropertiesViewWindows {
public:
    enum : int {
        kFrame = 12920,
        kLocation = 2270,
        kDate = 13370,
        kDescription = 4400,
        kHeadwords = 4410,
        kDefinitions = 13950,
        kShortest = 4610,
        kLongest = 4620,
        kHeadwordsLabel = 12210,
        kDefinitionsLabel = 13960,
        kShortestLabel = 6680,
        kLongestLabel = 6690,
    };

    QELDictionaryPropertiesWindows(ui::Window* parent, PropertyViewHost* view, KZDictionaryList* list, int index);

    void LayoutControls() override;

protected:
    void SetupWindow() override;

private:
    KZDictionaryList* list_;
    int index_;
    PVWEdit location_{this, kLocation};
    PVWEdit date_{this, kDate};
    PVWEdit description_{this, kDescription};
    PVWEdit headwords_{this, kHeadwords};
    PVWEdit definitions_{this, kDefinitions};
    PVWEdit shortest_{this, kShortest};
    PVWEdit longest_{this, kLongest};
};
