/*
 * Keeps text as paragraphs that own segments, stretches of characters in one format, and addresses
 * it by a running position in which a paragraph mark counts as one character after the text. Work
 * on a range first splits the segments its ends fall into, so that the rest can treat segments as
 * wholes. Splice runs Cut, Join and Insert in that order over one CutResult: Cut empties the range
 * and finds its end, Join merges the paragraphs whose marks were in it, and Insert copies the
 * source in at that place.
 */
#include "richtext/FormattedTextDocument.h"

// Paragraphs of formatted segments as layouts build and exporters walk them: formats applied over a
// range by splitting segments at its ends, the format found at a position, and the splice that
// replaces a range by part of another document, which every edit of a layout's text goes through.

#include <algorithm>
#include <iterator>

namespace {

using Segments = std::vector<std::unique_ptr<FormattedTextSegment>>;

std::uint32_t SizeOf(const std::string& text) { return static_cast<std::uint32_t>(text.size()); }

// The segment keeps the text before the split; the tail, in the same format, follows it.
void SplitSegment(Segments& segments, std::size_t index, std::uint32_t at) {
    // Callers go on using the head after the insert below, which works because the vector holds
    // pointers and the segments themselves stay put.
    FormattedTextSegment& head = *segments[index];
    auto tail = std::make_unique<FormattedTextSegment>(head.Format);
    tail->Text = head.Text.substr(at);
    head.Text.resize(at);
    segments.insert(segments.begin() + static_cast<std::ptrdiff_t>(index) + 1, std::move(tail));
}

void ApplyToSegment(const CharFormat& format, CharFormat& target) {
    const std::uint32_t effects[] = {CFE_BOLD, CFE_ITALIC, CFE_UNDERLINE, CFE_STRIKEOUT};
    // These four bits have the same value as mask and as effect, so one constant serves for both.
    // What the mask doesn't state leaves the target as it was.
    for (std::uint32_t bit : effects)
        if (format.Mask & bit) target.SetEffect(bit, bit, (format.Effects & bit) != 0);
    if (format.Mask & CFM_COLOR) {
        target.Mask |= CFM_COLOR;
        if (format.Effects & CFE_AUTOCOLOR) {
            target.Effects |= CFE_AUTOCOLOR;
        } else {
            target.Effects &= ~CFE_AUTOCOLOR;
            target.TextColour = format.TextColour;
        }
    }
    if (format.Mask & CFM_FACE) {
        target.Mask |= CFM_FACE;
        target.FaceName = format.FaceName;
        target.PitchAndFamily = format.PitchAndFamily;
        target.CharSet = format.CharSet;
    }
    if (format.Mask & CFM_SIZE) {
        target.Mask |= CFM_SIZE;
        target.Height = format.Height;
    }
}

}  // namespace

FormattedTextSegment::FormattedTextSegment(const CharFormat& format) : Format(format) { Text.reserve(256); }

FormattedTextParagraph::FormattedTextParagraph(const ParaFormat& format, const int* tabKinds,
                                               const CharFormat& charFormat)
    : Format(format) {
    const int count = std::clamp<int>(format.TabCount, 0, MaxTabStops);
    if (tabKinds) std::copy(tabKinds, tabKinds + count, Kinds.begin());
    Segments.push_back(std::make_unique<FormattedTextSegment>(charFormat));
}

std::uint32_t FormattedTextParagraph::TextLength() const {
    std::uint32_t length = 0;
    for (const auto& segment : Segments) length += SizeOf(segment->Text);
    return length;
}

void FormattedTextDocument::Clear() {
    Paragraphs.clear();
    HoldsAcrossList = HoldsDownList = HoldsGridPicture = 0;
}

std::uint32_t FormattedTextDocument::Length() const {
    std::uint32_t length = 0;
    for (const auto& paragraph : Paragraphs) length += paragraph->TextLength() + 1;
    return length;
}

void FormattedTextDocument::ApplyCharFormat(const CharFormat& format, std::uint32_t start, std::uint32_t end) {
    std::uint64_t p = 0;
    for (auto& paragraph : Paragraphs) {
        Segments& segments = paragraph->Segments;
        for (std::size_t i = 0; i < segments.size(); ++i) {
            FormattedTextSegment& s = *segments[i];
            const std::uint64_t n = s.Text.size();
            // A split at start leaves the head unformatted, and the tail comes up as the next
            // segment. With "abcdef" and [2, 4) the first turn leaves "ab", the second splits
            // "cdef" and formats "cd", the third passes over "ef". Sizes are read again after a
            // split because s has become shorter.
            if (p < start && start < p + n) {
                SplitSegment(segments, i, static_cast<std::uint32_t>(start - p));
            } else {
                if (p < end && end < p + n) SplitSegment(segments, i, static_cast<std::uint32_t>(end - p));
                if (start <= p && p + s.Text.size() <= end) ApplyToSegment(format, s.Format);
            }
            p += s.Text.size();
        }
        ++p;
    }
}

