#pragma once
#include <array>
#include <cstddef>
#include <string>

#include "richtext/CharFormat.h"
#include "richtext/Outputter.h"

// Small conversions between plain text, RTF and HTML; all text is code page 1252.

// The HTML text of each byte 0x80 to 0xFF, or null for the five bytes the code page leaves out.
extern const std::array<const char*, 128> HtmlEntityTable;

// True when the text starts with the RTF document opener "{\rtf1".
bool IsRtf(const std::string& text);
// True for RTF whose groups nest deeper than the reader follows (Outputter::MaxGroupDepth): it
// reads only as far as the first group too deep, so the text shown is cut there.
bool RtfNestsTooDeep(const std::string& text);

// Plain text made safe for HTML or an RTF group; other modes leave it unchanged.
std::string EscapeText(const std::string& text, OutputMode mode);
std::string EscapeChar(char character, OutputMode mode);
std::string HighCharsToEntities(const std::string& text);

// An RTF document with one paragraph per line of the text. A null paragraph format means the
// default one; the tab kinds are read for the format's tab stops and may be null.
std::string PlainTextToRtf(const std::string& text, const CharFormat& charFormat, const ParaFormat* paraFormat,
                           const int* tabKinds);
// An RTF document of the text in the default character format.
std::string TextToRtf(const std::string& text);
// RTF made from text with the little HTML that clue texts from outside carry; with the flag, a
// text without any formatting tag comes back as plain text.
std::string SimpleHtmlToRtf(const std::string& text, bool plainWhenUnformatted);

// Hands the front of the string, at most size bytes, to a reader and removes what it handed.
int RichEditStreamInCallback(std::string& source, char* buffer, std::size_t size, std::size_t& count);
// Appends what a writer hands over.
int RichEditStreamOutCallback(std::string& target, const char* buffer, std::size_t size, std::size_t& count);
