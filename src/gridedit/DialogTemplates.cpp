#include "gridedit/DialogTemplates.h"

// The list of the grid editor's dialog templates, kept in one place so that tests can check every
// dialog's texts for fit without knowing each window.

#include "gridedit/CellPropertiesViewWindows.h"
#include "gridedit/FillingResultsViewWindows.h"
#include "gridedit/KillListViewWindows.h"
#include "gridedit/LightPropertiesViewWindows.h"

namespace gridedit {

std::vector<ui::DialogTemplate> DialogTemplates() {
    return {CellPropertiesViewWindows::Template(), LightPropertiesViewWindows::Template(),
            FillingResultsViewWindows::Template(), KillListViewWindows::Template()};
}

}  // namespace gridedit
