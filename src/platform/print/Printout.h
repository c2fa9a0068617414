#pragma once
#include <string>
#include <utility>

#include "platform/gdi/DeviceContext.h"
#include "platform/ui/Geometry.h"

namespace print {

// What a printer job and a preview ask of the thing they print, in the order they ask it: the
// device context and page size first, then the begin notifications, then page by page whether the
// page exists and its drawing, then the end notifications. Pages count from 1.
class Printout {
public:
    explicit Printout(std::string title) : title_(std::move(title)) {}
    virtual ~Printout() = default;
    Printout(const Printout&) = delete;
    Printout& operator=(const Printout&) = delete;

    // The job's name and the preview's caption.
    const std::string& Title() const { return title_; }

    virtual void SetPrintParams(gdi::DeviceContext* dc, ui::Size pageSize) {
        dc_ = dc;
        pageSize_ = pageSize;
    }
    // The page range the print dialog offers; all zero offers none.
    virtual void GetDialogInfo(int& minPage, int& maxPage, int& selFromPage, int& selToPage) {
        minPage = maxPage = selFromPage = selToPage = 0;
    }
    virtual void BeginPrinting() {}
    virtual void BeginDocument(int /*startPage*/, int /*endPage*/, unsigned /*flags*/) {}
    virtual bool HasPage(int page) = 0;
    // rect: the printable area in device units.
    virtual void PrintPage(int page, const ui::Rect& rect, unsigned flags) = 0;
    virtual void EndDocument() {}
    virtual void EndPrinting() {}

protected:
    gdi::DeviceContext* DC() const { return dc_; }
    ui::Size PageSize() const { return pageSize_; }

private:
    std::string title_;
    gdi::DeviceContext* dc_ = nullptr;
    ui::Size pageSize_;
};

}  // namespace print
