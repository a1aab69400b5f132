// Every template of the framework builds from the game's assets with each part its code looks up.

#include <gtest/gtest.h>

#include "FrameworkFixture.h"

namespace {

using namespace Quillmere;

using FrameworkTemplates = FrameworkTests::FrameworkFixture;

// Builds the blocker, the pop-up manager, a generic pop-up and an error panel, checks a few parts
// directly and leaves the rest to the log. The log is read last, so that a lookup that failed in
// any of the steps above counts against the test.
TEST_F(FrameworkTemplates, EveryFrameworkTemplateBuildsWithAllItsParts) {
    BlockerManager& blocker = Blocker();
    ASSERT_NE(blocker.BlockerImage(), nullptr);
    EXPECT_FALSE(blocker.BlockerImage()->IsEnabled());
    PopUpManager& popUps = PopUps();
    ASSERT_NE(popUps.GetSceneObject().FindChild(PopUpManager::ContentParentPath), nullptr);
    GenericPopup* popup = popUps.ShowGenericPopup(
        "Title", "Text", [] {}, [] {});
    // The cast to a reference throws if the factory hands back another type, so a wrong template
    // cannot pass unnoticed.
    auto& panel = dynamic_cast<ErrorPanel&>(project.Resolve<ErrorPanel::Factory>().Create(
        popUps.GetTransform(), "Heading", "Text", nullptr, true, false));
    EXPECT_EQ(panel.GetSceneObject().FindChild("Panel")->GetTransform().GetLocalScale().x, 0.0f)
        << "the error panel grows from nothing";
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(log.Messages(Engine::LogLevel::Error).empty()) << "a part is missing";
    EXPECT_TRUE(log.Messages(Engine::LogLevel::Warning).empty());
}

} // namespace
