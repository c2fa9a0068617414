#include "wordsearchwindows/LookupMenu.h"

// The External Lookup popup refilled from the enabled methods each time before it opens, so that
// every window's menu shows the methods as they are now.

#include "platform/ui/Menu.h"
#include "wordsearch/LookupConfiguration.h"

namespace {

constexpr int kClosingItems = 2;

}  // namespace

void BuildLookupMenu(ui::Menu& popup, bool enable) {
    while (popup.ItemCount() > kClosingItems) popup.DeleteAt(0);
    int position = 0;
    for (const auto& item : LookupConfiguration::Instance().MenuItems()) {
        popup.InsertBefore(position++, item.command, item.text);
        popup.Check(item.command, item.isDefault);
        popup.SetRadioCheck(item.command, true);
        popup.Enable(item.command, enable);
    }
}
