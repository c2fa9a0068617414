#include "platform/gdi/CanvasCursors.h"

// The grid's own cursors, drawn here: an arrow against a bar for the end of a light it would move
// and the way it points, a double arrow under a short row of cells for a light moved whole, and an
// hourglass beside the glyph while a fill runs, so that each tells what a press would do. The
// plain shapes are the desktop's.

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QTransform>
#include <map>
#include <utility>
#include <vector>

namespace gdi::detail {

namespace {

constexpr int kCursorSize = 32;
constexpr double kHalf = kCursorSize / 2.0;
constexpr double kQuarterTurn = 90;

enum class Heading { Left, Up, Right, Down };

// An arrow pointing left at a bar, its tip the hot spot.
QPainterPath EndGlyph() {
    QPainterPath path;
    path.addRect(3, 7, 3, 18);
    path.addPolygon(QPolygonF({{8, 16}, {16, 8}, {16, 13}, {29, 13}, {29, 19}, {16, 19}, {16, 24}, {8, 16}}));
    return path;
}
constexpr QPointF kEndHotSpot{7, 16};

// A double arrow across, under three cells of a light.
QPainterPath MoveGlyph() {
    QPainterPath path;
    path.addPolygon(QPolygonF(
        {{3, 20}, {10, 13}, {10, 18}, {22, 18}, {22, 13}, {29, 20}, {22, 27}, {22, 22}, {10, 22}, {10, 27}, {3, 20}}));
    for (int cell = 0; cell < 3; ++cell) path.addRect(9 + 5 * cell, 4, 4, 4);
    return path;
}

// A plus, where a light would start.
QPainterPath CreateGlyph() {
    QPainterPath path;
    path.addPolygon(QPolygonF({{14, 4},
                               {18, 4},
                               {18, 14},
                               {28, 14},
                               {28, 18},
                               {18, 18},
                               {18, 28},
                               {14, 28},
                               {14, 18},
                               {4, 18},
                               {4, 14},
                               {14, 14},
                               {14, 4}}));
    return path;
}

// An hourglass in the lower right quarter.
QPainterPath Hourglass() {
    QPainterPath path;
    path.addPolygon(QPolygonF({{19, 17},
                               {31, 17},
                               {31, 19},
                               {26, 23},
                               {26, 25},
                               {31, 29},
                               {31, 31},
                               {19, 31},
                               {19, 29},
                               {24, 25},
                               {24, 23},
                               {19, 19},
                               {19, 17}}));
    return path;
}

QTransform Turned(Heading heading) {
    QTransform turn;
    turn.translate(kHalf, kHalf);
    turn.rotate(kQuarterTurn * static_cast<int>(heading));
    turn.translate(-kHalf, -kHalf);
    return turn;
}

// White shapes outlined in black, as the desktop's own cursors are.
QCursor Drawn(const std::vector<QPainterPath>& shapes, QPointF hotSpot) {
    QPixmap picture(kCursorSize, kCursorSize);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::white);
    for (const QPainterPath& shape : shapes) painter.drawPath(shape);
    painter.end();
    return QCursor(picture, static_cast<int>(hotSpot.x()), static_cast<int>(hotSpot.y()));
}

QCursor EndCursor(Heading heading) {
    const QTransform turn = Turned(heading);
    return Drawn({turn.map(EndGlyph())}, turn.map(kEndHotSpot));
}

QCursor MoveCursor(Heading heading, bool filling) {
    const QTransform turn = Turned(heading);
    std::vector<QPainterPath> shapes{turn.map(MoveGlyph())};
    if (filling) shapes.push_back(Hourglass());
    return Drawn(shapes, {kHalf, kHalf});
}

constexpr std::pair<CursorShape, Qt::CursorShape> kDesktopCursors[] = {
    {CursorShape::Arrow, Qt::ArrowCursor},          {CursorShape::Cross, Qt::CrossCursor},
    {CursorShape::Create, Qt::IBeamCursor},         {CursorShape::SizeAcross, Qt::SizeHorCursor},
    {CursorShape::SizeDown, Qt::SizeVerCursor},     {CursorShape::SizeFalling, Qt::SizeFDiagCursor},
    {CursorShape::SizeRising, Qt::SizeBDiagCursor},
};

QCursor MakeCursor(CursorShape shape) {
    for (const auto& [own, desktop] : kDesktopCursors)
        if (own == shape) return QCursor(desktop);
    switch (shape) {
        case CursorShape::EndLeft:
            return EndCursor(Heading::Left);
        case CursorShape::EndRight:
            return EndCursor(Heading::Right);
        case CursorShape::EndTop:
            return EndCursor(Heading::Up);
        case CursorShape::EndBottom:
            return EndCursor(Heading::Down);
        case CursorShape::MoveAcross:
            return MoveCursor(Heading::Left, false);
        case CursorShape::MoveDown:
            return MoveCursor(Heading::Up, false);
        case CursorShape::FillingCreate:
            return Drawn({CreateGlyph(), Hourglass()}, {kHalf, kHalf});
        case CursorShape::FillingAcross:
            return MoveCursor(Heading::Left, true);
        case CursorShape::FillingDown:
            return MoveCursor(Heading::Up, true);
        default:
            return QCursor(Qt::ArrowCursor);
    }
}

}  // namespace

// Kept to the end of the run: the pictures must not go after the toolkit has.
const QCursor& CursorOf(CursorShape shape) {
    static auto* made = new std::map<CursorShape, QCursor>;
    auto found = made->find(shape);
    if (found == made->end()) found = made->emplace(shape, MakeCursor(shape)).first;
    return found->second;
}

}  // namespace gdi::detail
