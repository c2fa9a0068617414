#pragma once
#include <optional>
#include <string>
#include <vector>

namespace ui {

// The type under which a display form of the text travels next to the plain text, for the
// program's own readers; other programs see the plain text.
inline constexpr const char* kDisplayTextMimeType = "application/x-lorivane-display-text";

// Replaces the clipboard's contents with 1252 text and, when given, its display form.
bool SetClipboardText(const std::string& text, const std::optional<std::string>& displayText);

// One form of what the clipboard holds: its MIME type and its bytes as they travel. The bytes of
// "text/plain" are 1252 and travel as the toolkit's text (UTF-8, no terminating zero).
struct ClipboardForm {
    std::string mimeType;
    std::string bytes;
};

class Image;

// Replaces the clipboard's contents with the forms and, when given, the picture as the toolkit's
// image for programs that read no other picture form; no forms and no picture empty it.
bool SetClipboardForms(const std::vector<ClipboardForm>& forms, const Image* picture);

// The bytes of a form the clipboard holds ("text/plain" in 1252).
std::optional<std::string> ClipboardFormBytes(const std::string& mimeType);

// The picture the clipboard holds as the toolkit's image.
std::optional<Image> ClipboardImage();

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
