// Buttons, panels and scroll views built from code over their templates: clicks heard and unheard, the
// even row of a panel, and the container a scroller sizes for its buttons, part-filled lines included.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WidgetsFixture.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace {

using namespace Quillmere;

// Creates buttons, panels and scrollers through the container's factories and compares the sizes,
// positions and layout settings they end up with. The usual path is to make the buttons first and
// hand them to a panel or a scroller, which takes them as children and arranges them. The expected
// numbers are worked out from the button size, so a change to the default size in Buttons() also
// changes the container sizes the tests expect.
class UIWidgetsTest : public WidgetsTests::WidgetsFixture {
public:
    // Ids run from b0 upwards. The default of 100 by 80 is what the expected container and cell
    // sizes are based on.
    std::vector<UIButton*> Buttons(int count, Vec2Int size = {100, 80}) {
        std::vector<UIButton*> buttons;
        for (int i = 0; i < count; ++i)
            buttons.push_back(&Button("b" + std::to_string(i), size));
        return buttons;
    }
    // Makes a new sprite on each call, so two of them can be told apart by pointer, as the test of
    // given sprites needs.
    static std::shared_ptr<const Engine::Sprite> Sprite() {
        return Engine::Sprite::Create(std::make_shared<const Engine::Texture>(4, 4), {});
    }
};

TEST_F(UIWidgetsTest, AClickReportsTheButtonsIdAndAClickNobodyHearsIsLogged) {
    UIButton& button = Button("_F001");
    EXPECT_EQ(button.ButtonText()->GetText(), "_F001");
    EXPECT_EQ(button.RectTransform()->GetSizeDelta(), (Engine::Vec2{100.0f, 80.0f}));
    std::vector<std::string> heard;
    button.OnUIButtonClicked.Subscribe([&](const std::string& id) { heard.push_back(id); });
    // Raises the inner button's click as a tap would. The widget turns it into its own event,
    // which carries the id.
    button.Button()->OnClick.Raise();
    EXPECT_EQ(heard, std::vector<std::string>{"_F001"});

    // Only the listeners of the id event are dropped. The inner click still reaches the widget,
    // which finds nobody to tell and logs that.
    button.RemoveAllListeners();
    button.Button()->OnClick.Raise();
    EXPECT_EQ(heard.size(), 1u);
    EXPECT_TRUE(
        log.Contains(Engine::LogLevel::Info, "No OnUIButtonClicked handler registered for \"_F001\""));
}

TEST_F(UIWidgetsTest, GivenSpritesReplaceTheTemplatesAndMissingOnesKeepThem) {
    auto& factory = container.Resolve<UIButton::Factory>();
    // Null sprites mean that the template's own look is kept, for the image as well as for the
    // pressed state.
    UIButton& plain = *factory.Create("a", "A", nullptr, nullptr, {60, 60});
    Engine::Image* plainImage = plain.GetSceneObject().GetComponent<Engine::Image>();
    EXPECT_EQ(plainImage->GetSprite(), nullptr) << "the template draws a plain white box";
    EXPECT_EQ(plain.Button()->GetSpriteState().pressedSprite, nullptr);

    auto up = Sprite();
    auto pressed = Sprite();
    UIButton& dressed = *factory.Create("b", "B", up, pressed, {60, 60});
    EXPECT_EQ(dressed.GetSceneObject().GetComponent<Engine::Image>()->GetSprite(), up);
    // Only the pressed sprite is handed over, so the other two states must stay empty and not
    // borrow it.
    const Engine::SpriteState& state = dressed.Button()->GetSpriteState();
    EXPECT_EQ(state.pressedSprite, pressed);
    EXPECT_EQ(state.highlightedSprite, nullptr);
    EXPECT_EQ(state.disabledSprite, nullptr);
}

TEST_F(UIWidgetsTest, APanelSpacesItsRowEvenlyWithEqualGapsAtBothEnds) {
    struct Case {
        float panelWidth;
        int count;
        int buttonWidth;
        float spacing;
        std::vector<float> xs;
    };
    // The free width is shared among one gap more than there are buttons. For 500 wide and three
    // of 100, that is 200 / 4 = 50, and the first centre lies at -250 + 50 + 50 = -150. For 300
    // and two of 90 it is 120 / 3 = 40, with the first centre at -150 + 40 + 45 = -65.
    for (const Case& c :
         {Case{500.0f, 3, 100, 50.0f, {-150.0f, 0.0f, 150.0f}}, Case{400.0f, 1, 100, 150.0f, {0.0f}},
          Case{300.0f, 2, 90, 40.0f, {-65.0f, 65.0f}}}) {
        UIPanel& panel = *container.Resolve<UIPanel::Factory>().Create(Root());
        EXPECT_EQ(panel.RectTransform()->GetAnchoredPosition(), (Engine::Vec2{0.0f, 0.0f}));
        // The size has to be set before the buttons are added, since the spacing is worked out
        // from the panel's width.
        panel.SetPanelSize(c.panelWidth, 100.0f);
        std::vector<UIButton*> buttons = Buttons(c.count, {c.buttonWidth, 50});
        panel.AddHorizontalItemsToPanel(buttons);
        EXPECT_FLOAT_EQ(panel.Spacing(), c.spacing) << c.panelWidth;
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            EXPECT_EQ(buttons[i]->GetSceneObject().GetParent(), &panel.GetSceneObject());
            // Positions are local to the panel and measured from its centre, so a single button
            // sits at 0.
            EXPECT_FLOAT_EQ(buttons[i]->GetTransform().GetLocalPosition().x, c.xs[i])
                << c.panelWidth << " #" << i;
        }
    }
}

