#include "gridedit/resources.h"

namespace gridedit {

std::vector<ui::MenuTemplate> ContextMenu(int id) {
    if (id == kLightMenu) {
        return {{"&Next Fill", 1790},     {"R&emove Fill", 1792}, {"Co&mmit Fill", 1793}, {},
                {"&Block Light", 6580},   {"&Delete Light", 1800}, {"&Kill Word", 870},   {"&Reversed", 1820},
                {"&Clear Light", 1791},   {},                      {"&Properties...", 1810}};
    }
    return {{"&Block Cell", 40}, {}, {"&Properties...", 1610}};
}

}  // namespace gridedit
