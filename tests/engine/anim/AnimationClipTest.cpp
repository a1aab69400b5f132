/*
 * Checks that keyframed clips in a controller's JSON drive scene objects over time, that badly
 * formed clips are rejected, and that controllers are looked up by name within one folder. The
 * fixture writes the JSON and an object template to disk, then links the Animator's "controller"
 * property to the library through a lookup callback. The playback test instantiates the template,
 * adds the components the curves act on, calls Play and steps frames, reading the results back
 * from the objects. The other two tests call the parser and the library directly and judge them by
 * return value and log entries.
 */
#include "engine/anim/AnimationClip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/anim/AnimComponentTypes.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorControllerLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/TemplateFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

using namespace Engine;

namespace {

// An XP bar whose "XPPulse" state moves, colours, fades and shows its parts, and a looping "Shine".
constexpr const char* HudController = R"({
  "name": "Hud",
  "layers": [{"name": "Base", "defaultState": "Idle",
    "states": [{"name": "Idle", "loop": true}, {"name": "XPPulse"}, {"name": "Shine", "loop": true}],
    "transitions": [{"from": "XPPulse", "to": "Idle", "hasExitTime": true, "exitTime": 1}]}],
  "clips": [
    {"name": "XPPulse", "curves": [
      {"path": "", "property": "position", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 10, 0]}]},
      {"path": "Icon", "property": "scale", "keys": [{"time": 0, "value": [1, 1, 1]}, {"time": 0.5, "value": [2, 2, 1]},
                                                     {"time": 1, "value": [1, 1, 1]}]},
      {"path": "Icon", "property": "colour", "keys": [{"time": 0, "value": "#FFFFFF"}, {"time": 1, "value": "#FF0000"}]},
      {"path": "Panel", "property": "alpha", "keys": [{"time": 0, "value": 0}, {"time": 1, "value": 1}]},
      {"path": "Panel/Glow", "property": "active", "keys": [{"time": 0, "value": false}, {"time": 0.5, "value": true}]},
      {"path": "Coin", "property": "rotation", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 0, 90]}]},
      {"path": "Coin", "property": "alpha", "keys": [{"time": 0, "value": 1}, {"time": 1, "value": 0}]},
      {"path": "Missing", "property": "scale", "keys": [{"time": 0, "value": [1, 1, 1]}]}
    ]},
    {"name": "Shine", "curves": [
      {"path": "Coin", "property": "alpha", "keys": [{"time": 0, "value": 0}, {"time": 1, "value": 1}]}
    ]}
  ]
})";

// Builds on the template fixture, so the temporary folder, registry, templates and log used below
// come from the base class.
class AnimationClipTest : public TestSupport::TemplateFixture {
protected:
    void SetUp() override {
        TemplateFixture::SetUp();
        ASSERT_TRUE(Files::WriteTextAtomic(Folder() / "animators" / "Hud.json", HudController));
        // The callback captures this and consults the library at call time, so the registration
        // must not be used after the fixture is gone.
        AnimComponentTypes::Register(registry, [this](std::string_view name) { return library.Find(name); });
        // Glow starts inactive, so seeing it active later can only come from the clip's "active"
        // curve. No object is called "Missing", which leaves one curve without a target.
        WriteTemplate("XPBar", R"({
            "name": "XPBar",
            "components": [{"type": "Animator", "properties": {"controller": "Hud"}}],
            "children": [{"name": "Icon"}, {"name": "Panel", "children": [{"name": "Glow", "active": false}]},
                         {"name": "Coin"}]
        })");
    }

    // Constructed before SetUp runs, when Hud.json has not been written yet; the lookup therefore
    // has to read the file when asked, not at construction.
    AnimatorControllerLibrary library{Folder() / "animators"};
};

