/*
 * Keeps the two directions of a crossing grid consistent while lights change. Extents are turned
 * into cells by CellsAlong, and before a light is laid over cells, RemoveCellsFromLights frees
 * them from lights of the same axis, cutting a light in two where the run lies inside it.
 * JoinLights works the other way and lets neighbouring lights grow over a run, with MoveLights
 * doing the actual move. Where extents are symmetric images, the first is the one the user acted
 * on in effect: it is placed last and so wins the cells. Renumber and UpdateCellText then derive
 * numbers and letters from the result.
 */
#include "document/Grid.h"

#include <algorithm>
#include <charconv>

// How lights and cells stay in step: the steps that create, cut, move and join lights over runs
// of cells, which the editing commands combine, and the passes after every change that number the
// cells and lay each light's letters over its cells, marking the clashes between crossing lights.

namespace {
constexpr int kMaxLightCells = 100;

Extent SingleCell(int x, int y, int dx, int dy) { return {x, y, x, y, dx, dy}; }

// A number text that automatic numbering may count on from: digits only, no leading zero.
bool IsPlainNumber(const std::string& text, long long* value) {
    // The limit of nine digits keeps the value well inside its type. The value is left untouched
    // when the answer is no.
    if (text.empty() || text[0] == '0' || text.size() > 9) return false;
    if (!std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) return false;
    std::from_chars(text.data(), text.data() + text.size(), *value);
    return true;
}

// Puts each known character of the overlay over the text; reports a clash with a
// different known letter.
bool Overlay(std::string& text, const std::string& overlay) {
    bool conflict = false;
    const std::size_t n = std::min(text.size(), overlay.size());
    for (std::size_t i = 0; i < n; ++i) {
        if (overlay[i] == '.') continue;
        if (text[i] != '.' && text[i] != overlay[i]) conflict = true;
        text[i] = overlay[i];
    }
    return conflict;
}

// Fills a text shorter than its light with '.', so "CA" in a light of four letters gives "CA.."
// and text joined behind it stays aligned with its cells.
std::string PaddedText(const Light& light) {
    std::string text = light.Text().value_or("");
    const std::size_t count = light.LetterCount();
    if (text.size() < count) text.append(count - text.size(), '.');
    return text;
}
}  // namespace

// Collects the cells from the extent's start to its end; {0, 0, 4, 0, 1, 0} gives five. The walk
// also stops at the grid's edge and after kMaxLightCells cells, so an end that the step never
// reaches cannot make it run on. A start outside the grid gives an empty list, and a zero step at
// most one cell.
std::vector<Cell*> Grid::CellsAlong(const Extent& e) {
    std::vector<Cell*> cells;
    if (e.dx == 0 && e.dy == 0) {
        if (Cell* cell = CellAt(e.x1, e.y1)) cells.push_back(cell);
        return cells;
    }
    int x = e.x1;
    int y = e.y1;
    while (Cell* cell = CellAt(x, y)) {
        cells.push_back(cell);
        if ((e.dx != 0 && x == e.x2) || (e.dy != 0 && y == e.y2) || cells.size() == kMaxLightCells) break;
        x += e.dx;
        y += e.dy;
    }
    return cells;
}

Light* Grid::LightOfAxisAt(int x, int y, bool across) const {
    const Cell* cell = CellAt(x, y);
    return cell ? cell->GetLight(across) : nullptr;
}

// Rows are counted from 1 here. Pattern 1 takes every row and column; for the others the parity is
// chosen per axis, so pattern 4 takes even rows but odd columns, and pattern 5 the reverse.
bool Grid::PatternRowChosen(int startPattern, int row) {
    return startPattern == 1 || ((startPattern == 2 || startPattern == 5) && row % 2 == 1) ||
           ((startPattern == 3 || startPattern == 4) && row % 2 == 0);
}

