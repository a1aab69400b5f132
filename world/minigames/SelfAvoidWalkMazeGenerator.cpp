/*
 * Carves a corridor by a random walk that never enters a cell twice, then turns the rest into
 * walls.
 */
#include "world/minigames/SelfAvoidWalkMazeGenerator.h"

#include <stdexcept>

#include "shared/extensions/ListExtensions.h"

namespace Quillmere {

using Tarnwick::Extensions::ListExtensions;

Grid SelfAvoidWalkMazeGenerator::Generate(int width, int height) {
    // The start counts as a cell, so MaxSteps steps reach at most MaxSteps + 1 cells. A larger
    // minimum, or one above the cell count, would keep GeneratePath repeating forever.
    if (MinSteps < 1 || MinSteps > MaxSteps + 1 || MinSteps > width * height)
        throw std::invalid_argument(StepsOutOfRangeMessage);
    _map = Grid(width, height);
    GeneratePath();
    SetTiles();
    return _map;
}

void SelfAvoidWalkMazeGenerator::GeneratePath() {
    do {
        _path.clear();
        _previous = RandomPosition();
        _path.insert(_previous);
        // The set answers whether a cell was visited; this list keeps the order.
        _walk.assign(1, _previous);
        for (int step = 0; step < MaxSteps; ++step) {
            std::vector<GridCoordinate> candidates;
            for (GridCoordinate next : _map.GetAdjacent(_previous)) {
                if (!_path.contains(next)) candidates.push_back(next);
            }
            // A dead end stops the walk; if it is too short, a new one starts from another random
            // cell.
            if (candidates.empty()) break;
            _previous = ListExtensions::RandomItem(candidates);
            _path.insert(_previous);
            _walk.push_back(_previous);
        }
    } while (static_cast<int>(_path.size()) < MinSteps);
}

void SelfAvoidWalkMazeGenerator::SetTiles() {
    for (GridCoordinate cell : _map.Coordinates()) {
        if (!_path.contains(cell)) _map[cell] = WALL;
    }
}

} // namespace Quillmere
