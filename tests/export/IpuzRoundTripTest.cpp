// native -> ipuz -> native keeps what ipuz carries, and the document read back writes the same
// ipuz bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "ExportTesting.h"
#include "FillTesting.h"
#include "richtext/Outputter.h"
#include "richtext/TextConversions.h"

namespace {
using namespace export_testing;

const std::vector<std::string> kSampleWords = {"QUICK", "BROWN", "FOXES", "JUMPS", "OVER",
                                               "THE",   "LAZY",  "DOGS",  "ICE",   "CREAM"};

// Carried tests the style against this value alone, so documents with two different styles other
// than 8 still compare as equal.
constexpr int kEnumerationsNone = 8;

// Folds an edge value into three classes: 6 and above give "o", 1 to 5 give "d", zero and below
// "-". Values 6 and 9 therefore compare as equal, while 5 and 6 differ.
std::string EdgeKind(int value) { return value > 5 ? "o" : value > 0 ? "d" : "-"; }

// Everything of the document that ipuz carries, as text.
std::string Carried(Document& document) {
    Grid& grid = document.grid;
    std::ostringstream out;
    out << grid.Width() << 'x' << grid.Height() << " enumerations "
        << (grid.SettingValue(GridSetting::EnumerationStyle) != kEnumerationsNone) << '\n';
    // The kind and version come back as fields of their own; the bytes written show them.
    for (const char* name : {"Title", "Copyright"})
        out << name << '=' << grid.MacroText(name, false, OutputPlainText) << '\n';
    for (int y = 0; y < grid.Height(); ++y)
        for (int x = 0; x < grid.Width(); ++x) {
            const Cell& cell = *grid.CellAt(x, y);
            out << x << ',' << y << ' ';
            // A cell in no light is reduced to hole or block. The continue skips its letters,
            // colours and edges, so differences there are not compared.
            if (cell.LightCount() == 0) {
                out << (cell.GetBlockHole() != 0 ? "hole\n" : "block\n");
                continue;
            }
            // Stays 0 in the output when CellTextColour returns false, so such a cell reads the
            // same as one whose text colour is 0.
            Colour text = 0;
            const bool coloured = document.view.CellTextColour(cell, &text);
            int kinds[4];
            grid.CellEdges(x, y, &kinds[0], &kinds[1], &kinds[2], &kinds[3]);
            out << cell.GetLetters().value_or("-") << " given=" << cell.TextBlank()
                << " number=" << cell.GetComputedNumber().value_or("-");
            // Corners 1 to 3 only, as the number before them comes from GetComputedNumber. A
            // corner without text and one with empty text read the same.
            for (int corner = 1; corner < 4; ++corner) out << '/' << cell.GetNumberText(corner).value_or("");
            out << " marker=" << cell.Marker() << " bg=" << cell.FindBackgroundColour(false).value_or(0)
                << " hl=" << cell.FindBackgroundColour(true).value_or(0) << " text=" << (coloured ? text : 0)
                << " edges=";
            for (int side = North; side <= West; ++side) out << EdgeKind(grid.EdgeValue(cell, side));
            for (const int kind : kinds) out << (kind == 1 ? 'B' : '.');
            out << '\n';
        }
    // Lights in the order of their extents, whatever order they were made in.
    std::vector<std::string> lights;
    for (Light* light : grid.Lights()) {
        const Extent e = light->Extent();
        // value_or returns a temporary; binding it to the const reference keeps it alive to the
        // end of the loop body.
        const std::string& clue = light->Clue().value_or("");
        std::ostringstream line;
        line << e.x1 << ',' << e.y1 << '-' << e.x2 << ',' << e.y2 << " n=" << light->NumberText(true, nullptr)
             << " clue=" << (IsRtf(clue) ? ConvertRtf(clue, OutputHtml) : EscapeText(clue, OutputHtml))
             << " enum=" << light->IpuzEnumeration() << " decoupled=" << light->TextDecoupled()
             << " answer=" << light->Answer(true).value_or("-") << '\n';
        lights.push_back(line.str());
    }
    // The order is that of text, so a light at x 10 comes before one at x 2. That is enough, since
    // both documents are sorted alike.
    std::sort(lights.begin(), lights.end());
    for (const std::string& line : lights) out << line;
    return out.str();
}

// Returns void because ASSERT_EQ needs it. A failed assertion leaves only this function, before
// the Refresh, and the calling test goes on.
void ReadNative(Document& document, const std::string& text) {
    std::istringstream in(text);
    // Only the low six bits of the result must be clear: 0x40 would pass, 0x01 would not.
    ASSERT_EQ(document.grid.ReadNative(&in, 0, 0, 0) & 0x3F, 0);
    document.grid.Refresh();
}

std::string WriteNative(Document& document) {
    std::ostringstream out;
    document.grid.WriteNative(out, Grid::WriteComplete);
    return out.str();
}

// With enumerations or without: a clue without one is written as a bare pair unless it must carry
// more, as a decoupled light's answer.
TEST(IpuzRoundTrip, NativeToIpuzToNativeKeepsWhatIpuzCarries) {
    const std::string words = fill_testing::WordList(kSampleWords);
    for (int sample = 0; sample < 3; ++sample)
        for (const bool enumerations : {true, false}) {
            SCOPED_TRACE(enumerations ? "with enumerations" : "without enumerations");
            Document original;
            if (sample == 0) Sample3x3(original);
            if (sample == 1) Sample5x5(original, words);
            if (sample == 2) Sample15x15(original);
            if (!enumerations) original.grid.Setting(GridSetting::EnumerationStyle).SetOverride(kEnumerationsNone);
            Document native;
            // The baseline is itself read from native text, so whatever the native format drops
            // does not count as a loss of ipuz.
            ReadNative(native, WriteNative(original));
            const std::string ipuz = WriteIpuz(native);

            Document read;
            ASSERT_EQ(ReadIpuz(read, ipuz), 0) << read.grid.UnrecognisedPartsText();
            // Both documents get the same dictionary before the refresh, so that it cannot be the
            // cause of a difference.
            read.grid.SetDictionary(native.grid.DictionarySpec(true), false);

            read.grid.Refresh();
            EXPECT_EQ(Carried(read), Carried(native)) << sample;
            // Catches what Carried leaves out, such as the kind and version.
            EXPECT_EQ(WriteIpuz(read), ipuz) << sample;

            Document back;
            ReadNative(back, WriteNative(read));
            EXPECT_EQ(Carried(back), Carried(native)) << sample;
        }
}

}  // namespace
