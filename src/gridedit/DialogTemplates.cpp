#include "gridedit/DialogTemplates.h"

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