bool Grid::PatternColumnChosen(int startPattern, int column) {
    return startPattern == 1 || ((startPattern == 2 || startPattern == 4) && column % 2 == 1) ||
           ((startPattern == 3 || startPattern == 5) && column % 2 == 0);
}

void Grid::CreateLightPattern(int startPattern) {
    for (int y = 0; y < height_; ++y)
        if (PatternRowChosen(startPattern, y + 1)) CreateLights({{0, y, width_ - 1, y, 1, 0}});
    for (int x = 0; x < width_; ++x)
        if (PatternColumnChosen(startPattern, x + 1)) CreateLights({{x, 0, x, height_ - 1, 0, 1}});
}

Light* Grid::CreateLights(const std::vector<Extent>& extents, bool keepCrossingLights) {
    Light* first = nullptr;
    // Backwards, so that the first extent is laid last and keeps its cells where images overlap.
    // Only its light is returned, and the result is null if that extent had no step or started
    // outside the grid.
    for (std::size_t i = extents.size(); i-- > 0;) {
        const Extent& e = extents[i];
        if ((e.dx == 0 && e.dy == 0) || !Inside(e.x1, e.y1)) continue;
        // An image that already exists as a light is left alone, with its text and formatting; the
        // first extent is laid anew regardless.
        if (i > 0) {
            const Light* existing = LightOfAxisAt(e.x1, e.y1, e.IsAcross());
            if (existing && LightExtentMatches(existing, e)) continue;
        }
        std::vector<Cell*> cells = CellsAlong(e);
        RemoveCellsFromLights(e, keepCrossingLights);
        lights_.push_back(std::make_unique<Light>(*this, std::move(cells), e.dx, e.dy));
        if (i == 0) first = lights_.back().get();
    }
    return first;
}

// Prepares taking a run out of the middle of a light that holds both its ends. A remainder of one
// cell is too short for a light, so the run is widened over it. If more than one cell remains on
// both sides, the far part is recorded as a second piece.
Grid::Cut Grid::CutInsideLight(Light& light, Extent& run) {
    Cut cut;
    const std::vector<Cell*>& cells = light.Cells();
    const int n = light.CellCount();
    const int first = CellAt(run.x1, run.y1)->IndexIn(&light);
    const int last = CellAt(run.x2, run.y2)->IndexIn(&light);
    // Whether the light runs along the run's step decides which end each walk meets.
    const bool along = light.Dx() * run.dx + light.Dy() * run.dy >= 0;
    const int before = std::min(first, last);
    const int after = n - 1 - std::max(first, last);
    if ((along ? before : after) == 1) {
        run.x1 -= run.dx;
        run.y1 -= run.dy;
    }
    if ((along ? after : before) == 1) {
        run.x2 += run.dx;
        run.y2 += run.dy;
    }
    const Extent whole = light.Extent();
    if (before > 1 && after > 1) {
        // In a light of nine cells with the run on cells 3 and 4, before is 3 and after is 4, so
        // the second piece starts at cell 9 - 4 = 5.
        const Cell* start = cells[n - after];
        cut.hasSecondPiece = true;
        cut.secondPiece = {start->Column(), start->Row(), whole.x2, whole.y2, whole.dx, whole.dy};
        const std::string text = light.Text().value_or("");
        const std::size_t offset = light.LetterOffset(0, start);
        if (offset < text.size()) cut.secondText = text.substr(offset);
        // The run now reaches to the light's end, so that the light keeps only its front part; the
        // tail comes back as a light of its own once the cells are free.
        const Cell* from = cells[before];
        run = {from->Column(), from->Row(), whole.x2, whole.y2, whole.dx, whole.dy};
    }
    // A one-cell stub goes with the run; its letters stay in the crossing light.
    for (const Cell* end : {before == 1 ? cells.front() : nullptr, after == 1 ? cells.back() : nullptr}) {
        if (end == nullptr) continue;
        Light* crossing = end->GetOtherLight(&light);
        // Read now, while the cell still belongs to the light.
        const MaybeText letters = light.CellLetters(end, Light::OwnText);
        if (crossing && crossing != &light && letters) crossing->SetCellLetters(end, *letters, RenewOwn);
    }
    return cut;
}

