#pragma once
#include <cstdint>
#include <string>

#include "richtext/FormattedTextDocument.h"

// Small text helpers of the layout: the special characters' segments, field tokens for the
// editor and the display form of literal braces.
namespace layout {

// Makes every grid character (0x07) and tab a segment of its own; returns the document length.
std::uint32_t SplitSpecialSegments(FormattedTextDocument& document);

// A position strictly inside a known field token moves to the token's start (toStart) or just
// past its end; fieldNames holds the names, each between line feeds.
std::size_t SnapToFieldToken(const std::string& text, std::size_t position, bool toStart,
                             const std::string& fieldNames);

// The byte offset in a plain macro text (line breaks CR LF) of the place position document
// characters in (a paragraph end counts once).
std::size_t PositionWithLineBreaks(const std::string& text, std::size_t position);

// count characters of text from start (npos: to the end), 0x1E and 0x1F shown as braces.
std::string RestoreBraces(const std::string& text, std::size_t start = 0, std::size_t count = std::string::npos);

}  // namespace layout
