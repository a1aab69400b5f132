#pragma once
// A random self-avoiding walk over the grid: its cells stay OPEN, every other cell becomes a WALL. A
// walk shorter than MinSteps cells is thrown away and walked again, so a finished one holds from
// MinSteps to MaxSteps + 1 cells.

#include <set>
#include <vector>

#include "world/minigames/MazeGenerator.h"

namespace Quillmere {

class SelfAvoidWalkMazeGenerator : public MazeGenerator {
public:
    static constexpr const char* StepsOutOfRangeMessage =
        "MinSteps must be at least 1, at most MaxSteps + 1 and at most the number of cells";

    SelfAvoidWalkMazeGenerator(int maxSteps, int minSteps) : MaxSteps(maxSteps), MinSteps(minSteps) {}

    // Throws std::invalid_argument(StepsOutOfRangeMessage) for a MinSteps no walk could reach, which
    // would retry for ever.
    Grid Generate(int width, int height) override;

    // The steps of Generate.
    void GeneratePath();
    void SetTiles();
    // The cells of the last walk in the order walked.
    const std::vector<GridCoordinate>& Walk() const { return _walk; }

    int MaxSteps;
    int MinSteps;

private:
    std::set<GridCoordinate> _path;
    std::vector<GridCoordinate> _walk;
    GridCoordinate _previous;
};

} // namespace Quillmere
