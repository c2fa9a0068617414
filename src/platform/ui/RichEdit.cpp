/*
 * Keeps formatted text in a Qt text document and translates it to and from runs and paragraph
 * looks whenever the program asks. SetRuns fills the document and Runs and ParagraphLooks read it
 * back, and the two directions must agree, because SetRuns compares them to decide whether it has
 * anything to do. User input reaches the owner as notifications from the widget class, which also
 * keeps the modified flag. Code that changes the text or its format on the program's behalf holds
 * a Quiet, so that the change does not count as the user's. Positions are character offsets in the
 * document, with each paragraph break counting as one.
 */
#include "platform/ui/RichEdit.h"

// The rich edit control on the toolkit's text editor: runs of formatted 1252 text in and out,
// formats of the selection merged into what all of it shares, and links opened only when they are
// web or mail addresses.

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPalette>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/ui/ControlWidgets.h"
#include "platform/ui/QtText.h"
#include "platform/ui/WindowCore.h"

namespace ui {

namespace detail {

namespace {

// The editor widget behind RichEdit. It offers keys, double clicks and link presses to the owner
// through core_, and recomputes the link highlighting after each change of the document.
class RichTextWidget : public QTextEdit {
public:
    RichTextWidget(ControlCore& core, QWidget* parent) : QTextEdit(parent), core_(core) {
        // Text pasted or dropped from elsewhere comes in without its formatting.
        setAcceptRichText(false);
        // A dialog's tab stop: Tab moves on, a tab character goes in through the editor's own key.
        setTabChangesFocus(true);
        // Lines wrap at the widget's width, so no sideways scrolling is needed. The vertical bar
        // is shown at all times, which keeps that width, and so the wrapping, from shifting when
        // the text outgrows the view.
        setLineWrapMode(QTextEdit::WidgetWidth);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        connect(this, &QTextEdit::textChanged, [this] {
            // Qt emits textChanged for changes made by code and for changes of format too. Only
            // codeChange, which a Quiet raises, tells them from the user's own.
            if (!core_.codeChange) modified_ = true;
            core_.Notify(Notification::Changed);
        });
        connect(this, &QTextEdit::selectionChanged, [this] { core_.Notify(Notification::SelectionChanged); });
        // A caret move without a selection does not emit selectionChanged, hence the second
        // connection. An action that changes both can notify twice, so an owner's handler must
        // bear repeats.
        connect(this, &QTextEdit::cursorPositionChanged, [this] { core_.Notify(Notification::SelectionChanged); });
        // Extra selections lie outside the document, so ShowLinks does not set off contentsChanged
        // again.
        connect(document(), &QTextDocument::contentsChanged, this, &RichTextWidget::ShowLinks);
    }

    // Whether the user changed the text since the program last cleared the flag. The document keeps
    // a flag of its own, which must stay up while the user types: the document joins typed
    // characters into one undo step only while it counts as modified.
    bool IsModified() const { return modified_; }
    void SetModified(bool modified) { modified_ = modified; }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        const std::string typed = FromQt(event->text());
        // One byte from 0x20 up, without Ctrl or Alt, is a typed character; Return, Tab and
        // shortcuts go straight to the editor. The cast keeps bytes above 0x7F positive: 0xE9 is
        // 233, where a signed char would give -23 and fail the test.
        const bool printable = typed.size() == 1 && static_cast<unsigned char>(typed[0]) >= 0x20 &&
                               (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) == 0;
        if (printable) {
            NotifyData data;
            data.key = static_cast<unsigned char>(typed[0]);
            if (core_.Notify(Notification::CharTyped, data)) return;
        }
        QTextEdit::keyPressEvent(event);
    }

    void mouseDoubleClickEvent(QMouseEvent* event) override {
        NotifyData data;
        const QPoint global = event->globalPosition().toPoint();
        data.point = Point{global.x(), global.y()};
        data.keyState = KeyStateOf(event->modifiers());
        // An owner that answers true takes the double click over, and the editor then does not
        // select the word.
        if (event->button() == Qt::LeftButton && core_.Notify(Notification::DoubleClicked, data)) return;
        QTextEdit::mouseDoubleClickEvent(event);
    }

