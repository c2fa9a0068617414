#include "platform/gdi/MetafileContext.h"

// The save and restore that both metafile writers share: after a restore the player takes back what
// was selected, so every remembered pen, brush, font and text setting is forgotten and recorded
// anew.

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