void Grid::TakeRunOutOfLights(const Extent& run, bool keepCrossingLights) {
    const bool across = run.IsAcross();
    for (Cell* cell : CellsAlong(run)) {
        if (Light* owner = cell->GetLight(across)) {
            // The cell's letters leave the text before the cell leaves the light, because their
            // offset is looked up through the cell. Taking one letter at offset 2 from "ABCDE"
            // leaves "ABDE"; the min keeps substr within a text that ends inside the cell.
            const std::string text = owner->Text().value_or("");
            const std::size_t offset = owner->LetterOffset(0, cell);
            if (owner->Text() && offset < text.size())
                owner->ReplaceText(
                    text.substr(0, offset) + text.substr(std::min(text.size(), offset + cell->GetTextLength())),
                    RenewOwn);
            if (owner->RemoveCell(cell)) DestroyLight(owner);
        }
        Light* crossing = cell->GetLight(!across);
        // Without bars, a one-cell light crossing the run goes too, unless the caller wants
        // crossing lights kept.
        if (BarsSuppressed() && !keepCrossingLights && crossing && crossing->CellCount() == 1) {
            crossing->RemoveCell(cell);
            DestroyLight(crossing);
        }
    }
}

// The run is a copy because cutting may widen it. Creating the second piece leads back into this
// method, but its cells were freed just before, so there is nothing left to cut and the recursion
// ends.
void Grid::RemoveCellsFromLights(Extent run, bool keepCrossingLights) {
    const bool across = run.IsAcross();
    Light* light = LightOfAxisAt(run.x1, run.y1, across);
    Cut cut;
    if (light && light == LightOfAxisAt(run.x2, run.y2, across)) cut = CutInsideLight(*light, run);
    TakeRunOutOfLights(run, keepCrossingLights);
    if (!cut.hasSecondPiece) return;
    // The cut light keeps its first cells (more than one), so it is still there.
    Light* piece = CreateLights({cut.secondPiece}, keepCrossingLights);
    if (piece == nullptr) return;
    piece->ReplaceText(cut.secondText, RenewOwn);
    piece->SetHighlightColour(light->HighlightColour() ? &*light->HighlightColour() : nullptr);
    piece->SetBackgroundColour(light->BackgroundColour() ? &*light->BackgroundColour() : nullptr);
    piece->SetTextFont(light->TextFont() ? &*light->TextFont() : nullptr);
}

std::vector<bool> Grid::RemoveLights(const std::vector<Extent>& extents) {
    std::vector<bool> found(extents.size(), false);
    for (std::size_t i = extents.size(); i-- > 0;) {
        Light* light = LightOfAxisAt(extents[i].x1, extents[i].y1, extents[i].IsAcross());
        if (light && LightExtentMatches(light, extents[i])) {
            DestroyLight(light);
            found[i] = true;
        }
    }
    return found;
}

// Unless reversed lights are suppressed, direction counts: a light laid from right to left does
// not match the same cells given from left to right.
bool Grid::LightExtentMatches(const Light* light, const Extent& extent) const {
    if (light->CellCount() == 0) return false;
    Extent own = light->Extent();
    if (ReversedLightsSuppressed()) own.Normalise();
    return own == extent;
}