    // The left button pressed on a web or mail address opens it, whatever was selected; nothing else
    // is ever run.
    void mousePressEvent(QMouseEvent* event) override {
        // The editor handles the press first, so the caret has already moved when the owner hears
        // of the link. The owner gets the address as text, and opening it is left to the owner.
        QTextEdit::mousePressEvent(event);
        if (event->button() != Qt::LeftButton) return;
        const std::string address = AddressAt(cursorForPosition(event->position().toPoint()));
        if (!IsOpenableLink(address)) return;
        NotifyData data;
        data.text = address;
        core_.Notify(Notification::LinkClicked, data);
    }

private:
    // The blank-separated word around a place in a paragraph, less the punctuation that ends a
    // sentence around an address: [start, start + length) of the paragraph.
    static std::pair<int, int> AddressSpan(const QString& text, int at) {
        int start = at;
        int end = at;
        while (start > 0 && !text[start - 1].isSpace()) --start;
        while (end < text.size() && !text[end].isSpace()) ++end;
        while (end > start && QStringLiteral(".,;:)]}>\"'").contains(text[end - 1])) --end;
        return {start, end - start};
    }

    // The cursor may stand at the very end of the paragraph, where AddressSpan looks only
    // backwards. Empty text comes back where there is no word, and IsOpenableLink refuses that.
    static std::string AddressAt(QTextCursor cursor) {
        const QString text = cursor.block().text();
        const auto [start, length] = AddressSpan(text, cursor.positionInBlock());
        return FromQt(text.mid(start, length));
    }

    // Web and mail addresses in the text look like links, as they are typed; the look is the
    // screen's only, never part of the text's format.
    void ShowLinks() {
        QTextCharFormat look;
        look.setFontUnderline(true);
        look.setForeground(palette().color(QPalette::Link));
        QList<ExtraSelection> links;
        for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
            const QString text = block.text();
            for (int at = 0; at < text.size(); ++at) {
                if (text[at].isSpace()) continue;
                const auto [start, length] = AddressSpan(text, at);
                // Goes on from the end of the address past the punctuation cut off it, so that
                // each word is looked at once. Without that step a word such as "..." has length
                // 0, and the loop would return to its start for ever.
                at = start + length;
                while (at < text.size() && !text[at].isSpace()) ++at;
                if (!IsOpenableLink(FromQt(text.mid(start, length)))) continue;
                QTextCursor span(document());
                // Spans count from the start of the paragraph and cursors from the start of the
                // document, so the block's position is added.
                span.setPosition(block.position() + start);
                span.setPosition(block.position() + start + length, QTextCursor::KeepAnchor);
                links.append(ExtraSelection{span, look});
            }
        }
        setExtraSelections(links);
    }

    ControlCore& core_;
    bool modified_ = false;
};

// The widget class has no Q_OBJECT of its own, so qobject_cast cannot find it and dynamic_cast is
// used. A control with another kind of widget throws std::bad_cast.
RichTextWidget& RichTextOf(const Control& control) { return dynamic_cast<RichTextWidget&>(*control.Core().widget); }

}  // namespace

QWidget* MakeRichEdit(ControlCore& core, QWidget* parent, const ControlTemplate& t) {
    auto* edit = new RichTextWidget(core, parent);
    SetTextReadOnly(*edit, (t.style & StyleReadOnly) != 0);
    return edit;
}

}  // namespace detail

