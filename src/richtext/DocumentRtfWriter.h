#pragma once
#include <cstdint>
#include <string>

#include "richtext/CharFormat.h"
#include "richtext/FormattedTextDocument.h"

// Writes a FormattedTextDocument, or the positions [start, end) of it, as an RTF document.
// With paragraph formatting 1 breaks, sections and paragraph formats are written; with the
// final mark 1 one more "\par " follows the last paragraph. Pass 0 and ToEnd for the whole text.
std::string WriteDocumentRtf(const FormattedTextDocument& document, int paragraphFormatting, int finalParagraphMark,
                             std::uint32_t start, std::uint32_t end);

// Only the characters of [start, end) and their formats, through RTFStream: text in the default
// format carries no format codes.
std::string WriteDocumentRangeRtf(const FormattedTextDocument& document, const CharFormat& defaultFormat,
                                  std::uint32_t start, std::uint32_t end);

// "\red<r>\green<g>\blue<b>;"
std::string ColourToRtf(ui::Colour colour);
// "\fcharset<n> <face>;" ("System;" when the format names no face).
std::string FontToRtf(const CharFormat& format);
void AppendRtfToggle(std::string& text, const char* keyword, std::uint32_t oldBit, std::uint32_t newBit);
void AppendRtfEffect(std::string& text, std::uint32_t maskBit, std::uint32_t effectBit, const char* keyword);
void AppendRtfEscaped(std::string& text, const std::string& plain);
