// The reservation strip's expand button blinks while it is closed over two or more waiting rows, and
// its opening and closing ask the strip again.

#include <gtest/gtest.h>

#include "engine/runtime/FrameFixture.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui/hud/MiniDisplayMenuButton.h"
#include "ui/menus/MiniReservationsDisplay.h"

namespace {

using namespace Quillmere;
using Engine::SceneObject;

class MiniReservationsDisplayTest : public TestSupport::FrameFixture {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        strip = SceneObject::Create("MiniReservationsDisplay");
        Engine::RectTransform::Ensure(*strip);
        // The innermost call runs first, which gives strip, ScrollView, Viewport, Content from the
        // top down.
        content = SceneObject::Create(
            "Content", SceneObject::Create("Viewport", SceneObject::Create("ScrollView", strip)));
        SceneObject* expand = SceneObject::Create("ExpandButton", strip);
        Engine::RectTransform::Ensure(*expand);
        expand->AddComponent<Engine::Image>();
        button = expand->AddComponent<MiniDisplayMenuButton>();
        // Added last, so that the button and the content are there when the display looks for
        // them.
        display = strip->AddComponent<MiniReservationsDisplay>();
    }
    // Exactly `count` rows wait; the rows before are switched off.
    void Rows(int count) {
        // Old rows stay as children: by the last case Content holds ten, of which one is active,
        // so the waiting count has to go by active rows.
        for (std::size_t i = 0; i < content->GetChildCount(); ++i)
            content->GetChild(i)->SetActive(false);
        for (int i = 0; i < count; ++i)
            SceneObject::Create("Row", content);
    }

    SceneObject* strip = nullptr;
    SceneObject* content = nullptr;
    MiniDisplayMenuButton* button = nullptr;
    MiniReservationsDisplay* display = nullptr;
};

TEST_F(MiniReservationsDisplayTest, TheButtonBlinksOnlyWhileClosedOverTwoOrMoreRows) {
    struct Case {
        int rows;
        bool open;
        bool flashing;
    };
    // The blink carries over from case to case. Three closed rows leave it on, so the open case
    // after them shows that it is stopped and not merely never started.
    for (const Case& c : {Case{0, false, false}, Case{1, false, false}, Case{2, false, true},
                          Case{3, false, true}, Case{3, true, false}, Case{1, false, false}}) {
        SCOPED_TRACE(testing::Message() << c.rows << (c.open ? " open" : " closed"));
        Rows(c.rows);
        button->open = c.open;
        display->UpdateScrollViewArrows();
        EXPECT_EQ(display->WaitingCount(), static_cast<std::size_t>(c.rows));
        EXPECT_EQ(button->IsFlashing(), c.flashing);
    }
}

TEST_F(MiniReservationsDisplayTest, OpeningStopsTheBlinkClosingStartsItAndAnInactiveStripIsLeftAlone) {
    Rows(2);
    display->UpdateScrollViewArrows();
    ASSERT_TRUE(button->IsFlashing());
    // The flag is set by hand and the strip is not asked directly, so a changed blink can only
    // have come through the button's own call.
    button->open = true;
    button->OpenMenu();
    EXPECT_FALSE(button->IsFlashing());
    button->open = false;
    button->CloseMenu();
    EXPECT_TRUE(button->IsFlashing());

    // Two rows wait and the button is closed, so an active strip would start the blink again;
    // staying off shows that the inactive one did nothing.
    button->StopFlashing();
    strip->SetActive(false);
    display->UpdateScrollViewArrows();
    EXPECT_FALSE(button->IsFlashing());
}

} // namespace