namespace {

// Marks changes as the program's own for as long as it lives. It puts back the value it found
// rather than false, so a Quiet inside another does not end the outer one early.
class Quiet {
public:
    explicit Quiet(detail::ControlCore& core) : core_(core), was_(core.codeChange) { core.codeChange = true; }
    ~Quiet() { core_.codeChange = was_; }
    Quiet(const Quiet&) = delete;
    Quiet& operator=(const Quiet&) = delete;

private:
    detail::ControlCore& core_;
    bool was_;
};

// Only the text is lowered, so the prefix must be given in lower case.
bool StartsWithNoCase(const std::string& text, const std::string& prefix) {
    if (text.size() < prefix.size()) return false;
    return std::equal(prefix.begin(), prefix.end(), text.begin(),
                      [](char p, char t) { return std::tolower(static_cast<unsigned char>(t)) == p; });
}

// Null when the control's widget is gone or is no text edit. The methods below use the result
// unchecked, so they need a live control.
QTextEdit* EditOf(const Control& control) { return qobject_cast<QTextEdit*>(control.Core().widget.data()); }

// Sets only the properties named in parts, so that merging the result into text leaves its other
// properties alone. Sizes are twentieths of a point: 165 twips are 8.25 points. Heights below 1
// count as 1, since Qt takes only sizes above 0.
QTextCharFormat ToQtFormat(const TextFormat& format, unsigned parts) {
    QTextCharFormat q;
    if ((parts & PartBold) != 0) q.setFontWeight(format.bold ? QFont::Bold : QFont::Normal);
    if ((parts & PartItalic) != 0) q.setFontItalic(format.italic);
    if ((parts & PartUnderline) != 0) q.setFontUnderline(format.underline);
    if ((parts & PartStrikeOut) != 0) q.setFontStrikeOut(format.strikeOut);
    if ((parts & PartSize) != 0) q.setFontPointSize(std::max(1, format.heightTwips) / 20.0);
    if ((parts & PartFace) != 0) q.setFontFamilies(QStringList{detail::ToQt(format.face)});
    if ((parts & PartColour) != 0) {
        if (format.colour)
            q.setForeground(detail::ToQColor(*format.colour));
        else
            q.clearForeground();
    }
    return q;
}

// Reads a format back in full, taking from base what the text does not set itself. The size is
// rounded to whole twips, so that 8.25 points give exactly 165 and compare equal to what was put
// in. Text without a foreground of its own has no colour, rather than the palette's.
TextFormat FromQtFormat(const QTextCharFormat& q, const QFont& base) {
    TextFormat format;
    const QFont font = q.font().resolve(base);
    format.bold = font.weight() >= QFont::Bold;
    format.italic = font.italic();
    format.underline = font.underline();
    format.strikeOut = font.strikeOut();
    const double points = q.fontPointSize() > 0 ? q.fontPointSize() : base.pointSizeF();
    format.heightTwips = static_cast<int>(std::lround(points * 20));
    const QStringList families = q.fontFamilies().toStringList();
    format.face = detail::FromQt(families.isEmpty() ? base.family() : families.front());
    if (q.hasProperty(QTextFormat::ForegroundBrush)) {
        format.colour = detail::FromQColor(q.foreground().color());
    }
    return format;
}

// A bit is set for each part in which the two formats agree; the bits are the same ones ToQtFormat
// takes.
unsigned SharedParts(const TextFormat& a, const TextFormat& b) {
    unsigned parts = 0;
    if (a.bold == b.bold) parts |= PartBold;
    if (a.italic == b.italic) parts |= PartItalic;
    if (a.underline == b.underline) parts |= PartUnderline;
    if (a.strikeOut == b.strikeOut) parts |= PartStrikeOut;
    if (a.heightTwips == b.heightTwips) parts |= PartSize;
    if (a.face == b.face) parts |= PartFace;
    if (a.colour == b.colour) parts |= PartColour;
    return parts;
}

// Joins neighbours of equal format, so the same formatted text gives the same runs however it was
// cut up. Holds depends on this.
void Append(std::vector<RichRun>& runs, const std::string& text, const TextFormat& format) {
    if (!runs.empty() && runs.back().format == format)
        runs.back().text += text;
    else
        runs.push_back(RichRun{text, format});
}

// A paragraph's look travels in its block format twice: exactly, for reading it back, and in
// pixels, for showing it.
enum LookProperty : int {
    // Numbers from UserProperty up are left free by Qt for programs, so these do not collide with
    // its own properties.
    LookAlign = QTextFormat::UserProperty + 1,
    LookStart,
    LookRight,
    LookOffset,
    LookTabs,
};

constexpr double kTwipsPerInch = 1440.0;

// The first line starts at the start indent and later lines at start plus offset. At 96 dots per
// inch, a start of 360 and an offset of 720 give a margin of 72 pixels and a text indent of -48,
// so the first line stands at 24.
QTextBlockFormat ToQtBlockFormat(const ParagraphLook& look, double dotsPerInch) {
    const auto pixels = [dotsPerInch](double twips) { return twips * dotsPerInch / kTwipsPerInch; };
    QTextBlockFormat block;
    // Indexed by the value of look.align, so the order here must match that enum. The table of tab
    // types below depends on stop.align in the same way.
    static constexpr Qt::Alignment Alignments[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    block.setAlignment(Alignments[static_cast<int>(look.align)]);
    block.setLeftMargin(pixels(static_cast<double>(look.startIndentTwips) + look.offsetTwips));
    block.setTextIndent(-pixels(look.offsetTwips));
    block.setRightMargin(pixels(look.rightIndentTwips));
    static constexpr QTextOption::TabType Types[] = {QTextOption::LeftTab, QTextOption::CenterTab,
                                                     QTextOption::RightTab};
    QList<QTextOption::Tab> tabs;
    QList<int> exact;
    for (const TabStop& stop : look.tabs) {
        tabs.append(QTextOption::Tab(pixels(stop.positionTwips), Types[static_cast<int>(stop.align)]));
        // Tabs are stored flat as position, alignment, position, alignment; FromQtBlockFormat
        // takes them out in pairs.
        exact << stop.positionTwips << static_cast<int>(stop.align);
    }
    block.setTabPositions(tabs);
    block.setProperty(LookAlign, static_cast<int>(look.align));
    block.setProperty(LookStart, look.startIndentTwips);
    block.setProperty(LookRight, look.rightIndentTwips);
    block.setProperty(LookOffset, look.offsetTwips);
    block.setProperty(LookTabs, QVariant::fromValue(exact));
    return block;
}

ParagraphLook FromQtBlockFormat(const QTextBlockFormat& block) {
    ParagraphLook look;
    // ToQtBlockFormat sets LookAlign on each block it makes, so a block without it never had a
    // look and reads as the default one. The pixel values are not consulted, as they depend on the
    // screen's resolution.
    if (!block.hasProperty(LookAlign)) return look;
    look.align = static_cast<ParagraphAlign>(block.intProperty(LookAlign));
    look.startIndentTwips = block.intProperty(LookStart);
    look.rightIndentTwips = block.intProperty(LookRight);
    look.offsetTwips = block.intProperty(LookOffset);
    const QList<int> exact = block.property(LookTabs).value<QList<int>>();
    for (qsizetype i = 0; i + 1 < exact.size(); i += 2)
        look.tabs.push_back(TabStop{exact[i], static_cast<TabAlign>(exact[i + 1])});
    return look;
}

// Where the user is in an edit: the selection, with the end the caret is at, and the view's scroll.
struct EditPlace {
    int anchor = 0;
    int caret = 0;
    int across = 0;
    int down = 0;
};

// Anchor and caret are kept apart, because a selection made backwards has its caret at the lower
// position.
EditPlace PlaceOf(const QTextEdit& edit) {
    const QTextCursor cursor = edit.textCursor();
    return {cursor.anchor(), cursor.position(), edit.horizontalScrollBar()->value(), edit.verticalScrollBar()->value()};
}

// Putting the caret back scrolls it into view, so the view's scroll comes back after it.
void Restore(QTextEdit& edit, const EditPlace& place) {
    // The positions must exist in the document. SetRuns comes here only when the text is the same
    // as when the place was taken.
    QTextCursor cursor(edit.document());
    cursor.setPosition(place.anchor);
    cursor.setPosition(place.caret, QTextCursor::KeepAnchor);
    edit.setTextCursor(cursor);
    edit.horizontalScrollBar()->setValue(place.across);
    edit.verticalScrollBar()->setValue(place.down);
}

// Merging the format into a fragment changes nothing exactly when the fragment has all its
// properties already. Only fragments are examined, so a document without characters gives true.
bool AllCharactersIn(const QTextDocument& document, const QTextCharFormat& format) {
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            QTextCharFormat merged = it.fragment().charFormat();
            merged.merge(format);
            if (merged != it.fragment().charFormat()) return false;
        }
    }
    return true;
}