bool FormattedTextDocument::CharFormatAt(CharFormat& out, std::uint32_t position) const {
    std::uint64_t p = 0;
    for (const auto& paragraph : Paragraphs) {
        const Segments& segments = paragraph->Segments;
        for (std::size_t i = 0; i < segments.size(); ++i) {
            // The last segment also answers for the position of the paragraph mark.
            const std::uint64_t n = segments[i]->Text.size() + (i + 1 == segments.size() ? 1 : 0);
            if (p <= position && position < p + n) {
                out = segments[i]->Format;
                return true;
            }
            p += segments[i]->Text.size();
        }
        ++p;
    }
    out = DefaultCharFormat();
    return false;
}

// Looks within single segments: text that runs over a segment border isn't found.
bool FormattedTextDocument::FindTextFormat(const std::string& text, CharFormat& out) const {
    for (const auto& paragraph : Paragraphs)
        for (const auto& segment : paragraph->Segments)
            if (segment->Text.find(text) != std::string::npos) {
                out = segment->Format;
                return true;
            }
    out = DefaultCharFormat();
    return false;
}

void FormattedTextDocument::CountOccurrences(const std::string& text, std::uint32_t a, std::uint32_t b, int& countA,
                                             int& countB) const {
    countA = countB = 0;
    if (text.empty()) return;
    std::uint64_t p = 0;
    for (const auto& paragraph : Paragraphs) {
        for (const auto& segment : paragraph->Segments) {
            // An occurrence from here on would end after b. As this also ends the count for a, a
            // must not be greater than b.
            if (p >= b) return;
            for (std::size_t k = segment->Text.find(text); k != std::string::npos;
                 k = segment->Text.find(text, k + text.size())) {
                // Occurrences are counted by where they end and don't overlap: "aa" in "aaaa" at
                // position 0 ends at 2 and 4, so a = 3 and b = 4 give 1 and 2.
                const std::uint64_t e = p + k + text.size();
                if (e <= a) ++countA;
                if (e <= b) ++countB;
            }
            p += segment->Text.size();
        }
        ++p;
    }
}

// What Cut finds and Join and Insert carry on, with -1 for not found. insertion is first an index
// in endParagraph and, after a merge, one in target; firstMerged is the first paragraph whose mark
// lies in the cut range.
struct FormattedTextDocument::CutResult {
    std::ptrdiff_t target = -1;     // paragraph that receives the source
    std::ptrdiff_t insertion = -1;  // segment index in it
    std::ptrdiff_t endParagraph = -1;
    std::ptrdiff_t firstMerged = -1;
};

FormattedTextDocument::CutResult FormattedTextDocument::Cut(std::uint32_t a, std::uint32_t b) {
    CutResult cut;
    std::uint64_t p = 0;
    for (std::size_t pi = 0; pi < Paragraphs.size(); ++pi) {
        Segments& segments = Paragraphs[pi]->Segments;
        for (std::size_t i = 0; i < segments.size() && cut.insertion < 0; ++i) {
            FormattedTextSegment& s = *segments[i];
            bool marked = false;
            if (p < a && a < p + s.Text.size()) {
                SplitSegment(segments, i, static_cast<std::uint32_t>(a - p));
            } else {
                if (p < b && b < p + s.Text.size()) SplitSegment(segments, i, static_cast<std::uint32_t>(b - p));
                marked = a <= p && p + s.Text.size() <= b;
            }
            const std::uint64_t n = s.Text.size();
            if (b == p)
                cut.insertion = static_cast<std::ptrdiff_t>(i);
            else if (b == p + n)
                cut.insertion = static_cast<std::ptrdiff_t>(i) + 1;
            // n was taken before the text is cleared, so positions go on in terms of the old
            // document. The emptied segment stays in the list so that the indices hold.
            p += n;
            if (marked) s.Text.clear();
        }
        if (cut.insertion >= 0) {
            cut.endParagraph = static_cast<std::ptrdiff_t>(pi);
            break;
        }
        if (a <= p && p < b && cut.firstMerged < 0) cut.firstMerged = static_cast<std::ptrdiff_t>(pi);
        ++p;
    }
    return cut;
}

