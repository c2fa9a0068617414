#pragma once
#include <optional>
#include <string>

namespace ui {

// The type under which a display form of the text travels next to the plain text, for the
// program's own readers; other programs see the plain text.
inline constexpr const char* kDisplayTextMimeType = "application/x-lorivane-display-text";

// Replaces the clipboard's contents with 1252 text and, when given, its display form.
bool SetClipboardText(const std::string& text, const std::optional<std::string>& displayText);

// The clipboard's plain text in 1252 (characters 1252 lacks become '?').
std::string ClipboardText();

// Replaces the clipboard's contents with 1252 text and the same text as RTF, under both RTF
// types; an empty text or RTF is left out.
bool SetClipboardRichText(const std::string& text, const std::string& rtf);

// The clipboard's RTF, no longer than the size the clipboard gives for it and ending at a zero
// byte within it; none when there is no RTF.
std::optional<std::string> ClipboardRtf();

bool ClipboardHasText();

// The display form, when the clipboard holds one.
std::optional<std::string> ClipboardDisplayText();

}  // namespace ui
