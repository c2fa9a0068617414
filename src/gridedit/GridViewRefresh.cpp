// View refresh, zoom metrics and the filling display of the grid view.
#include <chrono>
#include <cstdio>

#include "fill/InteractiveFillingFrame.h"
#include "gridedit/GridPropertiesViewWindows.h"
#include "gridedit/GridViewWindows.h"
#include "gridedit/RunningPropertiesViewWindows.h"
#include "gridedit/ViewPropertiesViewWindows.h"
#include "platform/gdi/ImageContext.h"
#include "platform/ui/Application.h"

namespace {

// Milliseconds cut to 32 bits wrap to zero after about 49.7 days, so two ticks may only be
// compared through the sign of their difference, as FillProgress does.
std::uint32_t SteadyTick() {
    using namespace std::chrono;
    return static_cast<std::uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// The status text with its first two "%d" replaced by the numbers and "%%" by "%"; other
// conversions stay as written, so a text from elsewhere can never read beyond the two numbers.
std::string FormatFillStatus(const std::string& format, int first, int second) {
    std::string out;
    int used = 0;
    for (std::size_t i = 0; i < format.size(); ++i) {
        // The pair "%%" is tested before "%d", and the extra ++i skips its second sign. So "%%d"
        // comes out as the text "%d" and uses up neither number.
        if (format[i] == '%' && i + 1 < format.size() && format[i + 1] == '%') {
            out += '%';
            ++i;
        } else if (format[i] == '%' && i + 1 < format.size() && format[i + 1] == 'd' && used < 2) {
            out += std::to_string(used++ == 0 ? first : second);
            ++i;
        } else {
            out += format[i];
        }
    }
    return out;
}

}  // namespace

// The scale falls as the zoom rises: at 96 pixels per inch, zoom 100 gives 144000 / 9600 = 15 and
// zoom 200 gives 7.5. The zoom must not be zero, since it is part of the divisor.
void GridViewWindows::ScaleForZoom(int zoom, double* xScale, double* yScale) const {
    const ui::Size ppi = ScreenResolution();
    *xScale = 144000.0 / (static_cast<double>(ppi.width) * zoom);
    *yScale = 144000.0 / (static_cast<double>(ppi.height) * zoom);
}

void GridViewWindows::UpdateGeometry() {
    const ui::Size client = ViewSize();
    const Grid& grid = *ViewedGrid();
    int pictureWidth = 0;
    int pictureHeight = 0;
    int scrollWidth = 0;
    int scrollHeight = 0;
    int cw = 0;
    int ch = 0;
    // Each call overwrites the zoom, scale and origin members as well as the locals, so whichever
    // zoom is computed last is the one the view uses.
    const auto compute = [&](int zoom) {
        zoomInUse_ = zoom;
        ScaleForZoom(zoom, &xScale_, &yScale_);
        cw = Dimension(CellWidth).GetScaled(xScale_);
        ch = Dimension(CellHeight).GetScaled(yScale_);
        const int rw = Dimension(RuleWidth).GetScaled(xScale_);
        const int rh = Dimension(RuleHeight).GetScaled(yScale_);
        const int bw = Dimension(BorderWidth).GetScaled(xScale_);
        const int bh = Dimension(BorderHeight).GetScaled(yScale_);
        gridOrigin_ = bw + bh;
        // The last cell has no rule after it, so one rule width comes off. With 15 columns of 30,
        // borders of 2 and a rule of 1 the picture is 4 + 450 - 1 = 453 wide.
        pictureWidth = 2 * bw + grid.Width() * cw - rw;
        pictureHeight = 2 * bh + grid.Height() * ch - rh;
        scrollWidth = gridOrigin_ + pictureWidth;
        scrollHeight = gridOrigin_ + pictureHeight;
    };
    if (GetIntSetting(ZoomMode) != 0) {
        int lo = 25;
        int hi = 251;
        int last = hi;
        // Bisection for the largest zoom that fits: lo is the best so far and hi is too large, so
        // 251 itself is never tried. The first probe is (25 + 251) / 2 = 138. When the bounds meet
        // just after a failed probe, "last > lo" forces one more pass at lo, so that the members
        // hold the fitting zoom and not the failed one.
        while (lo + 1 < hi || last > lo) {
            const int z = lo + 1 < hi ? (lo + hi) / 2 : lo;
            compute(z);
            last = z;
            if (scrollWidth < client.width && scrollHeight < client.height) {
                lo = z;
                // A grid that fits needs no scrolling, so the range set below becomes zero. If
                // even zoom 25 is too large, the extents stay and the view scrolls.
                scrollWidth = scrollHeight = 0;
            } else {
                hi = z;
            }
            if (z == lo && lo + 1 >= hi) break;
        }
    } else {
        compute(GetIntSetting(ZoomFactor));
    }
    SetLineSteps(ui::Size{cw, ch});
    const int a = (cw + ch) / 2;
    // These sizes follow the mean cell size in whole pixels: a mean of 32 gives an outline of 5, a
    // corner of 6 and a focus inset of 6.
    outlineWidth_ = edgeTolerance_ = a * 40 / 256;
    cornerSize_ = a * 48 / 256;
    focusInset_ = outlineWidth_ + 1;
    // During a fill this text belongs to FillProgress, which shows the memory in use there, so a
    // resize must not overwrite it.
    if (fillingState_ == 0) sizeText_ = std::to_string(pictureWidth) + "x" + std::to_string(pictureHeight);
    SetScrollRange(ui::Size{std::max(0, scrollWidth), std::max(0, scrollHeight)});
    if (viewWindow_) viewWindow_->UpdateZoomText();
}

void GridViewWindows::UpdateView() {
    if (!IsVisible()) return;
    UpdateGeometry();
    Invalidate();
    if (appearanceWindow_ && appearanceWindow_->IsViewShown()) appearanceWindow_->UpdateControls(ViewedGrid());
    // A change under a mouse that rests where it is: the cursor and the tip follow it.
    if (HasFocus()) {
        // The last mouse place is kept in client coordinates. Adding the scroll position turns it
        // into the view coordinates that the feedback expects.
        const ui::Point scroll = ScrollPosition();
        UpdateMouseFeedback(lastClient_.x + scroll.x, lastClient_.y + scroll.y);
    }
    UpdateSelectionStatus();
    UpdateFillGadget();
}

void GridViewWindows::UpdateFillGadget() {
    const Grid& grid = *ViewedGrid();
    std::string text;
    if (grid.FillCount() >= 2)
        text = "Fill " + std::to_string(grid.CurrentFill() + 1) + " of " + std::to_string(grid.FillCount());
    // Progress calls arrive often, so the status is published only when the text really changes.
    // With fewer than two fills the text is empty, which clears an earlier count.
    if (text == fillCountText_) return;
    fillCountText_ = std::move(text);
    PublishStatus();
}

int GridViewWindows::TextFontBodyHeight() const {
    // Measured in the chosen face on a context of the screen's resolution mapped to twips: faces
    // differ in how much of their height lies below the baseline, and the letters are centred on
    // the face's own box.
    const ui::Size perInch = ScreenResolution();
    gdi::DeviceCaps screen;
    screen.logPixelsX = perInch.width;
    screen.logPixelsY = perInch.height;
    gdi::ImageContext context(1, 1, ViewColour(WindowBackgroundColor), nullptr, screen);
    gdi::DeviceContext& dc = context.Context();
    dc.SetMapping(gdi::MappingMode::Twips, {}, {}, {0, 0});
    dc.SelectFont(appearance_.textFont.Get().font);
    const gdi::FontMetrics metrics = dc.Metrics();
    return metrics.height - 2 * metrics.descent;
}

void GridViewWindows::OnSize(ui::Size) {
    UpdateView();
    ScrollTo(ScrollPosition());
}

std::uint32_t GridViewWindows::Tick() const { return tick_ != nullptr ? tick_() : SteadyTick(); }

// Starting resets the per-run state and returns false. Stopping returns whether the state had
// become 2 in the meantime, which is why the old value is read before it is cleared.
bool GridViewWindows::SetFillingState(bool start) {
    if (start) {
        fillingState_ = 1;
        pollPacer_.Start();
        nextProgressSync_ = 0;
        // The step code outlives a run, so an Abandon left from the last fill would otherwise end
        // this one at its first progress call.
        pendingStepCode_ = FillStepCode::Continue;
        fillStartTime_ = std::time(nullptr);
        if (ViewedGrid()->SettingValue(GridSetting::StartManual) == 1) GetInteractiveFillingWindow();
        EnableToolsForFill(false);
        elapsedText_ = "00:00";
        sizeText_.clear();
        PublishStatus();
        ui::PumpWaitingMessages();
        return false;
    }
    const int old = fillingState_;
    // The state must be zero before UpdateGeometry runs, because only then does that method put
    // the picture size back in place of the memory text.
    fillingState_ = 0;
    EnableToolsForFill(true);
    elapsedText_.clear();
    UpdateGeometry();
    PublishStatus();
    return old == 2;
}

std::string GridViewWindows::ElapsedTimeText() const {
    const long seconds = static_cast<long>(std::time(nullptr) - fillStartTime_);
    char text[32];
    // Exactly one hour still reads "60:00"; a second later the text changes to "1:00:01".
    if (seconds <= 3600)
        std::snprintf(text, sizeof text, "%02ld:%02ld", seconds / 60, seconds % 60);
    else
        std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", seconds / 3600, seconds % 3600 / 60, seconds % 60);
    return text;
}

FillStepCode GridViewWindows::FillProgress(std::int32_t* pollInterval, std::int32_t event, int count,
                                           const char* format, const std::uint32_t* memory) {
    const Grid& grid = *ViewedGrid();
    const int maximum = grid.SettingValue(GridSetting::MaximumSolutions);
    const std::uint32_t now = Tick();
    if (pollInterval != nullptr) pollPacer_.Adapt(pollInterval, now);
    // The signed difference stays right when the tick wraps: now = 5 and a due time of 0xFFFFFFF0
    // give 21, so the sync is due. A negative event syncs at once, whatever the time.
    if (event < 0 || static_cast<std::int32_t>(now - nextProgressSync_) >= 0) {
        // The display catches up with the letters the search holds now.
        ViewedGrid()->SnapshotCellLetters();
        Invalidate();
        elapsedText_ = ElapsedTimeText();
        // This event only refreshes the letters and the elapsed time. It leaves before the next
        // sync time is moved and before messages are pumped.
        if (static_cast<std::uint32_t>(event) == static_cast<std::uint32_t>(FillStepCode::Continue))
            return FillStepCode::Continue;
        if (frame_ != nullptr) frame_->StepProgress(count);
        if (count > 0 && grid.SettingValue(GridSetting::BellMode) == 1 && count < maximum) Beep();
        // A frequency outside 0 to 2 would shift by a negative or oversized amount.
        const int shift = std::clamp(2 - GetIntSetting(FillSyncFrequency), 0, 2);
        // Frequency 0 waits 2000 ms, 1 waits 1000 ms and 2 waits 500 ms.
        nextProgressSync_ = now + (500u << shift);
    }
    if (pollInterval != nullptr || event >= 0) UpdateFillGadget();
    if (memory != nullptr) {
        char text[32];
        if (*memory >= 1048576u)
            std::snprintf(text, sizeof text, "%.1fMb", *memory / 1048576.0);
        else
            std::snprintf(text, sizeof text, "%.1fKb", *memory / 1024.0);
        sizeText_ = text;
    }
    if (format != nullptr) {
        const std::string text(format);
        if (text.size() < 1000) {
            statusText_ = FormatFillStatus(text, std::min(grid.FillCount(), maximum), maximum);
        } else {
            statusText_ = text;
        }
    }
    PublishStatus();
    // Messages run before the step code is read, so a decision made by a handler during the pump
    // reaches the search with this very return.
    ui::PumpWaitingMessages();
    return pendingStepCode_;
}

FillStepCode GridViewWindows::RunInteractiveFilling(InteractiveFillingFrame* frame, int slot) {
    // A close of the program asked for meanwhile has already decided the step.
    if (pendingStepCode_ == FillStepCode::Abandon) return FillStepCode::Abandon;
    SelectLights(std::vector<Light*>{frame->light}, 0);
    // The answer is stored as well as returned, so later FillProgress calls hand the same decision
    // to the search.
    pendingStepCode_ = GetInteractiveFillingWindow().Run(frame, slot);
    return pendingStepCode_;
}
