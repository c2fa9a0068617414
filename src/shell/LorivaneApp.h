#pragma once
#include <memory>
#include <string>
#include <vector>

#include "shell/LorivaneFrameWindow.h"

class Grid;
class GridOutputWindows;

// Makes the main window of a run: the grid view on the document, the frame around it at its saved
// place, the document's exporter, and the random seed the clue databases' random choice starts from.
// The exporter is the application's: it outlives the frame and its grid view, and goes before the
// document, which the caller deletes after the application.
class LorivaneApp {
public:
    LorivaneApp(Grid* grid, std::vector<std::string> arguments);
    ~LorivaneApp();
    LorivaneApp(const LorivaneApp&) = delete;
    LorivaneApp& operator=(const LorivaneApp&) = delete;

    // Builds the view and the frame, which opens the first document, then the exporter.
    LorivaneFrameWindow& InitMainWindow();
    // Shows the frame (maximised when it was so at the last exit) and starts it up.
    void InitInstance();
    LorivaneFrameWindow* Frame() const { return frame_.get(); }
    // None before the main window is made.
    GridOutputWindows* Exporter() const { return exporter_.get(); }

private:
    Grid* grid_;
    std::vector<std::string> arguments_;
    bool zoomed_ = false;
    std::unique_ptr<LorivaneFrameWindow> frame_;
    std::unique_ptr<GridOutputWindows> exporter_;
};
