#pragma once
#include <memory>
#include <string>
#include <vector>

#include "richtext/FormattedTextDocument.h"

// Builds a document from paragraphs of segment texts, every segment in the default format.
inline void Build(FormattedTextDocument& document, const std::vector<std::vector<std::string>>& paragraphs) {
    document.Clear();
    for (const auto& texts : paragraphs) {
        auto paragraph = std::make_unique<FormattedTextParagraph>(DefaultParaFormat(), nullptr, DefaultCharFormat());
        paragraph->Segments.clear();
        for (const std::string& text : texts) {
            paragraph->Segments.push_back(std::make_unique<FormattedTextSegment>(DefaultCharFormat()));
            paragraph->Segments.back()->Text = text;
        }
        document.Paragraphs.push_back(std::move(paragraph));
    }
}

// The segment texts, paragraph by paragraph.
inline std::vector<std::vector<std::string>> Texts(const FormattedTextDocument& document) {
    std::vector<std::vector<std::string>> result;
    for (const auto& paragraph : document.Paragraphs) {
        result.emplace_back();
        for (const auto& segment : paragraph->Segments) result.back().push_back(segment->Text);
    }
    return result;
}