// Moves in two passes. All matching lights are first lifted off their cells, so that one moving
// onto another's old place does not cut it, and then they are laid down from last to first. The
// result tells for each pair whether a light was found at the old extent.
std::vector<bool> Grid::MoveLights(const std::vector<Extent>& oldExtents, const std::vector<Extent>& newExtents,
                                   bool keepText) {
    const std::size_t n = std::min(oldExtents.size(), newExtents.size());
    std::vector<bool> found(n, false);
    std::vector<Light*> moving(n, nullptr);
    std::vector<int> lettersBefore(n, 0);
    for (std::size_t i = 0; i < n; ++i) {
        const Extent& e = oldExtents[i];
        Light* light = LightOfAxisAt(e.x1, e.y1, e.IsAcross());
        if (light == nullptr || !LightExtentMatches(light, e)) continue;
        found[i] = true;
        moving[i] = light;
        lettersBefore[i] = light->LetterCount();
        // The result of RemoveCell is ignored here: the light may run empty, since it gets new
        // cells below.
        for (Cell* cell : CellsAlong(e)) light->RemoveCell(cell);
    }
    for (std::size_t i = n; i-- > 0;) {
        Light* light = moving[i];
        if (light == nullptr) continue;
        const Extent& from = oldExtents[i];
        const Extent& to = newExtents[i];
        std::vector<Cell*> cells = CellsAlong(to);
        RemoveCellsFromLights(to);
        if (cells.empty()) {
            DestroyLight(light);
            continue;
        }
        light->SetCells(std::move(cells), to.dx, to.dy);
        // With an unmoved start the text already lines up with its cells. When keepText is false
        // the text is left as it is, because callers such as GrowNeighbourLight have adjusted it
        // themselves.
        if (!keepText || (to.x1 == from.x1 && to.y1 == from.y1)) continue;
        // A start moved out by 2 cells of one letter gives k = 2 and puts ".." in front; moved in
        // by 2, k is -2 and two backspaces are sent at position 2.
        const int k = std::clamp(light->LetterCount() - lettersBefore[i], -1000, 1000);
        if (from.Covers(to) && k < 0)
            light->InsertText(-k, true, std::string(-k, '\b'), RenewOwn);
        else if (to.Covers(from) && k > 0)
            light->InsertText(0, true, std::string(k, '.'), RenewOwn);
    }
    // Images that shared one light before the move may part after it. Only one light was there to
    // move, so the later image gets a new one.
    for (std::size_t i = n; i-- > 1;) {
        for (std::size_t j = 0; j < i; ++j) {
            if (oldExtents[i].SameCells(oldExtents[j]) && !newExtents[i].SameCells(newExtents[j])) {
                CreateLights({newExtents[i]});
                break;
            }
        }
    }
    // A light that found no cells of its own (its cells all went to another image) is gone.
    for (Light* light : Lights())
        if (light->CellCount() < 1) DestroyLight(light);
    return found;
}

// Extends grower over the run and whatever lies beyond it: the light l0 on the run, if any, then
// the light far or a single light cell. The absorbed texts are copied before the move, since
// MoveLights takes the cells away from those lights.
void Grid::GrowNeighbourLight(Light* grower, Light* l0, Light* far, bool farCellRemains, const Extent& run) {
    const auto isRunEnd = [&](int x, int y) { return (x == run.x1 && y == run.y1) || (x == run.x2 && y == run.y2); };
    const Extent old = grower->Extent();
    Extent grown = old;
    if (isRunEnd(old.x1 - old.dx, old.y1 - old.dy)) {
        // The run lies before the growing light: its start moves back over the run and beyond.
        const auto prepend = [&](const Light* absorbed) {
            const int cells = absorbed ? absorbed->CellCount() : 1;
            grown.x1 -= old.dx * cells;
            grown.y1 -= old.dy * cells;
            const Cell* single = CellAt(grown.x1, grown.y1);
            grower->InsertText(
                0, true, absorbed ? PaddedText(*absorbed) : std::string(single ? single->GetTextLength() : 1, '.'),
                RenewOwn);
        };
        // The nearer piece goes first, as each is put in front of the last. With the grower
        // starting at column 5, an empty run at 4 and a far light of three cells, the start moves
        // to 5 - 1 - 3 = 1.
        prepend(l0);
        if (far || farCellRemains) prepend(far);
        const Cell* start = CellAt(grown.x1, grown.y1);
        if (start && start->LightCount() > 0) MoveLights({old}, {grown}, false);
        return;
    }
    if (!isRunEnd(old.x2 + old.dx, old.y2 + old.dy)) return;
    // The run lies after it: its end moves forward, the absorbed letters written after its own.
    int offset = grower->LetterCount();
    // A cell without a light adds no text but still advances the offset: after four letters and
    // one such cell of one letter, the far light's text is written at 5.
    const auto append = [&](const Light* absorbed) {
        const Cell* single = CellAt(grown.x2 + old.dx, grown.y2 + old.dy);
        const int cells = absorbed ? absorbed->CellCount() : 1;
        grown.x2 += old.dx * cells;
        grown.y2 += old.dy * cells;
        if (absorbed) grower->InsertText(offset, false, PaddedText(*absorbed), RenewOwn);
        offset += absorbed ? absorbed->LetterCount() : (single ? single->GetTextLength() : 1);
    };
    append(l0);
    if (far || farCellRemains) append(far);
    const Cell* next = CellAt(old.x2 + old.dx, old.y2 + old.dy);
    if (next && next->LightCount() > 0) MoveLights({old}, {grown}, false);
}

