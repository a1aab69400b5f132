/*
 * Asking for the panel only queues it; when its turn comes, ShowPanel clears the result flag, has
 * the grid build a board and grows the panel in. The grid's three events come back through scoped
 * subscriptions and meet in Finish, which lets one result through. Tiles must be wiped through
 * SetSpriteForTile in stroke order, because a clean picture depends on the coordinate wiped before
 * it and on the link stored in that earlier tile. Sprites arrive asynchronously, so each request
 * records its id on the tile and the callback checks that id before applying the sprite.
 */
#include "world/minigames/CleaningMinigame.h"

#include "core/content/AssetManager.h"
#include "engine/anim/Tween.h"
#include "engine/base/Random.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "shared/extensions/SceneObjectExtension.h"
#include "world/minigames/CleaningCell.h"
#include "world/minigames/CleaningGrid.h"

namespace Quillmere {

namespace {

using Tarnwick::Extensions::SceneObjectExtension;

constexpr GridCoordinate kRight{1, 0}, kLeft{-1, 0}, kDown{0, 1}, kUp{0, -1};

// The end piece of a step (on the tile entered) and its start piece (on the tile left).
struct LinePieces {
    std::string end;
    std::string start;
};
// The start piece of a step is the end piece of the opposite step. A step that is not one tile
// along an axis matches nothing and gives two empty ids, which RequestPicture ignores.
LinePieces PiecesOfStep(GridCoordinate step) {
    if (step == kRight) return {"clean_end_right", "clean_end_left"};
    if (step == kLeft) return {"clean_end_left", "clean_end_right"};
    if (step == kDown) return {"clean_end_bottom", "clean_end_top"};
    if (step == kUp) return {"clean_end_top", "clean_end_bottom"};
    return {};
}

// The piece of a tile entered by step `in` and left by step `out`; none for a pair that joins nothing.
std::optional<std::string> JoinedPiece(GridCoordinate in, GridCoordinate out) {
    if (in == out) {
        if (in == kRight || in == kLeft) return "clean_horizontal";
        if (in == kDown || in == kUp) return "clean_vertical";
        return std::nullopt;
    }
    // The name tells the corner the bend leaves free: entering rightwards and leaving downwards
    // touches the left and bottom edges, so the bend is topRight. Entering upwards and leaving
    // leftwards touches the same two edges, so both pairs share one picture.
    if ((in == kRight && out == kDown) || (in == kUp && out == kLeft)) return "clean_corner_topRight";
    if ((in == kLeft && out == kDown) || (in == kUp && out == kRight)) return "clean_corner_topLeft";
    if ((in == kRight && out == kUp) || (in == kDown && out == kLeft)) return "clean_corner_bottomRight";
    if ((in == kLeft && out == kUp) || (in == kDown && out == kRight)) return "clean_corner_bottomLeft";
    return std::nullopt;
}

void TurnPicture(CleaningCell& cell, float degrees) {
    if (Engine::Image* picture = cell.TopSpriteImage())
        picture->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, degrees});
}

} // namespace

void CleaningMinigame::Initialize(Engine::Optional<AssetManager> assetManager) {
    _assetManager = assetManager;
}

// ---- Creation and showing ----

void CleaningMinigame::OnCreated() {
    MinigameBase::OnCreated();
    Engine::Transform& root = GetTransform();
    if (Engine::Transform* text = SceneObjectExtension::SearchForNamedChild(root, ExplanatoryTextPath, false))
        _explanatoryText = Engine::Handle<Engine::SceneObject>(&text->GetSceneObject());
    _cleaningGrid = Engine::Handle<CleaningGrid>(
        SceneObjectExtension::SearchForNamedChild<CleaningGrid>(root, GridPath, false));
    if (Engine::Transform* content = SceneObjectExtension::SearchForNamedChild(root, PanelPath, false))
        _content = Engine::Handle<Engine::SceneObject>(&content->GetSceneObject());
    // The handlers capture this, so their subscriptions are kept in members. Both a missed dirty
    // tile and a revisited clean one lose the game.
    if (CleaningGrid* grid = _cleaningGrid.Get()) {
        _missed = grid->OnDirtyCellsMissed.SubscribeScoped([this] { HandleOnLose(); });
        _revisited = grid->OnRevisitedCleanCell.SubscribeScoped([this] { HandleOnLose(); });
        _allVisited = grid->OnAllDirtyCellsVisited.SubscribeScoped([this] { HandleOnWin(); });
    }
}

void CleaningMinigame::Start() {
    StartRoutine(InitializeAfterAFrame());
}

Engine::Routine CleaningMinigame::InitializeAfterAFrame() {
    // Until this frame has passed, the base's Show throws and Hide does nothing;
    // ShowOnceInitialized polls for the flag set here.
    co_await Engine::NextFrame{};
    SetInitialized(true);
}

void CleaningMinigame::Show(bool) {
    AddPopUp();
}

void CleaningMinigame::ConfigurePopUpData() {
    _popUpData->id = "CleaningMinigame";
    _popUpData->Priority = 2;
    _popUpData->SetPopUp(*this, Engine::Handle<Engine::HandleTarget>(this));
    // The queue's continuation travels through ShowPanel into _onCloseAction.
    _popUpData->ShowAction = [this](PopUpPriorityData::Continuation close) { ShowPanel(std::move(close)); };
}

