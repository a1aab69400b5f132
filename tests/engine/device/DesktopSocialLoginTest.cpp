/*
 * Checks the desktop login with a test identity through initialising, logging in, a name query and
 * logging out, and then how it behaves without one. Answers are delivered by callbacks on the
 * main-thread queue, so requests are followed by a drain before their results are read.
 */
#include <gtest/gtest.h>

#include "engine/device/DesktopSocialLogin.h"
#include "engine/runtime/MainThreadQueue.h"

namespace {

using Engine::DesktopSocialLogin;
using Engine::ISocialLogin;

TEST(DesktopSocialLogin, LogsInTheTestIdentityWithAFreshTokenAndAnswersItsName) {
    DesktopSocialLogin social({"desk-user-1", "Test Wren"});
    bool initialised = false;
    social.Init([&] { initialised = true; });
    EXPECT_FALSE(social.IsInitialized()); // answers come later, as on a phone
    Engine::MainThreadQueue::Main().Drain();
    EXPECT_TRUE(initialised && social.IsInitialized());

    std::vector<std::string> tokens;
    for (int i = 0; i < 2; ++i) {
        // A fresh optional for each round, so a value in it proves that this round's callback ran.
        std::optional<ISocialLogin::LoginResult> result;
        social.LogInWithReadPermissions({"public_profile"}, [&](ISocialLogin::LoginResult r) { result = r; });
        Engine::MainThreadQueue::Main().Drain();
        ASSERT_TRUE(result && !result->cancelled);
        ASSERT_TRUE(social.IsLoggedIn());
        EXPECT_EQ(social.CurrentAccessToken()->userId, "desk-user-1");
        tokens.push_back(social.CurrentAccessToken()->tokenString);
    }
    // The second login follows the first without a logout and still yields another token, so code
    // that keeps an old token string will differ from the current one.
    EXPECT_NE(tokens[0], tokens[1]);

    ISocialLogin::GraphResult name;
    social.GraphQuery("/me?fields=name", [&](ISocialLogin::GraphResult r) { name = r; });
    Engine::MainThreadQueue::Main().Drain();
    EXPECT_EQ(name.error, "");
    EXPECT_NE(name.rawResult.find("\"name\":\"Test Wren\""), std::string::npos);

    // Logging out takes effect at once, with no drain needed, unlike logging in.
    social.LogOut();
    EXPECT_FALSE(social.IsLoggedIn());
    social.GraphQuery("/me?fields=name", [&](ISocialLogin::GraphResult r) { name = r; });
    Engine::MainThreadQueue::Main().Drain();
    // `name` is reused from the successful query, where the error was empty, so a filled error
    // shows that the second answer arrived and was a refusal.
    EXPECT_NE(name.error, "");
}

TEST(DesktopSocialLogin, WithoutAnIdentityALoginIsCancelledAndSharingFails) {
    DesktopSocialLogin social({"", ""});
    std::optional<ISocialLogin::LoginResult> result;
    social.LogInWithReadPermissions({}, [&](ISocialLogin::LoginResult r) { result = r; });
    std::optional<ISocialLogin::ShareResult> share;
    social.FeedShare("https://example.invalid/p.png", [&](ISocialLogin::ShareResult r) { share = r; });
    // One drain delivers both pending answers. A cancelled login and a failed share are still
    // answered, so callers waiting on a callback are not left hanging.
    Engine::MainThreadQueue::Main().Drain();
    ASSERT_TRUE(result && share);
    EXPECT_TRUE(result->cancelled);
    EXPECT_FALSE(social.IsLoggedIn());
    EXPECT_NE(share->error, "");
}

} // namespace
