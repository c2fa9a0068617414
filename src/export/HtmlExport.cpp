/*
 * WriteHtml emits a comment, then either a picture tag or the grid as a table, then on request the
 * across and down clue lists. For the table, one scan of the whole grid settles which layout the
 * squares need, and the cell templates supply the sizes. Each square then becomes either one cell
 * or a small nested table with places for numbers, letters and bars. The helpers change a template
 * by finding a tag or attribute name in a lower-case copy and editing the original at the same
 * position, so the user's own spelling and extra attributes remain.
 */
#include "export/HtmlExport.h"

// The web page and the grid as an HTML table, assembled from the fifteen editable templates, whose
// cells are rewritten for colours and sizes; texts from the crossword are escaped on the way in, so
// that a clue cannot break the page.

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "document/Grid.h"
#include "document/GridViewAppearance.h"
#include "document/Light.h"
#include "export/ExportTexts.h"
#include "platform/Letters1252.h"
#include "richtext/Outputter.h"
#include "richtext/TextConversions.h"

namespace exporting {
namespace {

// Fills cells that have nothing to show. HtmlFillTemplate compares against this exact text to let
// it through unescaped.
constexpr const char* kNoBreakSpace = "&nbsp;";
using Attribute = std::optional<std::string>;

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The run of characters of the class that starts at or after from: its start and length.
template <typename Predicate>
bool FindRun(const std::string& text, std::size_t from, Predicate inRun, std::size_t& start, std::size_t& length) {
    // With the digit class and the text width="24", the start lands on the 2 and the length is 2.
    // When no character of the class follows, the result is false and the length is left alone.
    start = from;
    while (start < text.size() && !inRun(static_cast<unsigned char>(text[start]))) ++start;
    if (start == text.size()) return false;
    length = 0;
    while (start + length < text.size() && inRun(static_cast<unsigned char>(text[start + length]))) ++length;
    return true;
}

bool IsLowerLetter(unsigned char c) { return c >= 'a' && c <= 'z'; }

// Replaces the first run of the class after the first key after from.
template <typename Predicate>
void ReplaceRunAfter(std::string& text, std::size_t from, const char* key, Predicate inRun, const std::string& value) {
    // Lowering keeps the length, so positions found in the copy fit the original. The key itself
    // must be given in lower case.
    const std::string lower = Lower(text);
    const std::size_t at = lower.find(key, from);
    if (at == std::string::npos) return;
    std::size_t start = 0, length = 0;
    if (FindRun(lower, at + std::char_traits<char>::length(key), inRun, start, length))
        text.replace(start, length, value);
}

int NumberAfter(const std::string& lower, std::size_t from, const char* key, int fallback) {
    const std::size_t at = lower.find(key, from);
    std::size_t start = 0, length = 0;
    if (at == std::string::npos || !FindRun(lower, at, platform::IsDigit1252, start, length)) return fallback;
    // Nine digits give at most 999999999, which fits an int, so std::stoi cannot overflow on a
    // template with an absurdly long number.
    constexpr std::size_t kMostDigits = 9;
    return std::stoi(lower.substr(start, std::min(length, kMostDigits)));
}

// Two hyphens in a row could end the HTML comment early, so they are parted by a blank. The search
// resumes at the same place to catch longer runs: three hyphens become "- --" and then "- - -".
std::string CommentText(std::string text) {
    for (std::size_t at = text.find("--"); at != std::string::npos; at = text.find("--", at)) text.insert(at + 1, " ");
    return text;
}

// The facts of one scan of the grid that shape the table.
struct TableFacts {
    bool bars = false;
    // Set when the table cannot simply carry the foreground colour for its blocks to show through:
    // a hole would show it too, and a block with its own colour needs an attribute. Blocks then
    // state their colour one by one.
    bool plainBackgroundOff = false;
    bool extraNumbers = false;
    bool letters = false;
};

// The first two are values of a frame's cell, and any other value is treated as a hole. kHeavy is
// the value of a side or corner that gets a bar; the rest are indexes into the sides, the corners
// and the number texts.
constexpr int kLightSquare = 0;
constexpr int kBlock = 1;
constexpr int kHeavy = 1;
constexpr int kFrameEast = 2;
constexpr int kFrameSouth = 3;
constexpr int kSouthEastCorner = 2;
constexpr int kSecondNumber = 1;
constexpr int kThirdNumber = 2;
constexpr int kFourthNumber = 3;

// The facts hold for the whole grid, not for one square: a single bar or extra number gives every
// light square the same nested layout, which keeps rows and columns aligned.
TableFacts ScanGrid(const Grid& grid, bool letters) {
    TableFacts facts;
    facts.letters = letters;
    for (int y = 0; y < grid.Height(); ++y)
        for (int x = 0; x < grid.Width(); ++x) {
            const Grid::Frame frame = grid.CellFrame(x, y);
            const Cell& cell = *grid.CellAt(x, y);
            if (frame.cell != kLightSquare && frame.cell != kBlock) facts.plainBackgroundOff = true;
            if (frame.cell == kBlock && cell.ForegroundColour()) facts.plainBackgroundOff = true;
            if (frame.sides[kFrameEast] == kHeavy || frame.sides[kFrameSouth] == kHeavy) facts.bars = true;
            for (int n = kSecondNumber; n <= kFourthNumber; ++n)
                if (cell.GetNumberText(n)) facts.extraNumbers = true;
            // A cell whose text is blank brings in the letter layout even when letters were not
            // asked for; Square then shows the text of just such cells.
            if (cell.TextBlank()) facts.letters = true;
        }
    return facts;
}

// Writes the table form: the sizes and templates of the cells, then a row at a time.
class HtmlTableWriter {
public:
    HtmlTableWriter(const Grid& grid, const GridViewAppearance& appearance, const HtmlRequest& request)
        : grid_(grid), appearance_(appearance), request_(request), facts_(ScanGrid(grid, request.letters)) {
        // The enumeration of cell templates must keep the order of the settings from
        // GridNumberDataTags on, since the index is added to it. A template without a td tag
        // leaves its sizes at 0.
        for (int i = 0; i < kCellTemplates; ++i) {
            tags_[i] = Tag(GridNumberDataTags + i);
            HtmlCellSize(tags_[i], widths_[i], heights_[i]);
        }
        // The outer size starts from the block template and grows by what the nested layout adds.
        // With a block 24 wide, a bar 2 and a number cell 8, bars and extra numbers together give
        // 34.
        width_ = widths_[kBlockCell];
        height_ = heights_[kBlockCell];
        if (facts_.bars) width_ += widths_[kBarCell], height_ += heights_[kBarCell];
        if (facts_.extraNumbers) width_ += widths_[kNumberCell], height_ += heights_[kNumberCell];
        foreground_ = HtmlColourAttribute(appearance.foreground.Get());
        background_ = HtmlColourAttribute(appearance.background.Get());
    }