std::string Cp1252Of(const QString& text) {
    QString plain = text;
    // Qt separates paragraphs with U+2029 and lines within one with U+2028, which code page 1252
    // lacks; both become '\n'.
    plain.replace(QChar(0x2029), QLatin1Char('\n')).replace(QChar(0x2028), QLatin1Char('\n'));
    return detail::FromQt(plain);
}

// Whether the edit shows those runs, in those paragraph looks, already.
bool Holds(const RichEdit& edit, const std::vector<RichRun>& runs, const std::vector<ParagraphLook>& looks) {
    std::vector<RichRun> joined;
    // The runs are brought into the form Runs returns: "ab", an empty run and "c", with "ab" and
    // "c" in one format, compare as a single "abc".
    for (const RichRun& run : runs)
        if (!run.text.empty()) Append(joined, run.text, run.format);
    if (edit.Runs() != joined) return false;
    const std::vector<ParagraphLook> shown = edit.ParagraphLooks();
    for (std::size_t paragraph = 0; paragraph < shown.size(); ++paragraph) {
        // Paragraphs past the end of looks count as having the default look, as in SetRuns. Looks
        // beyond the last paragraph are ignored.
        if (shown[paragraph] != (paragraph < looks.size() ? looks[paragraph] : ParagraphLook{})) return false;
    }
    return true;
}

}  // namespace

