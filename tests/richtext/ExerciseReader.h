#pragma once
#include <string>
#include <vector>

#include "richtext/DocumentRtfWriter.h"
#include "richtext/Outputter.h"
#include "richtext/RTFMergeContext.h"

// Runs a text through every conversion the program makes of outside RTF: each mode, table
// adoption and merging, range remapping, and writing the model back and reading it again.
inline void ExerciseReader(const std::string& text) {
    const std::string rtf = text.starts_with("{\\rtf1") ? text : "{\\rtf1 " + text;
    TextRange whole{0, static_cast<int>(rtf.size())};
    TextRange middle{static_cast<int>(rtf.size() / 2), static_cast<int>(rtf.size() + 10)};
    std::vector<TextRange*> ranges{&whole, &middle};
    for (OutputMode mode : {OutputPlainText, OutputHtml, OutputRtfGroup, OutputDocument}) {
        RTFMergeContext merge;
        FormattedTextDocument document;
        ConvertRtf(rtf, mode, 1, &merge, &document, &ranges, 0);
        std::string host = rtf;
        host.insert(host.size() / 2, ConvertRtf(rtf, OutputRtfGroup, 2, &merge, nullptr, nullptr, 1));
        merge.WriteTables(host, RTFMergeContext::TablePlacement::ReplaceHostTables);
        merge.WriteTables(host, RTFMergeContext::TablePlacement::AfterOpener);
        if (mode == OutputDocument) {
            FormattedTextDocument again;
            ConvertRtf(WriteDocumentRtf(document, 1, 1, 0, FormattedTextDocument::ToEnd), OutputDocument, 0, nullptr,
                       &again);
            ConvertRtf(WriteDocumentRangeRtf(document, DefaultCharFormat(), 1, document.Length() / 2), OutputPlainText);
        }
    }
}
