// The drag companions: a nested list handing cross-axis drags to every ancestor, the surface that
// passes drags on, the edge shades that follow a scroll position, and the zoom sound of a slider.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WidgetsFixture.h"
#include "core/services/AudioManager.h"
#include "engine/device/ScriptedAudioEngine.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "ui/framework/DraggableArea.h"
#include "ui/framework/HandleScrollRect.h"
#include "ui/framework/HandleSlider.h"
#include "ui/framework/NestedScrollViewHandler.h"

namespace {

using namespace Quillmere;

using DragWidgetsTest = WidgetsTests::WidgetsFixture;

// Makes a named 400 by 400 object under a parent, the building block for the trees below. Tests
// put drag areas, a nested list, edge shades or slider handles on such objects, then call the
// pointer events themselves and listen for what reaches the other parts. The components find each
// other through the tree, so names such as Content or Viewport and the order of nesting matter.
Engine::SceneObject& Rect(const std::string& name, Engine::SceneObject* parent) {
    Engine::SceneObject* object = Engine::SceneObject::Create(name, parent);
    Engine::RectTransform::Ensure(*object).SetSizeDelta({400.0f, 400.0f});
    return *object;
}

TEST_F(DragWidgetsTest, AVerticalListHandsAMostlySidewaysDragToEveryAncestor) {
    // The first movement alone decides where the drag goes.
    struct Case {
        Engine::Vec2 first;
        bool routed;
    };
    // A vertical list gives away a drag that is wider than it is high, such as 10 by 3. It keeps
    // the steeper one, and also the tie at 5 by 5.
    for (const Case& c : {Case{{10.0f, 3.0f}, true}, Case{{3.0f, 10.0f}, false}, Case{{5.0f, 5.0f}, false}}) {
        Engine::SceneObject& pager = Rect("Pager", &canvas->GetSceneObject());
        auto* outer = pager.AddComponent<DraggableArea>();
        // A second area on the same object shows that every component of an ancestor is told, not
        // just the first one found.
        auto* second = pager.AddComponent<DraggableArea>();
        Engine::SceneObject& page = Rect("Page", &pager);
        auto* nearer = page.AddComponent<DraggableArea>();
        Engine::SceneObject& listObject = Rect("List", &page);
        Rect("Content", &listObject);
        auto* list = listObject.AddComponent<NestedScrollViewHandler>();
        list->SetContent(&Engine::RectTransform::Ensure(*listObject.FindChild("Content")));
        list->SetHorizontal(false);
        list->SetVertical(true);

        std::vector<std::string> heard;
        // All three areas write to one list, so the test sees the order between them as well as
        // the events themselves.
        for (auto [area, name] :
             {std::pair{outer, "outer"}, std::pair{second, "second"}, std::pair{nearer, "nearer"}}) {
            area->OnBeginDragging.Subscribe(
                [&heard, name](Engine::PointerEventData&) { heard.push_back(std::string("begin ") + name); });
            area->OnDragging.Subscribe(
                [&heard, name](Engine::PointerEventData&) { heard.push_back(std::string("drag ") + name); });
            area->OnEndDragging.Subscribe(
                [&heard, name](Engine::PointerEventData&) { heard.push_back(std::string("end ") + name); });
        }
        Engine::PointerEventData data;
        data.delta = c.first;
        list->OnBeginDrag(data);
        EXPECT_EQ(list->RoutesToParent(), c.routed) << c.first.x << ", " << c.first.y;
        // Now the drag moves straight along the list's own axis. A routed drag must stay routed,
        // so the direction cannot be judged again on each event.
        data.delta = {0.0f, 20.0f};
        list->OnDrag(data);
        list->OnEndDrag(data);
        EXPECT_FALSE(list->RoutesToParent()) << "cleared at the end";
        // Each event reaches the nearest ancestor first and then those further up; areas on one
        // object hear it in the order they were added.
        const std::vector<std::string> routed{"begin nearer", "begin outer", "begin second",
                                              "drag nearer",  "drag outer",  "drag second",
                                              "end nearer",   "end outer",   "end second"};
        EXPECT_EQ(heard, c.routed ? routed : std::vector<std::string>{}) << c.first.x << ", " << c.first.y;
        // Removes the whole tree before the next case builds its own under the same canvas.
        Engine::SceneObject::Destroy(&pager);
        RunFrames(1);
    }
}

TEST_F(DragWidgetsTest, TheEdgeShadesFollowTheScrollPositionOnlyWhileFadesAreOn) {
    struct Case {
        bool fades;
        float position;
        float fadeIn;
        float fadeOut;
    };
    // The expected alphas are twice the vertical position for one shade and twice the rest for the
    // other: 0.25 gives 0.5 and 1.5, and 1 gives 2 and 0. Values above 1 are kept, not clamped.
    for (const Case& c :
         {Case{true, 0.25f, 0.5f, 1.5f}, Case{true, 1.0f, 2.0f, 0.0f}, Case{false, 0.25f, 0.0f, 0.0f}}) {
        Engine::SceneObject& view = Rect("View", &canvas->GetSceneObject());
        // Kept inactive while it is built, so that both shades exist and FadesEnabled is set
        // before the component wakes.
        view.SetActive(false);
        Engine::SceneObject& viewport = Rect("Viewport", &view);
        auto* fadeIn = Rect("FadeIn", &viewport).AddComponent<Engine::Image>();
        auto* fadeOut = Rect("FadeOut", &viewport).AddComponent<Engine::Image>();
        auto* scroll = view.AddComponent<Engine::ScrollRect>();
        scroll->SetHorizontal(false);
        auto* shades = view.AddComponent<HandleScrollRect>();
        shades->FadesEnabled = c.fades;
        view.SetActive(true);
        // The state before any scrolling, set as the view becomes active; with fades off both
        // shades start clear and stay so.
        EXPECT_FLOAT_EQ(fadeIn->GetColour().a, c.fades ? 1.0f : 0.0f);
        EXPECT_FLOAT_EQ(fadeOut->GetColour().a, 0.0f);
        // The 0.9 is the horizontal position and must not count: used by mistake, it would give
        // 1.8 instead of 0.5.
        scroll->OnValueChanged.Raise({0.9f, c.position});
        EXPECT_FLOAT_EQ(fadeIn->GetColour().a, c.fadeIn) << c.position;
        EXPECT_FLOAT_EQ(fadeOut->GetColour().a, c.fadeOut) << c.position;
        EXPECT_FLOAT_EQ(fadeIn->GetColour().r, 1.0f) << "only the alpha changes";
        Engine::SceneObject::Destroy(&view);
        RunFrames(1);
    }
}

TEST_F(DragWidgetsTest, TheZoomSoundRepeatsWhileAHandleIsDraggedAndStopsOnRelease) {
    // Full volume everywhere, so that no setting can silence the sound under test.
    struct Volumes : IVolumeSettings {
        float GetMusicVolume() const override { return 1.0f; }
        float GetSFXVolume() const override { return 1.0f; }
        float GetBirdVolume() const override { return 1.0f; }
        float GetAmbienceVolume() const override { return 1.0f; }
    } volumes;
    Engine::ScriptedAudioEngine engine;
    // Sounds are tracked in state shared between managers, so it is reset before this one is built
    // and again at the end, while the local engine still exists.
    AudioManager::ResetSharedState();
    auto* audio = Engine::SceneObject::Create("Audio")->AddComponent<AudioManager>();
    audio->Initialise(engine, volumes);
    auto* slider = Rect("Handle", &canvas->GetSceneObject()).AddComponent<HandleSlider>();
    slider->Initialise(*audio);
    auto* other = Rect("Other", &canvas->GetSceneObject()).AddComponent<HandleSlider>();
    other->Initialise(*audio);

    Engine::PointerEventData data;
    slider->OnBeginDrag(data);
    ASSERT_EQ(engine.created.size(), 1u);
    auto sound = engine.created.back();
    EXPECT_NE(sound->path.find(HandleSlider::ZoomSound), std::string::npos);
    EXPECT_EQ(sound->startCount, 1);
    slider->OnDrag(data);
    EXPECT_EQ(sound->startCount, 1) << "still playing";
    // Plays the part of the audio engine, which reports by itself when a sound has ended.
    sound->state = Engine::AudioPlaybackState::Stopped; // the sound ran out
    RunFrames(20, 0.1f);
    // The same instance starts again and no new one is made, which is why only three have been
    // created by the end of the test.
    slider->OnDrag(data);
    EXPECT_EQ(sound->startCount, 2) << "started again on the next drag event";
    slider->OnEndDrag(data);
    // Stopping and not Stopped: the release lets the sound end softly instead of cutting it.
    EXPECT_EQ(sound->state, Engine::AudioPlaybackState::Stopping);

    // Two seconds pass before each new press, so that it is a fresh start and not part of the one
    // before.
    RunFrames(20, 0.1f);
    slider->OnBeginDrag(data);
    RunFrames(20, 0.1f);
    other->OnBeginDrag(data);
    // One from the first drag, one from this handle's second press and one from the other handle.
    EXPECT_EQ(engine.created.size(), 3u);
    EXPECT_EQ(engine.created[1]->state, Engine::AudioPlaybackState::Stopping) << "one sound for every handle";
    // The instance is shared by the handles, so the newest press owns it and the sound of the
    // handle before is let go.
    EXPECT_EQ(HandleSlider::SharedInstance(), engine.created[2]);
    other->OnEndDrag(data);
    AudioManager::ResetSharedState();
}

} // namespace
