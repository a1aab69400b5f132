#pragma once
// The cleaning puzzle's panel: queued in the popup queue, it shows the board and the explanation, turns
// the board's stroke into one result per showing, and chooses the pictures of dirty and wiped tiles:
// a random dirt picture at a random quarter turn, and pieces of a clean line that follows the stroke.

#include <optional>
#include <string>

#include "engine/base/Event.h"
#include "engine/base/Handle.h"
#include "engine/di/Optional.h"
#include "engine/runtime/Routine.h"
#include "world/minigames/GridCoordinate.h"
#include "world/minigames/MinigameBase.h"

namespace Engine {
class SceneObject;
class Transform;
} // namespace Engine

namespace Quillmere {

class AssetManager;
class CleaningCell;
class CleaningGrid;

class CleaningMinigame : public MinigameBase {
public:
    static constexpr const char* ExplanatoryTextPath = "Panel/ExplanatoryText";
    static constexpr const char* GridPath = "Panel/BackingMask/Backing/Grid";

    // Injected. Without an asset manager the pictures are chosen but not loaded.
    void Initialize(Engine::Optional<AssetManager> assetManager);

    // Showing. Show queues the panel; the queue calls ShowPanel on its turn, which builds a new board
    // and grows the panel in. Hide also clears the board and sets the panel's scale to zero at once.
    void Show(bool blockerCanClose) override;
    void Hide() override;
    void ConfigurePopUpData() override;
    void ShowPanel(PopUpPriorityData::Continuation close);

    // Pictures: a dirt picture for a tile being built dirty, a clean-line piece (and the matching piece
    // of the tile wiped before it) for a tile being wiped. A clean picture always shows unturned.
    void SetSpriteForTile(bool clean, CleaningCell& cell);
    void AssignDirtySprite(CleaningCell& cell);
    void AssignCleanSprite(CleaningCell& cell);

    CleaningGrid* Board() const { return _cleaningGrid.Get(); }

protected:
    void OnCreated() override;
    void Start() override;

private:
    void HandleOnWin();
    void HandleOnLose();
    // Only the first result of a showing is raised.
    void Finish(Engine::Event<>& result);
    Engine::Routine InitializeAfterAFrame();
    Engine::Routine DoShowExplanatoryTextAfterDelay(float delay);
    // Asks for the picture `id` for the cell's picture image; an empty id leaves the image as it is.
    void RequestPicture(CleaningCell& cell, const std::string& id);

    Engine::Optional<AssetManager> _assetManager;
    Engine::Handle<CleaningGrid> _cleaningGrid;
    Engine::Handle<Engine::SceneObject> _explanatoryText;
    Engine::Handle<Engine::SceneObject> _content;
    bool _gameOver = false;
    std::optional<GridCoordinate> _lastCoordinate; // the tile wiped before; never cleared
    std::optional<GridCoordinate> _newCoordinate;
    Engine::Subscription _missed, _revisited, _allVisited;
};

} // namespace Quillmere
