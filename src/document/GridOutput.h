#pragma once
#include <string>

class Grid;

// What the document asks of its exporter: the choices of the Export dialog.
struct GridOutputRequest {
    int destination = 0;     // 0 file, 2 clipboard
    std::string outputPath;  // the export file
    std::string imagePath;   // the grid picture file, for formats that write one beside the text
    int format = 0;          // ExportFormat 0-6
    int gridFormat = 0;      // ExportGridFormat 0-6
    int contentFlags = 0;    // ExportContentFlags bits 0-5
};

// The grid's exporter. Constructing one registers it as the grid's output; destroying it
// clears the registration.
class GridOutput {
public:
    explicit GridOutput(Grid* grid);
    GridOutput(const GridOutput&) = delete;
    GridOutput& operator=(const GridOutput&) = delete;
    virtual ~GridOutput();

    virtual bool Output(const GridOutputRequest& request) = 0;

protected:
    Grid* ExportedGrid() const { return grid_; }

private:
    Grid* grid_;
};
