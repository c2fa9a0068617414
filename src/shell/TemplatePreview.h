#pragma once
// The New Crossword wizard's picture of a grid: which cells are light cells, holes and blocks, and
// where the boundaries between light cells lie, read from a grid template or made from a custom
// size and starting pattern, with the statistics of the template's lights.
#include <istream>
#include <optional>
#include <string>
#include <vector>

class TemplatePreview {
public:
    enum CellFlag : unsigned char { LightCell = 1, Hole = 2, LeftBoundary = 4, TopBoundary = 8 };
    static constexpr int kMaxSide = 100;
    static constexpr int kMaxLength = 100;
    static constexpr const char* kInvalidText = "-- TEMPLATE INVALID --";

    // Reads a grid template; false, with an empty preview, when its header is not valid or it
    // could not be read to its end.
    bool Read(std::istream& in);
    // The custom grid of that size and starting pattern; empty unless both sides lie in 1 to 100.
    void MakeCustom(int columns, int rows, int pattern);
    // No picture and no statistics.
    void Clear();

    int Columns() const { return columns_; }
    int Rows() const { return rows_; }
    bool IsEmpty() const { return columns_ == 0 || rows_ == 0; }
    unsigned char Cell(int column, int row) const;
    // "34 answers:" and a line per light length present: the tooltip of the preview.
    const std::string& Statistics() const { return statistics_; }
    // What the template said of itself and of its puzzle, when it said it.
    const std::string& Description() const { return description_; }
    const std::optional<std::string>& UnchModel() const { return unchModel_; }
    const std::optional<int>& CheckingType() const { return checkingType_; }

private:
    void Reset(int columns, int rows, unsigned char flags);
    bool Inside(int column, int row) const;
    unsigned char& At(int column, int row);
    void MarkLight(int x1, int y1, int x2, int y2);
    void MakeStatistics();

    int columns_ = 0;
    int rows_ = 0;
    std::vector<unsigned char> cells_;
    std::vector<int> lengths_;
    std::string statistics_;
    std::string description_;
    std::optional<std::string> unchModel_;
    std::optional<int> checkingType_;
};