    void Write(std::string& out) const {
        out += HtmlTableWithColour(Tag(GridTableStartTags), facts_.plainBackgroundOff ? Attribute() : foreground_);
        // A block template without usable sizes makes width_ or height_ 0; the rows are then left
        // out, but the table's start and end are still written.
        for (int y = 0; y < grid_.Height() && width_ >= 1 && height_ >= 1; ++y) {
            out += "<tr><!-- row " + std::to_string(y + 1) + " -->" + kLineEnd;
            for (int x = 0; x < grid_.Width(); ++x) out += Square(x, y);
            out += std::string("</tr>") + kLineEnd;
        }
        out += Tag(GridTableEndTags) + kLineEnd;
    }

private:
    enum { kNumberCell, kTextCell, kBlockCell, kBarCell, kCellTemplates };

    std::string Tag(int setting) const { return appearance_.TagText(setting - GridTableStartTags); }

    std::string Square(int x, int y) const {
        const Grid::Frame frame = grid_.CellFrame(x, y);
        const Cell& cell = *grid_.CellAt(x, y);
        if (frame.cell == kBlock) {
            // Without a colour attribute the block shows the table's background, which Write has
            // set to the foreground colour in that case.
            Attribute colour;
            if (facts_.plainBackgroundOff)
                colour = cell.ForegroundColour() ? HtmlColourAttribute(*cell.ForegroundColour()) : foreground_;
            return HtmlCellTag(tags_[kBlockCell], width_, height_, colour);
        }
        if (frame.cell != kLightSquare)
            return "<td class=\"LorivaneGridCellHole\"" + HtmlSizeAttributes(width_, height_) + "></td>";
        // The square's own colour wins over the view's background; whether letters are shown is
        // passed on because the lookup depends on it.
        const std::optional<ui::Colour> own = cell.FindBackgroundColour(request_.letters);
        const std::string colour = own ? HtmlColourAttribute(*own) : background_;
        const std::string number = cell.GetComputedNumber().value_or(kNoBreakSpace);
        const std::string shown = cell.GetDisplayText();
        const std::string letters =
            (request_.letters || cell.TextBlank()) && !shown.empty() ? shown : std::string(kNoBreakSpace);
        const bool numbers = request_.numbers;
        // The number and text templates each fill one placeholder, so a single cell suffices only
        // when one kind of content is wanted and no bars are drawn. Bars always need the nested
        // table, as they are cells of their own.
        if (facts_.bars || (numbers && (facts_.extraNumbers || facts_.letters)))
            return Nested(cell, frame, colour, number, letters);
        if (numbers)
            return HtmlFillTemplate(HtmlCellTag(tags_[kNumberCell], width_, height_, colour), "{number}", number);
        return HtmlFillTemplate(HtmlCellTag(tags_[kTextCell], width_, height_, colour), "{text}", letters);
    }

