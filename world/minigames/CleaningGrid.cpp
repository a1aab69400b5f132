#include "world/minigames/CleaningGrid.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/base/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TemplateLoader.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "shared/extensions/RectTransformExtensions.h"
#include "world/minigames/CleaningCell.h"
#include "world/minigames/SelfAvoidWalkMazeGenerator.h"

namespace Quillmere {

namespace {

// Farther than any screen reaches in tiles; keeps the walk between two samples finite.
constexpr float kFarTiles = 10000.0f;

} // namespace

void CleaningGrid::Initialize(Engine::SceneManager& scenes) {
    _templates = scenes.GetProjectContainer().GetTemplateLoader();
}

SelfAvoidWalkMazeGenerator& CleaningGrid::Generator() {
    static SelfAvoidWalkMazeGenerator generator(MaxSteps, MinSteps);
    return generator;
}

// ---- The board ----

void CleaningGrid::Create() {
    Clear();
    SetScaleParams();
    const Grid grid = Generator().Generate(BoardDivisor, BoardDivisor);
    CreateGrid(grid);
    _path = Generator().Walk();
}

void CleaningGrid::SetScaleParams() {
    auto& rect = static_cast<Engine::RectTransform&>(GetTransform());
    _screenSpaceRect = Tarnwick::Extensions::RectTransformExtensions::ToScreenSpaceRect(rect);
    _cellSize = {_screenSpaceRect.width / BoardDivisor, _screenSpaceRect.height / BoardDivisor};
    if (auto* layout = GetComponent<Engine::GridLayoutGroup>()) {
        const Engine::Vec2 size = rect.GetSize();
        layout->SetCellSize({size.x / BoardDivisor, size.y / BoardDivisor});
    }
}

void CleaningGrid::CreateGrid(const Grid& grid) {
    _grid = grid;
    _path.clear();
    _cells.clear();
    _dirtyCells = 0;
    if (!_templates) {
        Engine::Log::Error("The cleaning board has no template loader; no tiles are built");
        return;
    }
    for (int y = 0; y < _grid.Height(); ++y) {
        for (int x = 0; x < _grid.Width(); ++x) {
            Engine::SceneObject* object = _templates->Instantiate(
                CellTemplate, &GetSceneObject(), std::to_string(x) + " , " + std::to_string(y));
            CleaningCell* cell = object ? object->GetComponent<CleaningCell>() : nullptr;
            _cells.emplace_back(cell);
            if (!cell) continue;
            cell->Coordinate = {x, y};
            const bool light = (x + y) % 2 == 0;
            if (_grid(x, y) == MazeGenerator::WALL) {
                cell->Clean = true;
                cell->Hide();
                cell->SetColorForTile(light ? HiddenTileColorLight : HiddenTileColorDark);
            } else {
                ++_dirtyCells;
                cell->ChangeSprite(false);
                cell->SetColorForTile(light ? VisibleTileColorLight : VisibleTileColorDark);
            }
        }
    }
}

void CleaningGrid::Clear() {
    Engine::SceneObject& board = GetSceneObject();
    while (board.GetChildCount() > 0) {
        Engine::SceneObject* child = board.GetChild(board.GetChildCount() - 1);
        child->SetActive(false);
        child->SetParent(nullptr, false);
        Engine::SceneObject::Destroy(child);
    }
    _cells.clear();
    _path.clear();
    _dirtyCells = 0;
    _visitedCells.clear();
    _dragging = false;
    _lastPoint.reset();
}

CleaningCell* CleaningGrid::operator()(int x, int y) const {
    if (!_grid.Contains({x, y})) return nullptr;
    const auto index = static_cast<std::size_t>(x + y * _grid.Width());
    return index < _cells.size() ? _cells[index].Get() : nullptr;
}

// ---- The hit test ----

bool CleaningGrid::TilesHaveSize() const {
    return _cellSize.x > 0.0f && _cellSize.y > 0.0f;
}

Engine::Vec2 CleaningGrid::TileSpace(Engine::Vec2 screenPoint) const {
    const float column = (screenPoint.x - _screenSpaceRect.xMin()) / _cellSize.x;
    const float row = (_screenSpaceRect.yMax() - screenPoint.y) / _cellSize.y;
    return {std::clamp(column, -kFarTiles, kFarTiles), std::clamp(row, -kFarTiles, kFarTiles)};
}

GridCoordinate CleaningGrid::GetTileIndexUnderInput(Engine::Vec2 screenPoint) const {
    if (!TilesHaveSize()) return {-1, -1};
    const Engine::Vec2 tile = TileSpace(screenPoint);
    return {static_cast<int>(std::floor(tile.x)), static_cast<int>(std::floor(tile.y))};
}

bool CleaningGrid::Contains(Engine::Vec2 screenPoint) const {
    const GridCoordinate tile = GetTileIndexUnderInput(screenPoint);
    return tile.x >= 0 && tile.y >= 0 && tile.x < BoardDivisor && tile.y < BoardDivisor;
}

// The tiles a straight line passes through, in order; at an exact corner the column changes first.
std::vector<GridCoordinate> CleaningGrid::TilesCrossed(Engine::Vec2 from, Engine::Vec2 to) const {
    const Engine::Vec2 a = TileSpace(from);
    const Engine::Vec2 b = TileSpace(to);
    GridCoordinate tile{static_cast<int>(std::floor(a.x)), static_cast<int>(std::floor(a.y))};
    const GridCoordinate end{static_cast<int>(std::floor(b.x)), static_cast<int>(std::floor(b.y))};
    const float dx = b.x - a.x;
    const float dy = b.y - a.y;
    const int stepX = dx > 0.0f ? 1 : -1;
    const int stepY = dy > 0.0f ? 1 : -1;
    constexpr float kNever = std::numeric_limits<float>::infinity();
    // The fraction of the line at which it crosses into the next column or row.
    float nextX = dx == 0.0f ? kNever : ((stepX > 0 ? tile.x + 1.0f : static_cast<float>(tile.x)) - a.x) / dx;
    float nextY = dy == 0.0f ? kNever : ((stepY > 0 ? tile.y + 1.0f : static_cast<float>(tile.y)) - a.y) / dy;
    const float deltaX = dx == 0.0f ? kNever : std::abs(1.0f / dx);
    const float deltaY = dy == 0.0f ? kNever : std::abs(1.0f / dy);

    std::vector<GridCoordinate> tiles{tile};
    while (tile != end) {
        const bool columnFirst = tile.x != end.x && (nextX <= nextY || tile.y == end.y);
        if (columnFirst) {
            tile.x += stepX;
            nextX += deltaX;
        } else {
            tile.y += stepY;
            nextY += deltaY;
        }
        tiles.push_back(tile);
    }
    return tiles;
}

// ---- The stroke ----

void CleaningGrid::OnBeginDrag(Engine::PointerEventData& data) {
    _dragging = true;
    _lastPoint = data.pressPosition;
    if (_templates) {
        if (Engine::SceneObject* soap = _templates->Instantiate(SoapTemplate, &GetSceneObject())) {
            soap->SetActive(false);
            _soapObject = Engine::Handle<Engine::SceneObject>(soap);
        }
    }
}

void CleaningGrid::OnDrag(Engine::PointerEventData& data) {
    if (!_dragging || !TilesHaveSize()) return;
    const Engine::Vec2 from = _lastPoint.value_or(data.position);
    _lastPoint = data.position;
    if (Contains(data.position)) {
        if (Engine::SceneObject* soap = _soapObject.Get())
            soap->GetTransform().SetPosition({data.position.x, data.position.y, 0.0f});
    }
    for (GridCoordinate tile : TilesCrossed(from, data.position)) {
        if (!_dragging) break;
        if (_grid.Contains(tile) && tile.x < BoardDivisor && tile.y < BoardDivisor) EnterTile(tile);
    }
}

void CleaningGrid::EnterTile(GridCoordinate tile) {
    CleaningCell* cell = (*this)[tile];
    if (!cell) return;
    if (!_visitedCells.empty() && _visitedCells.back() != tile) {
        if (cell->Clean) {
            _dragging = false;
            OnRevisitedCleanCell.Raise();
        }
        _visitedCells.push_back(tile);
    } else if (_visitedCells.empty() && !cell->Clean) {
        if (Engine::SceneObject* soap = _soapObject.Get()) soap->SetActive(true);
        _visitedCells.push_back(tile);
    }
    if (!cell->Clean) {
        cell->ChangeSprite(true);
        cell->Clean = true;
    }
    if (static_cast<int>(_visitedCells.size()) == _dirtyCells) OnAllDirtyCellsVisited.Raise();
}

void CleaningGrid::OnEndDrag(Engine::PointerEventData&) {
    if (_dragging && !_visitedCells.empty() && static_cast<int>(_visitedCells.size()) < _dirtyCells)
        OnDirtyCellsMissed.Raise();
    _dragging = false;
    _lastPoint.reset();
}

} // namespace Quillmere