// Makes a run part of the lights beside it on its axis. A light before the run is grown first,
// otherwise one after it; if there are only light cells without a light of this axis, the run's
// own light is extended over them or a new one is created.
void Grid::JoinLights(const Extent& run) {
    const bool across = run.IsAcross();
    const auto endsAt = [](const Light* light, int x, int y) {
        const Extent e = light->Extent();
        return (e.x1 == x && e.y1 == y) || (e.x2 == x && e.y2 == y);
    };
    Light* l0 = LightOfAxisAt(run.x2, run.y2, across);
    // A light that merely passes through the run's end is not treated as the run's own; it has to
    // end there.
    if (l0 && !endsAt(l0, run.x2, run.y2)) l0 = nullptr;
    if (l0 == nullptr) {
        l0 = LightOfAxisAt(run.x1, run.y1, across);
        if (l0 && !endsAt(l0, run.x1, run.y1)) l0 = nullptr;
    }
    // A neighbour either brings a light of the run's axis, or stays as a light cell without one.
    const auto neighbour = [&](int x, int y, Light** axisLight) -> const Cell* {
        const Cell* cell = CellAt(x, y);
        *axisLight = nullptr;
        if (cell == nullptr || cell->LightCount() == 0) return nullptr;
        *axisLight = cell->GetLight(across);
        if (*axisLight == nullptr) return cell;
        if (*axisLight == l0) *axisLight = nullptr;
        return nullptr;
    };
    Light* lp = nullptr;
    Light* ln = nullptr;
    const Cell* p = neighbour(run.x1 - run.dx, run.y1 - run.dy, &lp);
    const Cell* nCell = neighbour(run.x2 + run.dx, run.y2 + run.dy, &ln);
    if (lp) {
        GrowNeighbourLight(lp, l0, ln, nCell != nullptr, run);
        return;
    }
    if (ln) {
        GrowNeighbourLight(ln, l0, nullptr, p != nullptr, run);
        return;
    }
    // With blocks or the grid's edge on both sides nothing is created, so no one-cell light
    // appears.
    if (p == nullptr && nCell == nullptr) return;
    Extent grown = l0 ? l0->Extent() : run;
    const auto isSide = [&](int x, int y) {
        const Cell* cell = CellAt(x, y);
        // The null test matters: p or nCell may be null, and a position outside the grid would
        // otherwise match it.
        return cell != nullptr && (cell == p || cell == nCell);
    };
    if (isSide(grown.x1 - grown.dx, grown.y1 - grown.dy)) {
        grown.x1 -= grown.dx;
        grown.y1 -= grown.dy;
    }
    if (isSide(grown.x2 + grown.dx, grown.y2 + grown.dy)) {
        grown.x2 += grown.dx;
        grown.y2 += grown.dy;
    }
    if (l0 == nullptr)
        CreateLights({grown});
    else if (!(grown == l0->Extent()))
        MoveLights({l0->Extent()}, {grown}, false);
}

