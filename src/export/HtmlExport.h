#pragma once
// The HTML of the web page and of the grid as an HTML table, assembled from the fifteen editable
// templates of the grid view's appearance, and the helpers that rewrite a template's cell.
#include <optional>
#include <string>

#include "platform/ui/Colour.h"

class Grid;
struct GridViewAppearance;

namespace exporting {

struct HtmlRequest {
    bool numbers = false;
    bool letters = false;    // the solution is shown
    bool clueLists = false;  // the web page, not the grid alone
    std::string comment;
    std::string imageReference;  // empty for the table form
    int pictureWidth = 0;
    int pictureHeight = 0;
};

// " bgcolor=\"#rrggbb\"".
std::string HtmlColourAttribute(ui::Colour colour);
// " width=\"w\" height=\"h\"".
std::string HtmlSizeAttributes(int width, int height);
// The digits after "width" and "height" in the template's first "<td"; both stay as they were
// without one.
void HtmlCellSize(const std::string& tags, int& width, int& height);
// The template and a line end, the attribute put after its "<table" unless it has a colour.
std::string HtmlTableWithColour(const std::string& tags, const std::optional<std::string>& attribute);
// The template's cell resized, coloured (unless it has its own colour) and aligned, and a line end.
std::string HtmlCellTag(std::string tags, int width, int height, const std::optional<std::string>& attribute,
                        const char* horizontal = nullptr, const char* vertical = nullptr);
// The first placeholder (in any case) replaced by the value, escaped unless it is "&nbsp;".
std::string HtmlFillTemplate(std::string tags, const std::string& placeholder, const std::string& value);
// A file name as an attribute value: '%', '#' and '?' percent-encoded, then HTML-escaped.
std::string HtmlReference(const std::string& path);

void WriteHtml(const Grid& grid, const GridViewAppearance& appearance, const HtmlRequest& request, std::string& out);

}  // namespace exporting
