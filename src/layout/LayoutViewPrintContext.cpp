#include "layout/LayoutViewPrintContext.h"

#include <algorithm>

namespace layout {

LayoutViewPrintContext::LayoutViewPrintContext(const LayoutModel& view) : view_(view) {
    for (int kind = 0; kind < LayoutKindCount; ++kind)
        view_.BuildLayout(documents_[static_cast<std::size_t>(kind)], pages_[static_cast<std::size_t>(kind)], kind);
}

int LayoutViewPrintContext::PageCount(int kind) const {
    return std::max(1, static_cast<int>(pages_.at(static_cast<std::size_t>(kind)).size()));
}

void LayoutViewPrintContext::PrintPage(gdi::DeviceContext& dc, ui::Rect& gridRect, int kind, int page) const {
    const auto index = static_cast<std::size_t>(kind);
    int selection = 0;
    view_.DrawPages(dc, false, &gridRect, &selection, documents_.at(index), pages_.at(index),
                    static_cast<std::size_t>(page), static_cast<std::size_t>(page) + 1);
}

}  // namespace layout