void Grid::RebuildLightsAround(const std::vector<Extent>& oldExtents, const std::vector<bool>& found,
                               const std::vector<Extent>& newExtents) {
    const auto onNewExtent = [&](int x, int y) {
        return std::any_of(newExtents.begin(), newExtents.end(), [&](const Extent& e) { return e.Contains(x, y); });
    };
    // Cells that an old light gave up may still be light cells through their crossing light. They
    // are joined along the old axis so that their neighbours there close up around them.
    for (std::size_t i = 0; i < oldExtents.size() && i < found.size(); ++i) {
        if (!found[i]) continue;
        const Extent& e = oldExtents[i];
        for (const Cell* cell : CellsAlong(e)) {
            const int x = cell->Column();
            const int y = cell->Row();
            if (!onNewExtent(x, y) && cell->LightCount() > 0) JoinLights(SingleCell(x, y, e.dx, e.dy));
        }
    }
    // Every new light is bounded by blocks before any is joined to its crossing runs, so the
    // outcome does not depend on the order of the symmetric images.
    for (const Extent& e : newExtents) {
        for (const auto& [x, y] : {std::pair{e.x1 - e.dx, e.y1 - e.dy}, std::pair{e.x2 + e.dx, e.y2 + e.dy}}) {
            if (!Inside(x, y)) continue;
            // Clearing both axes is what turns the bounding cell into a block.
            RemoveCellsFromLights(SingleCell(x, y, 1, 0));
            RemoveCellsFromLights(SingleCell(x, y, 0, 1));
        }
    }
    for (const Extent& e : newExtents) {
        for (const Cell* cell : CellsAlong(e)) {
            // An image's bounding block may have taken this cell from the new light again; such a
            // cell is not joined.
            if (cell->GetLight(e.IsAcross()) == nullptr) continue;
            JoinLights(e.IsAcross() ? SingleCell(cell->Column(), cell->Row(), 0, 1)
                                    : SingleCell(cell->Column(), cell->Row(), 1, 0));
        }
    }
}

// Finds a substitute for an extent, in falling order of likeness: a light of the same axis lying
// within it, the next one starting at or after it in reading order, the last one starting before
// it, and finally a light of either axis.
Light* Grid::NearestLight(const Extent& extent) const {
    for (const auto& light : lights_) {
        const Extent e = light->Extent();
        if (e.IsAcross() == extent.IsAcross() && extent.Contains(e.x1, e.y1) && extent.Contains(e.x2, e.y2))
            return light.get();
    }
    const bool across = extent.IsAcross();
    const int total = width_ * height_;
    // The start is clamped into the grid first; in a grid 15 wide, column 2 of row 3 is index 47.
    const int start =
        std::clamp(extent.y1, 0, std::max(height_ - 1, 0)) * width_ + std::clamp(extent.x1, 0, std::max(width_ - 1, 0));
    const auto startsHere = [&](int index) -> Light* {
        const Cell* cell = CellAt(index % width_, index / width_);
        Light* light = cell ? cell->GetLight(across) : nullptr;
        return light && light->Cells().front() == cell ? light : nullptr;
    };
    for (int index = start; index < total; ++index)
        if (Light* light = startsHere(index)) return light;
    for (int index = std::min(start, total) - 1; index >= 0; --index)
        if (Light* light = startsHere(index)) return light;
    for (int index = 0; index < total; ++index) {
        const Cell* cell = CellAt(index % width_, index / width_);
        if (Light* light = cell ? cell->GetOtherLight(nullptr) : nullptr) return light;
    }
    return nullptr;
}

