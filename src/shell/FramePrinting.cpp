// The frame's printing commands: each lays the three layouts out afresh for paper, so the views
// stay as they are, and keeps the tool windows out of reach while its dialog or preview runs.
#include "document/GridViewAppearance.h"
#include "gridedit/GridViewWindows.h"
#include "layout/LayoutModel.h"
#include "layout/LayoutViewPrintContext.h"
#include "layoutwindows/GridOutputViewWindows.h"
#include "layoutwindows/PageSetup.h"
#include "layoutwindows/PrintPreviewWindowLorivane.h"
#include "persist/FileUtilities.h"
#include "platform/gdi/ImageContext.h"
#include "platform/print/Printer.h"
#include "shell/FrameMenus.h"
#include "shell/LorivaneFrameWindow.h"

namespace {

constexpr const char* kUntitledName = "Untitled";
constexpr const char* kPdfExtension = ".pdf";

}  // namespace

void LorivaneFrameWindow::CmPrint(int id) {
    // The first print of a document proposes a PDF named after it, as the first export does; a
    // later one keeps the file chosen then.
    const std::string document = gridView_->DocumentName(GridViewWindows::WithFolder);
    if (document != printedDocument_) {
        gridView_->Printer()->ProposeFile((document.empty() ? DocumentsFolder() + kUntitledName : document) +
                                          kPdfExtension);
        printedDocument_ = document;
    }
    EnableToolWindows(false);
    {
        // Pagination measures the fonts as the toolkit draws them, which the printer does too.
        gdi::ImageContext measure(1, 1, layout::LayoutColours::Window);
        const layout::LayoutModel model(*grid_, *gridView_, measure.Context());
        const layout::LayoutViewPrintContext context(model);
        if (id == shellcmd::FilePrint) {
            GridOutputViewWindows dialog(this, gridView_.get(), &context);
            dialog.Execute();
        } else {
            GridViewWindows& view = *gridView_;
            layout::LorivanePrintout printout(context.PrintTitle(view.DocumentName(GridViewWindows::NameOnly)), view,
                                              context, StoredPrintChoices(view.RegistryRoot()),
                                              view.GetIntSetting(GridAlignment), -view.GetIntSetting(GridOffsetX),
                                              view.GetIntSetting(GridOffsetY));
            PrintPreviewWindowLorivane preview(this, &view, view.Printer(), &printout, printout.Title());
            preview.Execute();
        }
    }
    EnableToolWindows(true);
}

void LorivaneFrameWindow::CmPageSetup() {
    EnableToolWindows(false);
    if (layout::RunPageSetup(this, *gridView_)) gridView_->PropertyChanged();
    EnableToolWindows(true);
}
