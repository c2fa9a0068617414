#pragma once
#include <memory>
#include <string>
#include <vector>

#include "shell/LorivaneFrameWindow.h"

class Grid;

// Makes the main window of a run: the grid view on the document, the frame around it at its saved
// place, and the random seed the clue databases' random choice starts from.
class LorivaneApp {
public:
    LorivaneApp(Grid* grid, std::vector<std::string> arguments);
    ~LorivaneApp();
    LorivaneApp(const LorivaneApp&) = delete;
    LorivaneApp& operator=(const LorivaneApp&) = delete;

    // Builds the view and the frame; the frame opens the first document.
    LorivaneFrameWindow& InitMainWindow();
    // Shows the frame (maximised when it was so at the last exit) and starts it up.
    void InitInstance();
    LorivaneFrameWindow* Frame() const { return frame_.get(); }

private:
    Grid* grid_;
    std::vector<std::string> arguments_;
    bool zoomed_ = false;
    std::unique_ptr<LorivaneFrameWindow> frame_;
};