TEST_F(AnimationClipTest, NamedStatesMoveColourFadeAndShowWhatTheirClipsName) {
    SceneObject* bar = templates.Instantiate("XPBar");
    ASSERT_NE(bar, nullptr);
    // The template holds no Image, CanvasGroup or SpriteRenderer, so they are added here, before
    // Play, to give the colour and alpha curves something to write to.
    Image* icon = bar->FindChild("Icon")->AddComponent<Image>();
    CanvasGroup* panel = bar->FindChild("Panel")->AddComponent<CanvasGroup>();
    SceneObject* glow = bar->FindChild("Panel/Glow");
    SceneObject* coin = bar->FindChild("Coin");
    auto* sprite = coin->AddComponent<SpriteRenderer>();
    // Red gives the r channel a known value of 1, which the alpha curve must leave alone while it
    // fades the same colour.
    sprite->SetColour(Colour::Red());
    Animator* animator = bar->GetComponent<Animator>();
    ASSERT_NE(animator->GetController(), nullptr);
    EXPECT_FLOAT_EQ(animator->GetClipLength("XPPulse"), 1.0f) << "the state takes its clip's length";

    animator->Play("XPPulse");
    struct Step {
        float time, y, iconScale, iconGreen, panelAlpha;
        bool glowActive;
        float coinAngle, coinAlpha;
    };
    // Values are interpolated linearly between neighbouring keys. At 0.75 the icon is halfway from
    // scale 2 back to 1, giving 1.5, and its green has gone from 1 to 0.25. The "active" curve
    // cannot blend, so it keeps false until its key at 0.5 is reached.
    const std::vector<Step> steps = {
        {0.25f, 2.5f, 1.5f, 0.75f, 0.25f, false, 22.5f, 0.75f},
        {0.5f, 5.0f, 2.0f, 0.5f, 0.5f, true, 45.0f, 0.5f},
        {0.75f, 7.5f, 1.5f, 0.25f, 0.75f, true, 67.5f, 0.25f},
        {1.0f, 10.0f, 1.0f, 0.0f, 1.0f, true, 90.0f, 0.0f},
        {1.25f, 10.0f, 1.0f, 0.0f, 1.0f, true, 90.0f, 0.0f}, // back in Idle, which has no clip: the end pose
                                                             // holds
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.time);
        // Time accumulates across rows, so they must stay in order and 0.25 apart; the time field
        // only labels failures.
        RunFrames(1, 0.25f);
        EXPECT_NEAR(bar->GetTransform().GetLocalPosition().y, step.y, 1e-4f);
        EXPECT_NEAR(icon->GetSceneObject().GetTransform().GetLocalScale().x, step.iconScale, 1e-4f);
        EXPECT_NEAR(icon->GetColour().g, step.iconGreen, 1e-4f);
        // Both colour keys have full red, so this channel must not move while green falls.
        EXPECT_FLOAT_EQ(icon->GetColour().r, 1.0f);
        EXPECT_NEAR(panel->GetAlpha(), step.panelAlpha, 1e-4f);
        EXPECT_EQ(glow->IsActiveSelf(), step.glowActive);
        EXPECT_NEAR(coin->GetTransform().GetLocalEulerAngles().z, step.coinAngle, 1e-2f);
        EXPECT_NEAR(sprite->GetColour().a, step.coinAlpha, 1e-4f);
        EXPECT_FLOAT_EQ(sprite->GetColour().r, 1.0f) << "alpha keeps the colour";
    }
    // The exit transition fires at exitTime 1, so the fifth frame, at 1.25, is already in Idle.
    EXPECT_TRUE(animator->GetCurrentStateInfo().IsName("Idle"));
    const auto entries = log.Entries();
    EXPECT_EQ(std::count_if(entries.begin(), entries.end(),
                            [](const auto& entry) {
                                return entry.message ==
                                       "Animation clip \"XPPulse\": \"Missing\" names no object under XPBar";
                            }),
              1)
        << "a missing target is reported once, not every frame";

    // A looping clip starts again at each pass.
    animator->Play("Shine");
    // Five frames make 1.25 seconds on a clip of length 1, so the second pass stands at 0.25 and
    // alpha is 0.25. Without looping it would have stayed at the last key, 1.
    RunFrames(5, 0.25f);
    EXPECT_NEAR(sprite->GetColour().a, 0.25f, 1e-4f);
}

TEST_F(AnimationClipTest, MalformedClipsRefuseTheirController) {
    struct Case {
        const char* clips;
        const char* message;
    };
    // Each entry breaks one rule: unknown property, a single number where three are needed, a
    // colour string that is too short, key times that go backwards, an empty key list, and a
    // duplicate clip name. Some expected texts leave out the clip prefix, so they are matched as
    // part of the logged message.
    const std::vector<Case> cases = {
        {R"([{"name": "C", "curves": [{"path": "A", "property": "size", "keys": [{"time": 0, "value": 1}]}]}])",
         "clip \"C\": curve \"A\" has the unknown property \"size\""},
        {R"([{"name": "C", "curves": [{"path": "A", "property": "scale", "keys": [{"time": 0, "value": 1}]}]}])",
         "clip \"C\": curve \"A\".scale needs [x, y, z]"},
        {R"([{"name": "C", "curves": [{"path": "A", "property": "colour", "keys": [{"time": 0, "value": "#12"}]}]}])",
         "curve \"A\".colour needs a colour"},
        {R"([{"name": "C", "curves": [{"path": "A", "property": "alpha", "keys": [{"time": 1, "value": 1}, {"time": 0.5, "value": 0}]}]}])",
         "curve \"A\".alpha: key times must be ascending from 0"},
        {R"([{"name": "C", "curves": [{"path": "A", "property": "active", "keys": []}]}])",
         "curve \"A\".active has no key"},
        {R"([{"name": "C"}, {"name": "C"}])", "clip \"C\" is listed twice"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // Cleared per case so that an error from an earlier one cannot satisfy this check.
        log.Clear();
        // The name, layer and state around the clips are identical in every case, leaving the
        // clips as the only difference.
        const std::string json =
            std::string(R"({"name": "Bad", "layers": [{"states": [{"name": "Idle"}]}], "clips": )") +
            c.clips + "}";
        EXPECT_EQ(AnimatorController::FromJson(json), nullptr);
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.message));
    }
}

TEST_F(AnimationClipTest, TheLibraryFindsControllersByNameInsideItsFolderOnly) {
    EXPECT_EQ(library.Find("Hud"), library.Find("Hud")) << "read once, shared";
    EXPECT_EQ(library.Find("Nowhere"), nullptr);
    // Repeated on purpose: the count below expects one log entry for two failed lookups.
    EXPECT_EQ(library.Find("Nowhere"), nullptr);
    // This name climbs out of the animators folder, so it must be refused with its own error.
    EXPECT_EQ(library.Find("../templates/XPBar"), nullptr);
    const auto entries = log.Entries();
    EXPECT_EQ(std::count_if(entries.begin(), entries.end(),
                            [](const auto& entry) {
                                // Comparing the position with 0 matches the start of the message
                                // only, whatever text follows.
                                return entry.message.find("Animator controller \"Nowhere\" not found") == 0;
                            }),
              1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "is not a name inside its folder"));
    // Normalising both sides removes differences in spelling such as dot segments, without
    // touching the disk.
    EXPECT_EQ(AnimatorControllerLibrary::DefaultFolder().lexically_normal(),
              (std::filesystem::path(ROOSTEL_SOURCE_DIR) / "assets" / "animators").lexically_normal());
}

} // namespace