bool IsOpenableLink(const std::string& address) {
    for (const char* scheme : {"http://", "https://", "mailto:"}) {
        if (StartsWithNoCase(address, scheme) && address.size() > std::char_traits<char>::length(scheme)) {
            return std::none_of(address.begin(), address.end(),
                                [](char c) { return static_cast<unsigned char>(c) <= 0x20; });
        }
    }
    return false;
}

void RichEdit::SetRuns(const std::vector<RichRun>& runs, const std::vector<ParagraphLook>& looks) {
    QTextEdit* edit = EditOf(control_);
    // Stands before the first change, so the rebuilding below leaves the modified flag down. The
    // flag is cleared even when the text turns out to be shown already.
    Quiet quiet(control_.Core());
    detail::RichTextOf(control_).SetModified(false);
    // A window shows back what the edit gave it: the user's undo history stays, with the caret.
    if (Holds(*this, runs, looks)) return;
    // Text and place are taken before clear(), which loses both.
    const QString before = edit->toPlainText();
    const EditPlace place = PlaceOf(*edit);
    edit->clear();
    QTextCursor cursor(edit->document());
    const double dotsPerInch = edit->logicalDpiX();
    std::size_t paragraph = 0;
    // Captures paragraph by reference, so each call gives the look of the paragraph reached by
    // then.
    const auto look = [&] {
        return ToQtBlockFormat(paragraph < looks.size() ? looks[paragraph] : ParagraphLook{}, dotsPerInch);
    };
    // A cleared document still has one paragraph. It takes the first look here, while the others
    // get theirs from insertBlock.
    cursor.setBlockFormat(look());
    for (const RichRun& run : runs) {
        const QTextCharFormat format = ToQtFormat(run.format, PartAll);
        std::size_t from = 0;
        // Cuts a run at its line ends. For "a\n", "a" goes in, a new paragraph begins, and the
        // next pass starts at 2, the run's size, finds nothing to insert and stops. An empty run
        // stops on its first pass.
        while (from <= run.text.size()) {
            const std::size_t end = std::min(run.text.find('\n', from), run.text.size());
            if (end > from) cursor.insertText(detail::ToQt(run.text.substr(from, end - from)), format);
            if (end == run.text.size()) break;
            ++paragraph;
            // The new paragraph carries the run's character format, which is where Runs finds the
            // format of the '\n'.
            cursor.insertBlock(look(), format);
            from = end + 1;
        }
    }
    // Undo must not take the user back into the half-built text.
    edit->document()->clearUndoRedoStacks();
    // The runs went in through a cursor of their own, which carried the edit's caret to the end. A new
    // text is read from its start, as a long explanation opens on its first line; the same text again,
    // as a window shows back what the edit just gave it, leaves the user where they were.
    if (edit->toPlainText() == before)
        Restore(*edit, place);
    else
        edit->moveCursor(QTextCursor::Start);
}