    std::string NumberCell(int width, int height, const std::string& value, const char* horizontal = nullptr,
                           const char* vertical = nullptr) const {
        return HtmlFillTemplate(HtmlCellTag(tags_[kNumberCell], width, height, {}, horizontal, vertical), "{number}",
                                value);
    }
    std::string BarCell(int width, int height, const Attribute& colour) const {
        return HtmlCellTag(tags_[kBarCell], width, height, colour);
    }
    static std::string Corner(const Cell& cell, int index) { return cell.GetNumberText(index).value_or(kNoBreakSpace); }

    // Builds up to four rows: first number and second number, letters, fourth and third number,
    // then the southern bar. With extra numbers there are three columns, otherwise one, and bars
    // add a column on the east. The background goes on the nested table, so the inner cells carry
    // no colour except for heavy bars.
    std::string Nested(const Cell& cell, const Grid::Frame& frame, const std::string& colour, const std::string& number,
                       const std::string& letters) const {
        const bool n = request_.numbers, x = facts_.extraNumbers, l = facts_.letters, bars = facts_.bars;
        const bool east = frame.sides[kFrameEast] == kHeavy, south = frame.sides[kFrameSouth] == kHeavy;
        const Attribute right = east ? Attribute(foreground_) : Attribute();
        const Attribute bottom = south ? Attribute(foreground_) : Attribute();
        // The corner piece is filled when either adjoining bar is heavy, and also when only the
        // frame's corner is, so that bars of neighbouring squares meet without a gap.
        const Attribute corner =
            east || south || frame.corners[kSouthEastCorner] == kHeavy ? Attribute(foreground_) : Attribute();
        const int nw = widths_[kNumberCell], nh = heights_[kNumberCell];
        const int tw = widths_[kTextCell], th = heights_[kTextCell];
        const int bw = widths_[kBarCell], bh = heights_[kBarCell];
        int nW = nw, tW = tw, nH = nh, tH = th;
        // The text cell takes over the room of number cells that are not written. With a text cell
        // 16 wide and a number cell 8, it becomes 24, or 32 when extra numbers widen the grid,
        // equal to the 8 + 16 + 8 of the three columns.
        if (!n) {
            tW = x ? tw + 2 * nw : tw + nw;
            tH = x ? th + 2 * nh : th + nh;
        } else if (!x) {
            // Number and text are stacked in one column here, so both get the full width. If there
            // is no letter row either, the number cell also takes its height.
            nW = tW = tw + nw;
            if (!l) nH = th + nh;
        }
        std::string out =
            "<td class=\"LorivaneGridCellNested\">" + HtmlTableWithColour(Tag(GridNestedTableStartTags), colour);
        if (n) {
            out += "<tr>" + NumberCell(nW, nH, number);
            if (x) out += NumberCell(tw, nH, "") + NumberCell(nW, nH, Corner(cell, kSecondNumber), "right", "top");
            if (bars) out += BarCell(bw, nH, right);
            out += "</tr>";
        }
        // The middle row is needed without letters too: when numbers are off it is the only
        // content row, and with extra numbers it keeps the top and bottom numbers apart.
        if (l || !n || x) {
            out += "<tr>";
            if (n && x) out += NumberCell(nW, tH, "");
            out += HtmlFillTemplate(HtmlCellTag(tags_[kTextCell], tW, tH, {}), "{text}", letters);
            if (n && x) out += NumberCell(nW, tH, "");
            if (bars) out += BarCell(bw, tH, right);
            out += "</tr>";
        }
        if (n && x) {
            // Numbers run clockwise from the top left, so the fourth stands at the bottom left and
            // the third at the bottom right.
            out += "<tr>" + NumberCell(nW, nH, Corner(cell, kFourthNumber), "left", "bottom") + NumberCell(tw, nH, "") +
                   NumberCell(nW, nH, Corner(cell, kThirdNumber), "right", "bottom");
            if (bars) out += BarCell(bw, nH, right);
            out += "</tr>";
        }
        // This row must have as many cells as the rows above, hence the same test for three
        // columns. A side that is not heavy still gets its cell, just without colour, so that the
        // square keeps its size.
        if (bars) {
            out += "<tr>";
            if (n && x) out += BarCell(nW, bh, bottom);
            out += BarCell(tW, bh, bottom);
            if (n && x) out += BarCell(nW, bh, bottom);
            out += BarCell(bw, bh, corner) + "</tr>";
        }
        return out + Tag(GridNestedTableEndTags) + "</td>";
    }