TEST_F(UIWidgetsTest, TheContainerHoldsEveryLineOfButtonsAPartFilledLastLineIncluded) {
    struct Case {
        const char* name;
        int count;
        bool vertical;
        bool grid;
        Vec2Int rowsColumns;
        Engine::Vec2 size;
    };
    // Each button takes its own size plus 1, so 101 by 81. Seven in two rows need four columns,
    // rounded up from 3.5: 4 * 101 = 404 by 2 * 81 = 162. Seven in three columns need three lines:
    // 303 by 243. Without a grid, only the scrolling direction is sized, as in 7 * 81 = 567, and
    // the other stays 0.
    for (const Case& c : {
             Case{"7 in 2 rows: the 4th column holds the 7th", 7, false, true, {2, 0}, {404.0f, 162.0f}},
             Case{"6 in 2 rows", 6, false, true, {2, 0}, {303.0f, 162.0f}},
             Case{"7 in 3 columns", 7, true, true, {0, 3}, {303.0f, 243.0f}},
             Case{"columns win over rows", 7, true, true, {2, 3}, {303.0f, 243.0f}},
             Case{"a free column", 7, true, false, {0, 0}, {0.0f, 567.0f}},
             Case{"a free row", 7, false, false, {0, 0}, {707.0f, 0.0f}},
         }) {
        std::vector<UIButton*> buttons = Buttons(c.count);
        UIScroller& scroller = *container.Resolve<UIScroller::Factory>().Create(Root(), buttons, c.vertical,
                                                                                c.grid, c.rowsColumns);
        EXPECT_EQ(scroller.Container()->GetSizeDelta(), c.size) << c.name;
        EXPECT_EQ(scroller.GetSceneObject().GetParent(), &canvas->GetSceneObject());
        // The buttons must hang under the container and not under the scroller's root, or they
        // would not move with the scrolled content.
        for (UIButton* button : buttons)
            EXPECT_EQ(button->GetSceneObject().GetParent(), &scroller.Container()->GetSceneObject())
                << c.name;
        EXPECT_EQ(scroller.ScrollView()->GetHorizontal(), !c.vertical) << c.name;
    }
}

TEST_F(UIWidgetsTest, EachArrangementLaysTheContainerOutItsOwnWay) {
    auto& factory = container.Resolve<UIScroller::Factory>();
    // The pair holds rows first and then columns, and 0 leaves that side free.
    UIScroller& rows = *factory.Create(Root(), Buttons(7), false, true, {2, 0});
    auto* grid = rows.Container()->GetSceneObject().GetComponent<Engine::GridLayoutGroup>();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->GetConstraint(), Engine::GridLayoutGroup::Constraint::FixedRowCount);
    EXPECT_EQ(grid->GetConstraintCount(), 2);
    // The cell takes its size from the buttons and not from a setting of its own.
    EXPECT_EQ(grid->GetCellSize(), (Engine::Vec2{100.0f, 80.0f}));
    EXPECT_EQ(grid->GetPadding(), (Engine::RectOffset{20.0f, 10.0f, 10.0f, 10.0f}));

    // A grid with neither rows nor columns given has nothing to fix, so its constraint is
    // flexible.
    UIScroller& free = *factory.Create(Root(), Buttons(3), true, true, {0, 0});
    EXPECT_EQ(free.Container()->GetSceneObject().GetComponent<Engine::GridLayoutGroup>()->GetConstraint(),
              Engine::GridLayoutGroup::Constraint::Flexible);

    UIScroller& column = *factory.Create(Root(), Buttons(3), true, false, {0, 0});
    auto* vertical = column.Container()->GetSceneObject().GetComponent<Engine::VerticalLayoutGroup>();
    ASSERT_NE(vertical, nullptr);
    EXPECT_FALSE(vertical->GetChildForceExpandWidth());
    // A pivot y of 1 is the top edge, so a column keeps its top in place and grows downwards.
    EXPECT_EQ(column.Scroller()->GetPivot(), (Engine::Vec2{0.5f, 1.0f}));
    EXPECT_EQ(column.Container()->GetPivot(), (Engine::Vec2{0.0f, 1.0f}));

    UIScroller& row = *factory.Create(Root(), Buttons(3), false, false, {0, 0});
    auto* horizontal = row.Container()->GetSceneObject().GetComponent<Engine::HorizontalLayoutGroup>();
    ASSERT_NE(horizontal, nullptr);
    EXPECT_TRUE(horizontal->GetChildForceExpandWidth());
    EXPECT_FALSE(horizontal->GetChildControlWidth());

    // With an empty list there is no button to take a cell size from, so no layout is added, yet
    // the scroll direction is still set.
    UIScroller& empty = *factory.Create(Root(), {}, true, true, {2, 0});
    EXPECT_EQ(empty.Container()->GetSceneObject().GetComponent<Engine::GridLayoutGroup>(), nullptr)
        << "no buttons, no layout";
    EXPECT_FALSE(empty.ScrollView()->GetHorizontal());
    EXPECT_TRUE(log.Messages(Engine::LogLevel::Error).empty());
}

} // namespace