std::vector<RichRun> RichEdit::Runs() const {
    QTextEdit* edit = EditOf(control_);
    const QFont base = edit->document()->defaultFont();
    std::vector<RichRun> runs;
    for (QTextBlock block = edit->document()->begin(); block.isValid(); block = block.next()) {
        // Fragments do not include paragraph breaks, so each paragraph but the first puts a '\n'
        // before its own text.
        if (block != edit->document()->begin()) Append(runs, "\n", FromQtFormat(block.charFormat(), base));
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.isValid()) Append(runs, Cp1252Of(fragment.text()), FromQtFormat(fragment.charFormat(), base));
        }
    }
    return runs;
}

std::vector<ParagraphLook> RichEdit::ParagraphLooks() const {
    std::vector<ParagraphLook> looks;
    for (QTextBlock block = EditOf(control_)->document()->begin(); block.isValid(); block = block.next())
        looks.push_back(FromQtBlockFormat(block.blockFormat()));
    return looks;
}

std::string RichEdit::PlainText() const { return Cp1252Of(EditOf(control_)->toPlainText()); }

// The document counts the separator that ends its last paragraph, so an empty one has a character
// count of 1 and a length of 0.
int RichEdit::Length() const { return EditOf(control_)->document()->characterCount() - 1; }

void RichEdit::SetDefaultFormat(const TextFormat& format) {
    QTextEdit* edit = EditOf(control_);
    Quiet quiet(control_.Core());
    QFont font(detail::ToQt(format.face));
    font.setPointSizeF(std::max(1, format.heightTwips) / 20.0);
    // This font is also the base from which Runs and SelectionFormat fill in what the text leaves
    // unset.
    edit->document()->setDefaultFont(font);
    const QTextCharFormat whole = ToQtFormat(format, PartAll);
    // A change of format is an undo step: text already in the format keeps the user's history.
    if (!AllCharactersIn(*edit->document(), whole)) {
        QTextCursor all(edit->document());
        all.select(QTextCursor::Document);
        all.mergeCharFormat(whole);
    }
    edit->setCurrentCharFormat(whole);
}

// The ends come in ascending order, whichever of them the caret is at.
std::pair<int, int> RichEdit::Selection() const {
    const QTextCursor cursor = EditOf(control_)->textCursor();
    return {cursor.selectionStart(), cursor.selectionEnd()};
}

// The caret goes to end, which may lie before start. Both are held within the text: with a length
// of 10, 4 and 99 select from 4 to 10.
void RichEdit::SetSelection(int start, int end) {
    QTextEdit* edit = EditOf(control_);
    const int length = Length();
    QTextCursor cursor = edit->textCursor();
    cursor.setPosition(std::clamp(start, 0, length));
    cursor.setPosition(std::clamp(end, 0, length), QTextCursor::KeepAnchor);
    edit->setTextCursor(cursor);
}

// Returns the parts that the whole selection shares. The format holds the first character's
// values, so a part whose bit is missing must not be taken as true of the rest. Without a
// selection it is the format of what is typed next, with all parts valid.
unsigned RichEdit::SelectionFormat(TextFormat& format) const {
    QTextEdit* edit = EditOf(control_);
    const QFont base = edit->document()->defaultFont();
    const QTextCursor selection = edit->textCursor();
    if (!selection.hasSelection()) {
        format = FromQtFormat(edit->currentCharFormat(), base);
        return PartAll;
    }
    unsigned parts = PartAll;
    bool first = true;
    for (int p = selection.selectionStart(); p < selection.selectionEnd(); ++p) {
        QTextCursor at(edit->document());
        // A cursor reports the format of the character before it, so character p is read from p +
        // 1. A selection from 3 to 5 looks at 4 and 5.
        at.setPosition(p + 1);
        const TextFormat here = FromQtFormat(at.charFormat(), base);
        if (first)
            format = here;
        else
            parts &= SharedParts(format, here);
        first = false;
    }
    return parts;
}

