#include "document/Grid.h"

#include <algorithm>
#include <set>

// The edits a user makes to the pattern of lights and letters, one call per command: adding,
// moving, reversing, deleting and blocking lights or cells, each applied to every image the
// symmetry setting calls for, and clearing letters and fills; a change of lights ends in a renumbering.

namespace {
Extent Perpendicular(int x, int y, const Extent& e) {
    return e.IsAcross() ? Extent{x, y, x, y, 0, 1} : Extent{x, y, x, y, 1, 0};
}
}  // namespace

Light* Grid::AddLight(const Extent& extent) {
    const Extent e = AdjustExtentForMove(extent, MoveAdjustment::CoverImages);
    const std::vector<Extent> images = SymmetricExtents(e);
    CreateLights(images);
    if (BarsSuppressed()) RebuildLightsAround({}, {}, images);
    Refresh();
    return LightPlacedOver(e);
}

Light* Grid::MoveLight(Light* light, const Extent& newExtent, MoveAdjustment adjustment) {
    if (light->Extent() == newExtent) return light;
    const Extent n = AdjustExtentForMove(newExtent, adjustment);
    const std::vector<Extent> oldImages = SymmetricExtents(light->Extent());
    const std::vector<Extent> newImages = SymmetricExtents(n);
    const std::vector<bool> found = MoveLights(oldImages, newImages, true);
    if (BarsSuppressed()) RebuildLightsAround(oldImages, found, newImages);
    Refresh();
    return LightPlacedOver(n);
}

// Where reversed lights are suppressed, a light asked to run backwards is placed running forwards:
// it is found as placed, so that the edit's light is the one made current.
Light* Grid::LightPlacedOver(Extent extent) const {
    if (ReversedLightsSuppressed()) extent.Normalise();
    for (const auto& light : lights_)
        if (light->Extent().Covers(extent)) return light.get();
    return nullptr;
}

Light* Grid::ReverseLight(Light* light) {
    Extent reversed = light->Extent();
    reversed.Reverse();
    return MoveLight(light, reversed, MoveAdjustment::AsGiven);
}

Light* Grid::DeleteLight(Light* light) {
    const Extent deleted = light->Extent();
    const std::vector<Extent> images = SymmetricExtents(deleted);
    const std::vector<bool> found = RemoveLights(images);
    if (BarsSuppressed()) RebuildLightsAround(images, found, {});
    Refresh();
    return NearestLight(deleted);
}

Light* Grid::BlockLight(Light* light) {
    const Extent blocked = light->Extent();
    for (const Extent& image : SymmetricExtents(blocked)) {
        std::vector<std::pair<int, int>> positions;
        for (const Cell* cell : CellsAlong(image)) positions.emplace_back(cell->Column(), cell->Row());
        RemoveCellsFromLights(image);
        for (const auto& [x, y] : positions) RemoveCellsFromLights(Perpendicular(x, y, image));
    }
    Refresh();
    return NearestLight(blocked);
}

void Grid::BlockCell(int x, int y, bool makeLight) {
    if (!Inside(x, y)) return;
    std::vector<Extent> images = SymmetricExtents({x, y, x, y, 1, 0});
    if (makeLight) {
        const auto count = [&](int cx, int cy) {
            const Cell* cell = CellAt(cx, cy);
            return cell ? cell->LightCount() : 0;
        };
        for (Extent& image : images) {
            const int h = count(image.x1 - 1, image.y1) + count(image.x1 + 1, image.y1);
            const int v = count(image.x1, image.y1 - 1) + count(image.x1, image.y1 + 1);
            if (h == 0 && v > 0) image.dx = 0, image.dy = 1;
            if (v == 0 && h > 0) image.dx = 1, image.dy = 0;
        }
        CreateLights(images);
        if (BarsSuppressed()) {
            for (const Extent& image : images) {
                JoinLights(Perpendicular(image.x1, image.y1, image));
                JoinLights({image.x1, image.y1, image.x1, image.y1, image.dx, image.dy});
            }
            // A blocked grid has no one-cell lights: a cell with no light cell beside it
            // stays a block.
            for (const Extent& image : images)
                for (bool across : {true, false})
                    if (Light* light = CellAt(image.x1, image.y1)->GetLight(across); light && light->CellCount() == 1)
                        DestroyLight(light);
        }
    } else {
        for (const Extent& image : images) {
            RemoveCellsFromLights({image.x1, image.y1, image.x1, image.y1, 1, 0});
            RemoveCellsFromLights({image.x1, image.y1, image.x1, image.y1, 0, 1});
        }
    }
    Refresh();
}

void Grid::Restart(int startPattern) {
    DestroyAllLights();
    CreateLightPattern(startPattern);
    RemoveFills();
    Refresh();
}

void Grid::RemoveFills() {
    for (const auto& light : lights_) light->ClearFills();
    for (auto& row : rows_)
        for (Cell& cell : row) cell.ClearFillLetter();
    SetFillCounters(0, 1);
    // The view shows what is left, and counts no fill that is gone.
    Refresh();
}

void Grid::ClearLight(Light* light) {
    const std::string before = light->Letters();
    light->ReplaceText(std::string(), RenewNothing);
    light->ClearFills();
    Refresh();
    if (light->Letters() != before) return;
    light->ClearCellLetters();
    Refresh();
}

void Grid::ClearAllLights() {
    for (const auto& light : lights_) {
        light->ReplaceText(std::string(), RenewNothing);
        light->ClearFills();
    }
    Refresh();
}

void Grid::RemoveLightFill(Light* light) {
    light->ClearFills();
    Refresh();
}

void Grid::CommitLightFill(Light* light) {
    if (light->Status() == LetterFromStoredFill) {
        KZDatabaseList databases;
        // The crossing lights keep their stored fill, so their answers are worked out again.
        light->CommitFill(fill_, RenewCrossing, databases);
    }
    Refresh();
}

void Grid::CommitFill() {
    // Decided first: a committed light's letters would turn its crossing lights complete.
    std::vector<Light*> shown;
    for (const auto& light : lights_)
        if (light->Status() == LetterFromStoredFill) shown.push_back(light.get());
    // The lights search their own clue databases through this list; the document's stays as it is.
    // Every crossing light of the fill is committed with it, so none is left to renew.
    KZDatabaseList databases;
    // No two lights of the fill share a clue where their answers have others.
    std::set<std::string> given;
    for (Light* light : shown) light->CommitFill(fill_, RenewNothing, databases, &given);
    SetFillCounters(0, 1);
    Refresh();
}

void Grid::LightsChanged(bool notify) {
    if (!notify) return;
    // Every stored fill goes with the change, so none is counted either.
    for (const auto& light : lights_) light->SettingsChanged(Light::SettingChange::Edit);
    SetFillCounters(0, 1);
    Refresh();
}