void Grid::CountCheckedCells(int* unchecked, int* checked) const {
    *unchecked = *checked = 0;
    for (const auto& row : rows_)
        for (const Cell& cell : row) {
            if (cell.LightCount() == 1) ++*unchecked;
            if (cell.LightCount() == 2) ++*checked;
        }
}

// Numbers the cells in reading order. With NumbersOff at 0 a cell where a light starts gets the
// next number, at 2 every light cell does, and with other values only explicit numbers appear.
void Grid::Renumber() {
    const int numbersOff = SettingValue(GridSetting::NumbersOff);
    long long count = 1;
    for (auto& row : rows_) {
        for (Cell& cell : row) {
            MaybeText acrossText;
            MaybeText downText;
            bool lightStarts = false;
            for (const Light* light : cell.Lights()) {
                if (light->NumberCell() != &cell) continue;
                const MaybeText& number = light->GetNumberText(0);
                // An empty number text means the light wants none, so it does not count as
                // starting here.
                if (number && number->empty()) continue;
                lightStarts = true;
                (light->IsAcross() ? acrossText : downText) = number;
            }
            const MaybeText& own = cell.GetNumberText(0);
            MaybeText chosen;
            // Later assignments win: the cell's own number beats the across light's, which beats
            // the down light's.
            if (downText) chosen = downText;
            if (acrossText) chosen = acrossText;
            if (own) chosen = own;
            const auto differ = [](const MaybeText& a, const MaybeText& b) {
                return a && b && !a->empty() && !b->empty() && *a != *b;
            };
            const bool conflict = differ(acrossText, downText) || differ(own, acrossText) || differ(own, downText);
            const bool ownBlank = own && own->empty();
            if (!chosen && !ownBlank &&
                ((numbersOff == 0 && lightStarts) || (numbersOff == 2 && cell.LightCount() > 0)))
                chosen = std::to_string(count);
            // A cell whose own number is empty shows none and uses up no number.
            cell.SetComputedNumber(ownBlank ? MaybeText() : chosen, conflict);
            long long value = 0;
            // Counting goes on from an explicit number, so 17 is followed by 18, while a text such
            // as "7a" leaves the count alone.
            if (chosen && IsPlainNumber(*chosen, &value)) count = value + 1;
        }
    }
}

// Lays down letters first, then across letters, then the cell's own text, so the last known letter
// is shown. Down "A" under across "E" shows E and marks a clash. The first overlay meets only dots
// and cannot clash, so its result is not needed.
void Grid::UpdateCellText() {
    for (auto& row : rows_) {
        for (Cell& cell : row) {
            const MaybeText& own = cell.Text();
            // The cell's own text sets the length; without one there is room for a single letter
            // and longer overlays are cut.
            const std::size_t n = own ? std::min<std::size_t>(own->size(), 999) : 1;
            std::string letters(n, '.');
            if (const Light* down = cell.GetLight(false))
                if (MaybeText overlay = down->CellLetters(&cell, Light::OwnText)) Overlay(letters, *overlay);
            bool conflict = false;
            if (const Light* across = cell.GetLight(true))
                if (MaybeText overlay = across->CellLetters(&cell, Light::OwnText))
                    conflict = Overlay(letters, *overlay);
            // Overlay stands first because || would skip it once a clash is known, and the cell's
            // own text would be lost.
            if (own) conflict = Overlay(letters, *own) || conflict;
            cell.SetLetters(!own && letters == "." ? MaybeText() : MaybeText(letters), conflict);
            // Lights may have changed since a bar was set, so edges that can no longer carry one
            // are cleared.
            for (int side = 0; side < 4; ++side)
                if (EdgeValue(cell, side) != 0 && !EdgeCanHaveBar(cell, side)) SetEdgeValue(cell, side, 0);
        }
    }
}