// No Quiet here: a change to selected text counts as the user's and raises the modified flag,
// unlike FormatRange.
void RichEdit::ApplyToSelection(const TextFormat& format, unsigned parts) {
    // The selection's text, or what is typed next at the caret.
    EditOf(control_)->mergeCurrentCharFormat(ToQtFormat(format, parts));
}

void RichEdit::ReplaceSelection(const std::string& text) { EditOf(control_)->insertPlainText(detail::ToQt(text)); }

// Switching undo off makes Qt drop the history it has, so earlier steps can no longer be undone
// either. Recording starts afresh with the next change.
void RichEdit::ReplaceSelectionWithoutUndo(const std::string& text) {
    QTextDocument* document = EditOf(control_)->document();
    document->setUndoRedoEnabled(false);
    ReplaceSelection(text);
    document->setUndoRedoEnabled(true);
}

bool RichEdit::CanUndo() const { return EditOf(control_)->document()->isUndoAvailable(); }
void RichEdit::Undo() { EditOf(control_)->undo(); }
void RichEdit::Cut() { EditOf(control_)->cut(); }
void RichEdit::Copy() { EditOf(control_)->copy(); }
void RichEdit::Paste() { EditOf(control_)->paste(); }

bool RichEdit::CanPaste() const {
    // The clipboard may have no data object at all, hence the null check. Pictures or files
    // without text do not count.
    const QMimeData* data = QApplication::clipboard()->mimeData();
    return data != nullptr && data->hasText();
}

bool RichEdit::IsModified() const { return detail::RichTextOf(control_).IsModified(); }
void RichEdit::SetModified(bool modified) { detail::RichTextOf(control_).SetModified(modified); }

int RichEdit::PositionAt(Point screen) const {
    QTextEdit* edit = EditOf(control_);
    // The editor measures positions from its viewport, inside the frame, so the mapping goes
    // through that and not through the widget.
    const QPoint local = edit->viewport()->mapFromGlobal(QPoint(screen.x, screen.y));
    return edit->cursorForPosition(local).position();
}

// The top left corner of the caret as it would stand at that position. Where the text is scrolled
// out of view, the point lies outside the control.
Point RichEdit::ScreenPointOf(int position) const {
    QTextEdit* edit = EditOf(control_);
    QTextCursor at(edit->document());
    at.setPosition(std::clamp(position, 0, Length()));
    const QPoint screen = edit->viewport()->mapToGlobal(edit->cursorRect(at).topLeft());
    return Point{screen.x(), screen.y()};
}

// Works through a cursor of its own, so the user's caret and selection stay where they are. Ends
// outside the text are pulled in to it.
void RichEdit::FormatRange(int start, int end, const TextFormat& format, unsigned parts) {
    QTextEdit* edit = EditOf(control_);
    Quiet quiet(control_.Core());
    const int length = Length();
    QTextCursor range(edit->document());
    range.setPosition(std::clamp(start, 0, length));
    range.setPosition(std::clamp(end, 0, length), QTextCursor::KeepAnchor);
    range.mergeCharFormat(ToQtFormat(format, parts));
}

void RichEdit::FormatAll(const TextFormat& format, unsigned parts) {
    FormatRange(0, Length(), format, parts);
    Quiet quiet(control_.Core());
    // FormatRange reaches only the characters there are. This makes what is typed next follow
    // suit, which is all that happens in an empty edit.
    EditOf(control_)->mergeCurrentCharFormat(ToQtFormat(format, parts));
}

void RichEdit::SetBackground(Colour colour) {
    QTextEdit* edit = EditOf(control_);
    // Starts from the edit's own palette, so other colours, such as the link colour ShowLinks
    // uses, are kept.
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Base, detail::ToQColor(colour));
    edit->setPalette(palette);
    detail::RefreshSelectionLook(control_.Core());
}

void RichEdit::ScrollCaretIntoView() { EditOf(control_)->ensureCursorVisible(); }

}  // namespace ui
