/*
 * Checks the HTML export from its smallest pieces up to whole pages. The helpers treat a
 * template's tags as plain text: they find a word, read or replace the value after it, and leave
 * the rest as the template has it. WriteHtml is then run on sample grids, and its pages are
 * compared with stored files or searched for particular tags. Which form it writes depends on the
 * request, where an image reference selects a picture in place of a table. Template overrides
 * belong to a document's appearance, so tests that set them work on a document of their own.
 */
#include <gtest/gtest.h>

#include "ExportTesting.h"
#include "FillTesting.h"
#include "export/HtmlExport.h"

namespace {
using namespace export_testing;
using namespace exporting;

TEST(HtmlHelpers, Attributes) {
    // Each colour part takes two hex digits, so 1 becomes 01. The attributes begin with a space so
    // that they can be put straight after a tag's name.
    EXPECT_EQ(HtmlColourAttribute(ui::Rgb(1, 2, 255)), " bgcolor=\"#0102ff\"");
    EXPECT_EQ(HtmlSizeAttributes(3, 40), " width=\"3\" height=\"40\"");
}

// Reads the size from the first td, whatever the case of its letters or the kind of quotes. The
// second row shows that a width before the td does not count: 5 is read, not 12.
TEST(HtmlHelpers, CellSize) {
    const struct {
        const char* tags;
        int width, height;
    } cases[] = {
        {"<TD Width=\"12\" HEIGHT='7'>", 12, 7},
        {"<p width=\"12\"><td height=3 width=\"5\">", 5, 3},
        {"<td class=\"x\">&nbsp;</td>", 0, 0},
        {"<td width height=\"9\">", 9, 9},  // the first digits after the word, wherever they are
        {"<p>no cell</p>", -1, -1},         // no cell: both as they were
    };
    for (const auto& each : cases) {
        // Starting at -1 tells the two kinds of missing size apart: a cell that names no size
        // gives 0, while tags without a cell leave the caller's values alone.
        int width = -1, height = -1;
        HtmlCellSize(each.tags, width, height);
        EXPECT_EQ(width, each.width) << each.tags;
        EXPECT_EQ(height, each.height) << each.tags;
    }
}

TEST(HtmlHelpers, TableWithColour) {
    const std::string attribute = " bgcolor=\"#000000\"";
    // The attribute goes directly after the tag's name, whose capitals are kept. A table with a
    // colour of its own stays as it is, as does a tag that is no table, and a line end is added in
    // every case.
    EXPECT_EQ(HtmlTableWithColour("<TABLE border=1>", attribute), "<TABLE bgcolor=\"#000000\" border=1>\r\n");
    EXPECT_EQ(HtmlTableWithColour("<table BGCOLOR=red>", attribute), "<table BGCOLOR=red>\r\n");
    EXPECT_EQ(HtmlTableWithColour("<div>", attribute), "<div>\r\n");
    EXPECT_EQ(HtmlTableWithColour("<table>", std::nullopt), "<table>\r\n");
}

TEST(HtmlHelpers, CellTag) {
    const std::string colour = " bgcolor=\"#ffffff\"";
    // Every row is given width 10 and height 120. In the first, width="8" becomes width="10" and
    // height="8" becomes height="120", with the quotes kept and the colour put in front. A null
    // alignment asks for no change of that kind, and a th is not taken for a cell, so it gains
    // nothing but the line end.
    const struct {
        const char* tags;
        std::optional<std::string> attribute;
        const char* horizontal;
        const char* vertical;
        const char* result;
    } cases[] = {
        {"<td width=\"8\" height=\"8\" align=\"left\" valign=\"top\">x</td>", colour, "right", "bottom",
         "<td bgcolor=\"#ffffff\" width=\"10\" height=\"120\" align=\"right\" valign=\"bottom\">x</td>\r\n"},
        // A cell with its own colour keeps it; one without a width gets none.
        {"<TD BGCOLOR=\"red\" HEIGHT=1>", colour, nullptr, nullptr, "<TD BGCOLOR=\"red\" HEIGHT=120>\r\n"},
        // "align" is found first at the end of "valign" when that comes first.
        {"<td valign=\"top\" align=\"left\">", std::nullopt, "right", nullptr,
         "<td valign=\"right\" align=\"left\">\r\n"},
        {"<th width=1>", colour, "right", "top", "<th width=1>\r\n"},
    };
    for (const auto& each : cases)
        EXPECT_EQ(HtmlCellTag(each.tags, 10, 120, each.attribute, each.horizontal, each.vertical), each.result)
            << each.tags;
}

TEST(HtmlHelpers, FillTemplate) {
    // The placeholder is found in any mix of capitals, and just the first one is filled, so the
    // second {number} survives. Values are escaped, except that "&nbsp;" passes through whole to
    // keep an empty cell open. The byte E9 comes out as &eacute;, so values are taken as
    // single-byte Western text and not as UTF-8.
    const struct {
        const char* tags;
        const char* placeholder;
        const char* value;
        const char* result;
    } cases[] = {
        {"<b>{Number}</b>{number}", "{number}", "12", "<b>12</b>{number}"},
        {"<b>{text}</b>", "{text}", "&nbsp;", "<b>&nbsp;</b>"},
        {"<b>{text}</b>", "{text}", "&", "<b>&amp;</b>"},
        {"<b>{text}</b>", "{text}", "<\"\xE9\">", "<b>&lt;&quot;&eacute;&quot;&gt;</b>"},
        {"<b>{text}</b>", "{text}", "", "<b></b>"},
        {"<b>none</b>", "{text}", "x", "<b>none</b>"},
    };
    for (const auto& each : cases)
        EXPECT_EQ(HtmlFillTemplate(each.tags, each.placeholder, each.value), each.result) << each.tags;
}

TEST(HtmlHelpers, ReferenceIsPercentEncodedThenEscaped) {
    // A bare # or ? would end the file name in a link, and a bare % would start an escape, so
    // these three are encoded while the space stays.
    EXPECT_EQ(HtmlReference("a b#1?%.png"), "a b%231%3F%25.png");
    EXPECT_EQ(HtmlReference("x&y\"<.png"), "x&amp;y&quot;&lt;.png");
}

// The HTML of a document, the comment "test".
std::string Html(Document& document, bool numbers, bool letters, bool clueLists, const std::string& image = {}) {
    HtmlRequest request;
    request.numbers = numbers;
    request.letters = letters;
    request.clueLists = clueLists;
    request.comment = "test";
    // Left empty, this gives one of the table forms; with a name, the page shows the picture at
    // the size set below.
    request.imageReference = image;
    request.pictureWidth = 120;
    request.pictureHeight = 80;
    std::string out;
    WriteHtml(document.grid, document.view.Appearance(), request, out);
    return out;
}

TEST(WriteHtml, TableFormsGoldenFiles) {
    // The same document is written three times with different requests, so the differences between
    // these pages come from the request alone.
    Document small;
    Sample3x3(small);
    // No bars, numbers or letters: one text cell a square.
    ExpectGolden(Html(small, false, false, false), "html-plain.htm");
    // Numbers wanted: one number cell a square; with the puzzle's clue lists.
    ExpectGolden(Html(small, true, false, true), "html-numbers.htm");
    // Numbers and the solution: a nested table of a number row and a letter row.
    ExpectGolden(Html(small, true, true, false), "html-solution.htm");
    // A hole, bars, corner numbers, the solution's lists.
    Document five;
    Barred5x5(five.grid);
    five.grid.CellAt(0, 2)->SetNumberText(1, "a");
    five.grid.CellAt(0, 2)->SetNumberText(2, "b");
    five.grid.Refresh();
    ExpectGolden(Html(five, true, true, true), "html-barred.htm");
}

TEST(WriteHtml, PictureFormGoldenFile) {
    Document small;
    Sample3x3(small);
    // The # in the name makes the stored page cover the encoding of the reference as well.
    ExpectGolden(Html(small, true, false, true, "grid #1.png"), "html-picture.htm");
}

TEST(WriteHtml, PictureTemplates) {
    // The source and size are added right after the tag's name. A template with its own source is
    // left alone, and one with its own width gets the source but neither width nor height, so the
    // picture is not stretched by a mixed pair.
    const struct {
        const char* tags;
        const char* line;
    } cases[] = {
        {"<IMG alt=x>", "<IMG src=\"g.png\" width=\"120\" height=\"80\" alt=x>"},
        {"<img src=\"own.png\">", "<img src=\"own.png\">"},  // its own source: unchanged
        {"<img width=\"50\">", "<img src=\"g.png\" width=\"50\">"},
        {"<p>no image</p>", "<p>no image</p>"},
    };
    for (const auto& each : cases) {
        // A fresh document for each row keeps one row's override from reaching the next.
        Document document;
        Sample3x3(document);
        // Overrides are numbered from the first tag setting, hence the subtraction.
        document.view.Appearance().SetTagOverride(GridImageTags - GridTableStartTags, std::string(each.tags));
        EXPECT_EQ(Html(document, false, false, false, "g.png"), std::string("<!-- test -->\r\n") + each.line + "\r\n")
            << each.tags;
    }
}

TEST(WriteHtml, CommentCannotEndEarlyAndHoleTablesColourEachBlock) {
    Document document;
    Sample3x3(document);
    HtmlRequest request;
    // Two hyphens in a row could close the comment, so a space goes after each hyphen that another
    // follows: "a--b---c" becomes "a- -b- - -c".
    request.comment = "a--b---c";
    std::string out;
    WriteHtml(document.grid, document.view.Appearance(), request, out);
    EXPECT_EQ(out.substr(0, out.find("\r\n")), "<!-- a- -b- - -c -->");
    // The plain grid's table takes the foreground colour and its block none.
    EXPECT_NE(out.find("<table bgcolor"), std::string::npos);
    EXPECT_EQ(out.find("LorivaneGridCellBlock\" bgcolor"), std::string::npos);
}

TEST(WriteHtml, TinyBlockTemplateGivesNoRows) {
    Document document;
    Sample3x3(document);
    // This block template names no size, which HtmlCellSize reads as 0 by 0. With no size to build
    // from, the page has no rows, yet its table must still be closed.
    document.view.Appearance().SetTagOverride(GridBlockDataTags - GridTableStartTags, std::string("<td>&nbsp;</td>"));
    const std::string out = Html(document, false, false, false);
    EXPECT_EQ(out.find("<tr>"), std::string::npos);
    EXPECT_NE(out.find("</table>"), std::string::npos);
}

}  // namespace
