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

// The document as text, each paragraph end written as a line feed.
inline std::string Flatten(const FormattedTextDocument& document) {
    std::string text;
    for (const auto& paragraph : document.Paragraphs) {
        for (const auto& segment : paragraph->Segments) text += segment->Text;
        text += '\n';
    }
    return text;
}
