#pragma once
// The cleaning board: 6 x 6 tiles built from a self-avoiding walk (the walk's cells dirty, the rest
// clean from the start), laid out row by row from the top left by the board's grid layout, and the
// one-stroke drag over it: every dirty tile must be entered, none twice and no clean one, before the
// finger lifts.

#include <optional>
#include <string>
#include <vector>

#include "engine/base/Colour.h"
#include "engine/base/Event.h"
#include "engine/base/Handle.h"
#include "engine/base/Rect.h"
#include "engine/base/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerEventHandlers.h"
#include "world/minigames/Grid.h"

namespace Engine {
class SceneManager;
class SceneObject;
class TemplateLoader;
} // namespace Engine

namespace Quillmere {

class CleaningCell;
class SelfAvoidWalkMazeGenerator;

class CleaningGrid : public Engine::Component,
                     public Engine::IBeginDragHandler,
                     public Engine::IDragHandler,
                     public Engine::IEndDragHandler {
public:
    // The board is always measured as 6 tiles a side, whatever the generated grid.
    static constexpr int BoardDivisor = 6;
    static constexpr int MaxSteps = 32;
    static constexpr int MinSteps = 12;

    // Injected: the templates of the tiles and the soap come from the project's loader.
    void Initialize(Engine::SceneManager& scenes);

    std::string CellTemplate = "Minigames/CleaningCell";
    std::string SoapTemplate = "Minigames/Soap";
    // Tile colours in 0-255 channels: clean from the start (hidden) and dirty (visible).
    Engine::Colour HiddenTileColorLight{93, 147, 105, 255};
    Engine::Colour HiddenTileColorDark{79, 135, 100, 255};
    Engine::Colour VisibleTileColorLight{236, 212, 135, 255};
    Engine::Colour VisibleTileColorDark{216, 182, 115, 255};

    // The board. Create clears the board, measures it and builds a new one from a fresh walk;
    // CreateGrid builds the tiles of a given grid (child x + 6 y is the tile (x, y)). Clear detaches
    // and destroys every child at once, so a board rebuilt in the same frame sees only its own tiles,
    // and ends any drag.
    void Create();
    void CreateGrid(const Grid& grid);
    void Clear();
    void SetScaleParams();
    // The tile at column x, row y of the current board; null outside it.
    CleaningCell* operator()(int x, int y) const;
    CleaningCell* operator[](GridCoordinate c) const { return (*this)(c.x, c.y); }
    const Grid& GetGrid() const { return _grid; }
    int DirtyCells() const { return _dirtyCells; }
    // The dirty tiles in the order the walk made them; empty for a board built from a given grid.
    const std::vector<GridCoordinate>& Path() const { return _path; }
    Engine::Rect ScreenSpaceRect() const { return _screenSpaceRect; }
    Engine::Vec2 CellSize() const { return _cellSize; }

    // The hit test in screen pixels: column and row counted from the board's top-left corner, floored,
    // so a point left of or above the board is outside.
    bool Contains(Engine::Vec2 screenPoint) const;
    GridCoordinate GetTileIndexUnderInput(Engine::Vec2 screenPoint) const;

    // The stroke. Input is ignored while the tiles have no size. A movement enters, in order, every tile
    // its straight line crosses, as a slow stroke would.
    void OnBeginDrag(Engine::PointerEventData& data) override;
    void OnDrag(Engine::PointerEventData& data) override;
    void OnEndDrag(Engine::PointerEventData& data) override;
    const std::vector<GridCoordinate>& VisitedCells() const { return _visitedCells; }

    Engine::Event<> OnAllDirtyCellsVisited;
    Engine::Event<> OnRevisitedCleanCell; // the stroke entered a tile already clean
    Engine::Event<> OnDirtyCellsMissed;   // the finger lifted with dirty tiles left

private:
    static SelfAvoidWalkMazeGenerator& Generator(); // one for every board, made on first use
    bool TilesHaveSize() const;
    // Tile coordinates (fractional) of a screen point.
    Engine::Vec2 TileSpace(Engine::Vec2 screenPoint) const;
    std::vector<GridCoordinate> TilesCrossed(Engine::Vec2 from, Engine::Vec2 to) const;
    void EnterTile(GridCoordinate tile);

    Engine::TemplateLoader* _templates = nullptr;
    Grid _grid{0, 0};
    std::vector<Engine::Handle<CleaningCell>> _cells; // row by row, as built
    std::vector<GridCoordinate> _path;
    int _dirtyCells = 0;
    Engine::Rect _screenSpaceRect;
    Engine::Vec2 _cellSize{};

    Engine::Handle<Engine::SceneObject> _soapObject;
    bool _dragging = false;
    std::optional<Engine::Vec2> _lastPoint; // the stroke's previous sample
    std::vector<GridCoordinate> _visitedCells;
};

} // namespace Quillmere