    // References, not copies: grid, appearance and request must outlive the writer. WriteHtml uses
    // it as a temporary within one statement.
    const Grid& grid_;
    const GridViewAppearance& appearance_;
    const HtmlRequest& request_;
    TableFacts facts_;
    std::string tags_[kCellTemplates];
    int widths_[kCellTemplates] = {};
    int heights_[kCellTemplates] = {};
    int width_ = 0;
    int height_ = 0;
    std::string foreground_;
    std::string background_;
};

// A template that names its own source, or has no img tag, is used as it stands. Sizes are added
// only when it mentions neither width nor height, so a user who sets just one of them keeps
// control of the scaling.
std::string PictureForm(const std::string& tags, const HtmlRequest& request) {
    const std::string lower = Lower(tags);
    const std::size_t img = lower.find("<img");
    if (img == std::string::npos || lower.find("src", img) != std::string::npos) return tags;
    std::string attributes = " src=\"" + HtmlReference(request.imageReference) + "\"";
    if (lower.find("width", img) == std::string::npos && lower.find("height", img) == std::string::npos)
        attributes += HtmlSizeAttributes(request.pictureWidth, request.pictureHeight);
    return std::string(tags).insert(img + 4, attributes);
}

// The letters flag turns the clue list into an answer list: it selects the item template and also
// which text a light must have to be listed. The list's start and end templates are written even
// if no light qualifies.
void AppendClueList(const Grid& grid, const GridViewAppearance& appearance, bool across, bool letters,
                    std::string& out) {
    const auto tag = [&](int setting) { return appearance.TagText(setting - GridTableStartTags); };
    const std::string item = tag(letters ? AnswerTags : ClueTags);
    out += tag(across ? AcrossStartTags : DownStartTags) + kLineEnd;
    for (Light* light : LightsByFirstCell(grid, across)) {
        if (!(letters ? light->Explanation() : light->Clue())) continue;
        out += RestoreBraces(light->ClueLine(item, OutputHtml, 0, nullptr, nullptr)) + kLineEnd;
    }
    out += tag(across ? AcrossEndTags : DownEndTags) + kLineEnd;
}

}  // namespace

// The leading blank lets the result be inserted directly behind a tag name. Red 255, green 128 and
// blue 0 give #ff8000; six digits and the terminator fit the buffer.
std::string HtmlColourAttribute(ui::Colour colour) {
    char hex[8];
    std::snprintf(hex, sizeof hex, "%02x%02x%02x", ui::RedOf(colour), ui::GreenOf(colour), ui::BlueOf(colour));
    return std::string(" bgcolor=\"#") + hex + "\"";
}

std::string HtmlSizeAttributes(int width, int height) {
    return " width=\"" + std::to_string(width) + "\" height=\"" + std::to_string(height) + "\"";
}

// Without a td tag both sizes keep the caller's values, so callers must initialise them; a td
// without a number after the name yields 0.
void HtmlCellSize(const std::string& tags, int& width, int& height) {
    const std::string lower = Lower(tags);
    const std::size_t td = lower.find("<td");
    if (td == std::string::npos) return;
    width = NumberAfter(lower, td, "width", 0);
    height = NumberAfter(lower, td, "height", 0);
}

// A bgcolor anywhere in the template wins over the computed one. Otherwise the attribute goes
// right behind the six characters of the tag's opening.
std::string HtmlTableWithColour(const std::string& tags, const std::optional<std::string>& attribute) {
    std::string out = tags;
    const std::string lower = Lower(tags);
    const std::size_t table = lower.find("<table");
    if (attribute && lower.find("bgcolor") == std::string::npos && table != std::string::npos)
        out.insert(table + 6, *attribute);
    return out + kLineEnd;
}

// Sizes and alignment replace values already in the template; an attribute the user left out is
// not added. Only the colour is inserted, and only where no bgcolor follows the td. All edits lie
// behind td, so that position stays valid throughout, while the lower-case copy has to be made
// anew after each change.
std::string HtmlCellTag(std::string tags, int width, int height, const std::optional<std::string>& attribute,
                        const char* horizontal, const char* vertical) {
    const std::size_t td = Lower(tags).find("<td");
    if (td == std::string::npos) return tags + kLineEnd;
    ReplaceRunAfter(tags, td, "width", platform::IsDigit1252, std::to_string(width));
    ReplaceRunAfter(tags, td, "height", platform::IsDigit1252, std::to_string(height));
    if (attribute && Lower(tags).find("bgcolor", td) == std::string::npos) tags.insert(td + 3, *attribute);
    if (horizontal) ReplaceRunAfter(tags, td, "align", IsLowerLetter, horizontal);
    if (vertical) ReplaceRunAfter(tags, td, "valign", IsLowerLetter, vertical);
    return tags + kLineEnd;
}

// The placeholder matches in either case, and only its first occurrence is filled. A template
// without it is returned unchanged, so the user can leave a value out. The no-break space skips
// the escaping, which would turn it into visible text.
std::string HtmlFillTemplate(std::string tags, const std::string& placeholder, const std::string& value) {
    const std::size_t at = Lower(tags).find(Lower(placeholder));
    if (at == std::string::npos) return tags;
    return tags.replace(at, placeholder.size(), value == kNoBreakSpace ? value : EscapeText(value, OutputHtml));
}

// In a link, # would start a fragment and ? a query, and a bare % would be read as an escape, so
// a#1.png becomes a%231.png. Each character is looked at once, so the added % is not encoded
// again. The HTML escaping comes last, for the attribute the result is placed in.
std::string HtmlReference(const std::string& path) {
    std::string encoded;
    for (const char c : path) {
        if (c == '%' || c == '#' || c == '?') {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", static_cast<unsigned char>(c));
            encoded += hex;
        } else {
            encoded += c;
        }
    }
    return EscapeText(encoded, OutputHtml);
}

// An empty image reference selects the table form. Output is appended to out, so text already
// there is kept.
void WriteHtml(const Grid& grid, const GridViewAppearance& appearance, const HtmlRequest& request, std::string& out) {
    out += "<!-- " + CommentText(request.comment) + " -->" + kLineEnd;
    if (!request.imageReference.empty())
        out += PictureForm(appearance.TagText(GridImageTags - GridTableStartTags), request) + kLineEnd;
    else
        HtmlTableWriter(grid, appearance, request).Write(out);
    if (!request.clueLists) return;
    AppendClueList(grid, appearance, true, request.letters, out);
    AppendClueList(grid, appearance, false, request.letters, out);
}

}  // namespace exporting
