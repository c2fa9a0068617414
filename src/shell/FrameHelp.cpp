#include "shell/FrameHelp.h"

// The tables that tie the frame's popups and menu rows to their help pages, kept as data apart from
// the frame, so that a test can walk every popup and check that each has a page.

#include <array>

namespace framehelp {

namespace {

constexpr int kFirstFieldCommand = 9500;
constexpr int kLastFieldCommand = 9549;

constexpr std::array kGridPopups{
    PopupContext{1640, 3670},  PopupContext{9600, 4210}, PopupContext{9210, 4210}, PopupContext{950, 3680},
    PopupContext{1750, 3690},  PopupContext{1780, 3700}, PopupContext{40, 3710},   PopupContext{1710, 3720},
    PopupContext{14340, 4990}, PopupContext{3770, 3730}, PopupContext{1810, 6200}, PopupContext{1610, 6210},
    PopupContext{5140, 13330},
};

constexpr std::array kLayoutPopups{
    PopupContext{1640, 3670},   PopupContext{9600, 10950},  PopupContext{950, 10960}, PopupContext{10040, 10050},
    PopupContext{9170, 9780},   PopupContext{14340, 4990},  PopupContext{3770, 3730}, PopupContext{11260, 10800},
    PopupContext{10790, 10810}, PopupContext{10250, 10820}, PopupContext{9430, 9420}, PopupContext{5140, 13330},
};

bool Holds(const ui::Menu& menu, int id) {
    if (menu.PositionOf(id) >= 0) return true;
    for (int i = 0; i < menu.ItemCount(); ++i)
        if (const ui::Menu* sub = menu.SubMenuAt(i); sub != nullptr && Holds(*sub, id)) return true;
    return false;
}

}  // namespace

std::span<const PopupContext> GridPopupContexts() { return kGridPopups; }
std::span<const PopupContext> LayoutPopupContexts() { return kLayoutPopups; }

int PopupContextOf(const ui::Menu& popup, std::span<const PopupContext> table) {
    for (const PopupContext& row : table)
        if (Holds(popup, row.item)) return row.context;
    return 0;
}

int MenuHelpTopic(int highlighted) {
    return highlighted >= kFirstFieldCommand && highlighted <= kLastFieldCommand ? kFirstFieldCommand : highlighted;
}

}  // namespace framehelp