// Keeps the first merged paragraph, with its format, and moves to its end what follows the cut in
// the end paragraph. Cutting [1, 4) from "ab" and "cd" leaves "a", an empty segment and "d" in one
// paragraph, with insertion 2. When the range runs past the document there is no end paragraph,
// and everything after the target goes.
void FormattedTextDocument::Join(CutResult& cut) {
    if (cut.firstMerged < 0) {
        cut.target = cut.endParagraph;
        return;
    }
    cut.target = cut.firstMerged;
    Segments& target = Paragraphs[static_cast<std::size_t>(cut.target)]->Segments;
    const auto m = static_cast<std::ptrdiff_t>(target.size());
    auto last = Paragraphs.end();
    if (cut.endParagraph >= 0) {
        Segments& from = Paragraphs[static_cast<std::size_t>(cut.endParagraph)]->Segments;
        std::move(from.begin() + cut.insertion, from.end(), std::back_inserter(target));
        from.erase(from.begin() + cut.insertion, from.end());
        last = Paragraphs.begin() + cut.endParagraph + 1;
    }
    Paragraphs.erase(Paragraphs.begin() + cut.target + 1, last);
    cut.insertion = m;
}

void FormattedTextDocument::Insert(CutResult& cut, const FormattedTextDocument& source, std::uint32_t c,
                                   std::uint32_t d) {
    std::uint64_t q = 0;
    for (const auto& sp : source.Paragraphs) {
        // A source paragraph that starts in (c, d] has the mark before it in the copied range, so
        // the target is broken here and the segments behind the insertion point move to the new
        // paragraph. Putting [1, 4) of "ab" and "cd" between "X" and "Y" gives "Xb" and "cY".
        if (c < q && q <= d) {
            const CharFormat& first = sp->Segments.empty() ? DefaultCharFormat() : sp->Segments.front()->Format;
            auto fresh = std::make_unique<FormattedTextParagraph>(sp->Format, sp->Kinds.data(), first);
            fresh->Kinds = sp->Kinds;
            fresh->Break = sp->Break;
            fresh->SectionColumns = sp->SectionColumns;
            fresh->ColumnGap = sp->ColumnGap;
            Segments& tail = Paragraphs[static_cast<std::size_t>(cut.target)]->Segments;
            // With nothing to move, the new paragraph keeps the empty segment it was built with
            // and so still has a format.
            if (cut.insertion < static_cast<std::ptrdiff_t>(tail.size())) {
                fresh->Segments.clear();
                std::move(tail.begin() + cut.insertion, tail.end(), std::back_inserter(fresh->Segments));
                tail.erase(tail.begin() + cut.insertion, tail.end());
            }
            Paragraphs.insert(Paragraphs.begin() + cut.target + 1, std::move(fresh));
            ++cut.target;
            cut.insertion = 0;
        }
        Segments& target = Paragraphs[static_cast<std::size_t>(cut.target)]->Segments;
        for (const auto& segment : sp->Segments) {
            const std::uint64_t n = segment->Text.size();
            if (q < d && c <= q + n) {
                const std::uint64_t from = std::max<std::uint64_t>(q, c);
                const std::uint64_t to = std::min<std::uint64_t>(q + n, d);
                auto copy = std::make_unique<FormattedTextSegment>(segment->Format);
                copy->Text = segment->Text.substr(from - q, to - from);
                target.insert(target.begin() + cut.insertion, std::move(copy));
                ++cut.insertion;
            }
            q += n;
        }
        ++q;
    }
}

int FormattedTextDocument::Splice(std::uint32_t start, std::uint32_t end, const FormattedTextDocument* source,
                                  std::uint32_t sourceStart, std::uint32_t sourceEnd) {
    // Becomes the change in length: replacing [2, 5) by four characters gives -3 + 4 = 1. The
    // 64-bit step keeps the unsigned difference from wrapping.
    const int result = static_cast<int>(static_cast<std::int64_t>(start) - end);
    CutResult cut = Cut(start, end);
    Join(cut);
    if (cut.target < 0) return result;
    Segments& target = Paragraphs[static_cast<std::size_t>(cut.target)]->Segments;
    // Going backwards keeps the indices still to be visited valid. A dropped segment lies before
    // the insertion point, which moves down with it, and one segment remains even when empty, to
    // hold the format.
    for (std::ptrdiff_t i = cut.insertion - 1; i >= 0; --i)
        if (target[static_cast<std::size_t>(i)]->Text.empty() && target.size() > 1) {
            target.erase(target.begin() + i);
            --cut.insertion;
        }
    if (!source) return result;
    const std::uint32_t sourceLength = source->Length();
    if (sourceLength == 0) return result;
    // Leaves out the source's last mark, so a one-paragraph source goes in without breaking the
    // target. The length is at least 1 here, which keeps the subtraction from wrapping.
    if (sourceEnd == ToEnd) sourceEnd = sourceLength - 1;
    if (sourceStart > sourceEnd) return result;
    Insert(cut, *source, sourceStart, sourceEnd);
    return result + static_cast<int>(sourceEnd - sourceStart);
}
