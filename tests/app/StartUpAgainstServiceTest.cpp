// The start-up against services that answer differently from the one the game was first tried on:
// default public data for a new account, a service that lost a world this installation saved, and
// builds between the minimum and the recommended version.

#include "GameFixture.h"

#include <nlohmann/json.hpp>

#include "core/startup/ErrorPopupManager.h"
#include "engine/io/Files.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/framework/ErrorPanel.h"

namespace {

using namespace Quillmere;

class StartUpAgainstService : public AppTests::GameFixture {
protected:
    Tools::PlatformService::Options DefaultPublicData(const std::string& dataFolder) const {
        auto options = ServiceOptions(dataFolder);
        options.defaultPublicData = R"({"level":0})";
        return options;
    }
    nlohmann::json AccountFile() const {
        auto text =
            Engine::Files::ReadText(Engine::AppFolders::PersistentDataPath() / "PlayerAccountInstance.json");
        return nlohmann::json::parse(text.value_or("null"));
    }
    std::size_t OpenPopups() { return game->Project().Resolve<ErrorPopupManager>().OpenPanelCount(); }
    // Taps the close button of the error panel showing now.
    void ClosePopup() {
        ErrorPanel* panel = Engine::SceneRegistry::Instance().FindFirstComponent<ErrorPanel>();
        ASSERT_NE(panel, nullptr);
        Engine::SceneObject* close = panel->GetSceneObject().FindChild(ErrorPanel::CloseButtonPath);
        ASSERT_NE(close, nullptr);
        close->GetComponent<Engine::Button>()->OnClick.Raise();
    }
};

TEST_F(StartUpAgainstService, DefaultPublicDataOfANewAccountStartsANewWorld) {
    UseService(DefaultPublicData("service-defaults"));
    StartGame();
    ASSERT_TRUE(RunUntil([&] { return GameLoaded(1); })) << "the first start never reached the main scene";
    EXPECT_FALSE(log.Contains(Engine::LogLevel::Error, "no world for a game that has saved before"));
    EXPECT_EQ(AccountFile()["WorldSavedHere"], true);
    EXPECT_TRUE(StoredWorld()) << "the validating save stored the new world";
}

TEST_F(StartUpAgainstService, AServiceThatLostAWorldSavedFromHereGetsAnErrorNotANewWorld) {
    UseService(DefaultPublicData("service-defaults"));
    StartGame();
    ASSERT_TRUE(RunUntil([&] { return GameLoaded(1); }));

    // Another service that knows nothing of this device: it makes a new account without a world.
    UseService(DefaultPublicData("service-empty"));
    StartGame();
    ASSERT_TRUE(RunUntil([&] { return OpenPopups() == 1; })) << "the missing world was not reported";
    EXPECT_TRUE(
        log.Contains(Engine::LogLevel::Error, "The server sent no world for a game that has saved before"));
    RunFrames(120); // the popup holds the start-up: nothing goes on
    EXPECT_EQ(CountInfo("GameLoaded"), 1) << "a fresh world was played";
    EXPECT_FALSE(StoredWorld()) << "a fresh world was written over the lost one";
}

TEST_F(StartUpAgainstService, AnUnreadableAccountFileIsKeptAsideWithANoticeThatLoggingInRecoversTheHotel) {
    StartGame();
    ASSERT_TRUE(RunUntil([&] { return GameLoaded(1); }));
    const auto accountFile = Engine::AppFolders::PersistentDataPath() / "PlayerAccountInstance.json";
    ASSERT_TRUE(Engine::Files::WriteTextAtomic(accountFile, "{\"UserID\": tru"));

    StartGame();
    ASSERT_TRUE(RunUntil([&] { return OpenPopups() == 1; })) << "no notice";
    ErrorPanel* panel = Engine::SceneRegistry::Instance().FindFirstComponent<ErrorPanel>();
    ASSERT_NE(panel, nullptr);
    auto text = [&](const char* path) {
        return panel->GetSceneObject().FindChild(path)->GetComponent<Engine::Text>()->GetText();
    };
    EXPECT_EQ(text(ErrorPanel::TitlePath), "Sign-in record unreadable");
    EXPECT_EQ(text(ErrorPanel::DescriptionPath),
              "The sign-in record on this device could not be read. Log in to recover your hotel.");
    auto aside = accountFile;
    aside += ".bad-1";
    EXPECT_EQ(Engine::Files::ReadText(aside), "{\"UserID\": tru");
    EXPECT_FALSE(Engine::Files::Exists(accountFile));
}

// A run given a data folder keeps the login's token there, not in the config folder of the user.
TEST_F(StartUpAgainstService, ACredentialFolderHoldsTheStoredLogin) {
    GameComposition::Options options = Unattended();
    options.credentialFolder = Engine::AppFolders::PersistentDataPath();
    StartGame(options);
    ASSERT_TRUE(RunUntil([&] { return GameLoaded(1); }));
    EXPECT_TRUE(Engine::Files::Exists(options.credentialFolder / "credential-store.key"));
    EXPECT_FALSE(std::filesystem::is_empty(options.credentialFolder / "credentials"));
    EXPECT_FALSE(Engine::Files::Exists(Engine::AppFolders::ConfigPath() / "credentials"));
    EXPECT_FALSE(Engine::Files::Exists(Engine::AppFolders::ConfigPath() / "credential-store.key"));
}

// A world on the service with its player record gone is an error the player sees, and the service
// keeps it as it is: nothing of a half-read world is saved over it.
TEST_F(StartUpAgainstService, AServiceWorldWithoutItsPlayerGetsAnErrorAndIsNotSavedOver) {
    StartGame();
    ASSERT_TRUE(RunUntil([&] { return GameLoaded(1); }));
    ASSERT_TRUE(RunUntil([&] { return StoredWorld().has_value(); }));
    const std::int64_t user = *StoredUser();
    game.reset(); // its last save is made
    auto stored = nlohmann::json::parse(*service->Store().LoadWorld(user));
    stored.erase("PlayerInstance");
    service->Store().SaveWorld(user, stored.dump(), 1);
    const std::string half = *service->Store().LoadWorld(user);

    StartGame();
    ASSERT_TRUE(RunUntil([&] { return OpenPopups() == 1; })) << "the half world was not reported";
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "PlayerInstance"));
    RunFrames(120);
    EXPECT_EQ(CountInfo("GameLoaded"), 1) << "the half world was played";
    EXPECT_EQ(service->Store().LoadWorld(user), half);
}