void CleaningMinigame::ShowPanel(PopUpPriorityData::Continuation close) {
    _onCloseAction = std::move(close);
    // Reset before the board is built, so that the new board's first result can be raised.
    _gameOver = false;
    StartRoutine(DoShowExplanatoryTextAfterDelay(0.0f));
    if (Engine::SceneObject* content = _content.Get()) content->SetActive(true);
    if (CleaningGrid* grid = _cleaningGrid.Get()) grid->Create();
    // The qualified call runs the base's showing; a plain Show would reach the override here and
    // queue the panel again.
    MinigameBase::Show(true);
}

Engine::Routine CleaningMinigame::DoShowExplanatoryTextAfterDelay(float) {
    if (Engine::SceneObject* text = _explanatoryText.Get())
        Engine::Tween::MoveLocalTo(*text, {0.0f, 444.0f, 0.0f}, 0.75f,
                                   {.ease = Engine::EaseType::EaseInOutBack});
    // This is the body's only coroutine keyword; without it the function would be an ordinary one
    // with no Routine to return.
    co_await Engine::NextFrame{};
}

void CleaningMinigame::Hide() {
    if (!IsInitialized()) return;
    TransitionPanel::Hide();
    if (CleaningGrid* grid = _cleaningGrid.Get()) grid->Clear();
    if (Engine::RectTransform* panel = PanelTransform()) panel->SetLocalScale({0.0f, 0.0f, 0.0f});
}

// ---- Results ----

void CleaningMinigame::HandleOnWin() {
    Finish(OnWin);
}

void CleaningMinigame::HandleOnLose() {
    Finish(OnLose);
}

void CleaningMinigame::Finish(Engine::Event<>& result) {
    // The flag is read and then set before the event is raised, because a listener may hide the
    // panel, and so clear the board, while Raise is still running. It guards both results
    // together: a loss after a win is dropped.
    const bool first = !_gameOver;
    _gameOver = true;
    if (Engine::SceneObject* text = _explanatoryText.Get()) text->SetActive(false);
    if (first) result.Raise();
}

// ---- Pictures ----

void CleaningMinigame::SetSpriteForTile(bool clean, CleaningCell& cell) {
    if (!clean) {
        AssignDirtySprite(cell);
        return;
    }
    // AssignCleanSprite reads both coordinates, so the new one is set before the call and the last
    // one moves on only after it.
    _newCoordinate = cell.Coordinate;
    AssignCleanSprite(cell);
    _lastCoordinate = _newCoordinate;
}

void CleaningMinigame::AssignDirtySprite(CleaningCell& cell) {
    std::string id;
    switch (Engine::Random::Range(0, 3)) {
    case 0:
        id = "dirt_footprints";
        break;
    case 1:
        id = "dirt_leaf_" + std::to_string(Engine::Random::Range(1, 4));
        break;
    default:
        id = "dirt_mud_" + std::to_string(Engine::Random::Range(1, 9));
        break;
    }
    const int turn = Engine::Random::Range(0, 360);
    // Integer division drops the remainder, so 200 becomes 2 * 90 = 180 and the picture stays
    // square to the tile.
    TurnPicture(cell, static_cast<float>(turn / 90 * 90));
    RequestPicture(cell, id);
}

void CleaningMinigame::AssignCleanSprite(CleaningCell& cell) {
    std::string newPicture = "clean_single";
    std::string previousPicture;
    CleaningCell* previous = nullptr;
    // Without an earlier tile the stroke has no direction yet, and the tile keeps the single spot.
    if (_lastCoordinate) {
        const GridCoordinate step = *_newCoordinate - *_lastCoordinate;
        LinePieces pieces = PiecesOfStep(step);
        newPicture = pieces.end;
        previousPicture = pieces.start;
        previous = _cleaningGrid ? (*_cleaningGrid)[*_lastCoordinate] : nullptr;
        // A tile with a link was entered from somewhere, so its end piece must become a through
        // piece. With the link at (1,3), the last tile at (2,3) and the new one at (2,4), the
        // steps are right and down: the last tile gets clean_corner_topRight and the new one
        // clean_end_bottom.
        if (previous && previous->PrevConnection) {
            if (auto joined = JoinedPiece(*_lastCoordinate - *previous->PrevConnection, step))
                previousPicture = *joined;
        }
    }
    // Stored for the next wipe, when this tile is the previous one and its entering step is
    // needed.
    cell.PrevConnection = _lastCoordinate;
    if (previous && !previousPicture.empty()) {
        TurnPicture(*previous, 0.0f);
        RequestPicture(*previous, previousPicture);
    }
    // The dirt picture left a random quarter turn on the image, which would point a line piece the
    // wrong way.
    TurnPicture(cell, 0.0f);
    RequestPicture(cell, newPicture);
}

void CleaningMinigame::RequestPicture(CleaningCell& cell, const std::string& id) {
    if (id.empty()) return;
    // Recorded before the request, so the callback can compare against it however soon it runs.
    cell.SetPictureId(id);
    if (!_assetManager) return;
    _assetManager->GetSpriteByIDAsync(
        id, [target = Engine::Handle<CleaningCell>(&cell), id](std::shared_ptr<const Engine::Sprite> sprite) {
            CleaningCell* tile = target.Get();
            // The tile may be gone, or may have been given another picture while this one loaded,
            // as when an end piece becomes a corner; a late sprite must not overwrite the newer
            // choice.
            if (!tile || tile->PictureId() != id) return;
            if (Engine::Image* picture = tile->TopSpriteImage()) picture->SetSprite(std::move(sprite));
        });
}

} // namespace Quillmere
