#include "platform/gdi/MetafileContext.h"

namespace gdi {

void MetafileContext::SaveState() {
    DeviceContext::SaveState();
    RecordSave();
}

void MetafileContext::RestoreState() {
    DeviceContext::RestoreState();
    RecordRestore();
    // The player takes back what was selected and set at the save: ask for everything again.
    for (auto* last : {&pen_, &brush_, &font_, &textColour_, &background_, &backgroundMode_, &align_}) last->reset();
}

}  // namespace gdi