struct BandCase {
    const char* label;
    bool unattended;
};
void PrintTo(const BandCase& c, std::ostream* out) {
    *out << c.label;
}

class RecommendedVersionBand : public StartUpAgainstService, public testing::WithParamInterface<BandCase> {};

TEST_P(RecommendedVersionBand, TheUpdateNoticeDoesNotHoldTheStartUp) {
    auto options = ServiceOptions("service-band");
    options.minVersion = 1.0f; // the build is 1
    options.recommendedVersion = 2.0f;
    UseService(options);
    StartGame(GetParam().unattended ? Unattended() : GameComposition::Options{});
    constexpr const char* contentStep = "Toggle 'DownloadDLC' set to false - skipping DLC download";
    ASSERT_TRUE(RunUntil([&] { return OpenPopups() == 1; })) << "no update notice";
    if (GetParam().unattended) {
        ASSERT_TRUE(RunUntil([&] { return GameLoaded(1); })) << "the unattended start stopped at the notice";
        return;
    }
    RunFrames(120);
    EXPECT_FALSE(log.Contains(Engine::LogLevel::Info, contentStep)) << "the notice did not wait";
    ClosePopup();
    EXPECT_EQ(OpenPopups(), 0u);
    EXPECT_TRUE(RunUntil([&] { return log.Contains(Engine::LogLevel::Info, contentStep); }));
    EXPECT_TRUE(RunUntil(
        [&] { return log.Contains(Engine::LogLevel::Info, "Getting accounts registered to device."); }));
}

INSTANTIATE_TEST_SUITE_P(Runs, RecommendedVersionBand,
                         testing::Values(BandCase{"Unattended", true}, BandCase{"Attended", false}),
                         [](const testing::TestParamInfo<BandCase>& param) { return param.param.label; });

} // namespace
