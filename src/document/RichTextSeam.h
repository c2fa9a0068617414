#pragma once
#include <string>

class RTFMergeContext;

// What the document needs of the rich-text conversions, kept here until the document links the
// rich-text library: the plain-text escapes, and an RTF converter that the rich-text side
// installs. Without one, RTF passes through unchanged.
namespace seam {

// Output modes: 0 unchanged, 1 plain text, 2 HTML, 3 an RTF group.
enum TextMode : int { TextUnchanged = 0, TextPlain = 1, TextHtml = 2, TextRtf = 3 };

bool IsRtf(const std::string& text);
// HTML writes & < > " and bytes above 127 as entities and CR LF as <br>; RTF writes \ { } and tab
// as \\ \{ \} and "\tab ", and CR LF as \par and CR LF; other modes return the text.
std::string EscapeText(const std::string& text, int mode);
// "\{" and "\}" for the braces in RTF, the character itself otherwise.
std::string EscapeChar(char character, int mode);

using RtfConverter = std::string (*)(const std::string& text, int mode, int adopt, RTFMergeContext* context);
void SetRtfConverter(RtfConverter converter);
// A text that is not RTF, or mode 0, comes back unchanged.
std::string ConvertRtf(const std::string& text, int mode, int adopt, RTFMergeContext* context);

}  // namespace seam
