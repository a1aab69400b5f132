/*
 * Follows an image share from its entry point through a scripted social login to the result
 * callback, and checks how messages from a plugin are parsed. The fixture starts in a state where
 * a share can succeed: an existing photo, an initialised service, a logged-in user and a token
 * with the publish permission. Tests then take one of these away or script another answer. A feed
 * share waits twice, so AnswerLogin has to come before AnswerShare. Results collect in one vector
 * that is cleared between shares.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/device/ScriptedSocialLogin.h"
#include "engine/io/AppFolders.h"
#include "engine/io/Files.h"
#include "engine/runtime/FrameFixture.h"
#include "engine/scene/SceneObject.h"
#include "shared/share/ShareCallbackObject.h"
#include "shared/share/ShareProvider.h"
#include "shared/share/ShareProviderFacebook.h"
#include "shared/share/ShareProviderTwitterEngine.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

using namespace Tarnwick;
using Engine::LogLevel;

namespace {

// Equality lets whole vectors be compared, so one check covers both the content and the number of
// callbacks.
struct Outcome {
    ShareResult result;
    std::string message;
    bool operator==(const Outcome&) const = default;
};

class ShareTest : public TestSupport::FrameFixture {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        photo = (dir.Path() / "photo.png").string();
        // The file has to exist because the feed share refuses a missing one. Its content does not
        // matter here, so plain text stands for an image.
        Engine::Files::WriteTextAtomic(photo, "png bytes");
        social.initialized = true;
        social.loggedIn = true;
        // publish_actions is the entry the feed share looks for once the login is answered;
        // public_profile alone is not enough.
        social.token =
            Engine::ISocialLogin::AccessToken{"42", "token", {"public_profile", "publish_actions"}};
    }
    // The callback adds to the list and does not overwrite, so a result reported twice is seen. It
    // captures the fixture and must not be called after the test ends.
    ShareResultCallback Record() {
        return [this](ShareResult result, const std::string& message) {
            outcomes.push_back({result, message});
        };
    }
    TestSupport::LogCapture log;
    TestSupport::TempDir dir;
    Engine::ScriptedSocialLogin social;
    std::string photo;
    std::vector<Outcome> outcomes;
};

} // namespace

TEST_F(ShareTest, OnlyTheFeedIsAProvider) {
    for (SharePlatform platform : {SharePlatform::Twitter, SharePlatform::Instagram, SharePlatform::Native}) {
        outcomes.clear();
        // The refusal is told twice, by the false return value and by exactly one callback.
        EXPECT_FALSE(ShareProvider::ShareLocalImage(social, platform, photo, "", "", "", Record()));
        ASSERT_EQ(outcomes.size(), 1u);
        EXPECT_EQ(outcomes[0],
                  (Outcome{ShareResult::InvalidProvider,
                           std::string(SharePlatformName(platform)) + " share platform not implemented"}));
    }

    // Right after start-up the service is still initialising.
    outcomes.clear();
    // The user still counts as logged in, so the missing initialisation alone decides. The attempt
    // starts one initialisation but does not wait for it: the log-in error is reported at once.
    social.initialized = false;
    EXPECT_FALSE(
        ShareProvider::ShareLocalImage(social, SharePlatform::Facebook, photo, "", "", "", Record()));
    EXPECT_EQ(social.initCalls, 1);
    EXPECT_EQ(outcomes, (std::vector<Outcome>{{ShareResult::LogInError, "ShareProviderUser not logged in"}}));
}

TEST_F(ShareTest, FeedShareReportsEachAnswerOnce) {
    struct Case {
        const char* name;
        // This is the service's raw answer, made of a cancelled flag, an error text and a response
        // text. It is a different type from the ShareResult in Outcome, which is what the caller
        // gets.
        Engine::ISocialLogin::ShareResult answer;
        Outcome expected;
    };
    // The rows also fix the order of the tests. "error" has an empty response too but gets its own
    // message, so the error text is looked at before emptiness. "cancelled" carries a response and
    // still is no success, so the flag is looked at before the response.
    const Case cases[] = {
        {"posted", {false, "", "{\"id\":\"1\"}"}, {ShareResult::Success, "Success"}},
        {"error", {false, "boom", ""}, {ShareResult::ServerResponseError, "Null response from server"}},
        {"cancelled", {true, "", "raw"}, {ShareResult::Cancelled, "Unable to post file to Facebook"}},
        {"empty", {false, "", ""}, {ShareResult::ServerResponseError, "Empty response from server"}},
    };
    for (const Case& c : cases) {
        outcomes.clear();
        // True only means that the share has started; the outcome arrives with the answers below.
        ASSERT_TRUE(
            ShareProvider::ShareLocalImage(social, SharePlatform::Facebook, photo, "n", "m", "#h", Record()))
            << c.name;
        // The permission is asked for on each share, even though the token already has it.
        EXPECT_EQ(social.requestedPermissions, (std::vector<std::string>{"publish_actions"}));
        // An empty answer is neither cancelled nor an error. The picture is handed over only after
        // it.
        social.AnswerLogin({});
        EXPECT_EQ(social.sharedPicture, photo);
        social.AnswerShare(c.answer);
        EXPECT_EQ(outcomes, (std::vector<Outcome>{c.expected})) << c.name;
    }
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Access token has publish_actions"));
    // The service's own error text goes to the log, while the caller gets the fixed message from
    // the table.
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Facebook Share Error - boom"));
}

TEST_F(ShareTest, FeedShareStopsEarlyWithTheReason) {
    // Made through the factory and not through ShareProvider, so the provider's own checks answer,
    // with a different log-in message from the one above.
    auto provider = ShareProviderFacebook::Factory(social).Create();
    EXPECT_FALSE(provider->ShareLocalImage((dir.Path() / "missing.png").string(), "", "", "", Record()));
    EXPECT_TRUE(outcomes.empty()) << "a missing file only answers false";

    social.loggedIn = false;
    EXPECT_FALSE(provider->ShareLocalImage(photo, "", "", "", Record()));
    EXPECT_EQ(outcomes, (std::vector<Outcome>{{ShareResult::LogInError, "Not logged in to Facebook"}}));

    outcomes.clear();
    social.loggedIn = true;
    ASSERT_TRUE(provider->ShareLocalImage(photo, "", "", "", Record()));
    // The message has two parts, the login state and the cancelled flag, so being logged in does
    // not hide a cancelled request.
    social.AnswerLogin({true, ""});
    EXPECT_EQ(outcomes,
              (std::vector<Outcome>{
                  {ShareResult::Cancelled, "Failed to get publish permission (Logged in)/Cancelled flag"}}));

    outcomes.clear();
    // The login itself now succeeds. The token's permission list decides, not the login answer,
    // and the share is still refused.
    social.token->permissions = {"public_profile"};
    ASSERT_TRUE(provider->ShareLocalImage(photo, "", "", "", Record()));
    social.AnswerLogin({});
    EXPECT_EQ(outcomes,
              (std::vector<Outcome>{
                  {ShareResult::Cancelled, "Failed to get publish permission (Logged in)/(not cancelled)"}}))
        << "a grant without the permission is reported too";
    // Covers all the attempts in this test: none of them got as far as handing over a picture.
    EXPECT_TRUE(social.sharedPicture.empty());
}

TEST_F(ShareTest, OtherNetworkOnlyPreparesAndDiagnosticCopiesTheTestImage) {
    ShareProviderTwitterEngine twitter;
    EXPECT_FALSE(twitter.IsLoggedInForShare());
    // Answers true even without a login, because it only stores the path as a file URL. No result
    // follows, so a caller must not wait for the callback.
    EXPECT_TRUE(twitter.ShareLocalImage(photo, "", "hello", "#tag", Record()));
    EXPECT_EQ(twitter.SharedImagePath(), "file://" + photo);
    EXPECT_TRUE(outcomes.empty());

    // Both folders point into the temporary directory: the first holds the source of the copy and
    // the second receives it.
    Engine::AppFolders::SetStreamingAssetsPath(dir.Path() / "streaming");
    Engine::AppFolders::SetPersistentDataPath(dir.Path() / "persistent");
    Engine::Files::WriteTextAtomic(dir.Path() / "streaming" / "testimage.png", "test png");
    // Native has no provider, yet the image is still copied. The diagnostic passes a callback of
    // its own that writes the result to the log.
    ShareProvider::TestImageShare(social, SharePlatform::Native);
    EXPECT_EQ(Engine::Files::ReadText(dir.Path() / "persistent" / "testimage.png"), "test png");
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Running Native share test"));
    EXPECT_TRUE(log.Contains(
        LogLevel::Info,
        "Share image result = InvalidProvider, with message Native share platform not implemented"));
    // A missing source gives false and a warning, not an exception.
    EXPECT_FALSE(ShareProvider::CopyTestFile(dir.Path() / "nothing.png", dir.Path() / "copy.png"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Failed to copy file from"));
}

TEST_F(ShareTest, CallbackObjectParsesPluginMessages) {
    auto* receiver =
        Engine::SceneObject::Create("ShareReceiver")->AddComponent<ShareCallbackObject<std::string>>();
    // Sets the object that is passed along with each result; the plugin's text does not contain
    // it.
    receiver->Initialise("photo-7");
    struct Heard {
        std::string object, action;
        ShareResult result;
        std::string reason, data;
        bool operator==(const Heard&) const = default;
    };
    // Reset before each message, so an event that is not raised cannot be mistaken for the
    // previous one.
    std::optional<Heard> heard;
    receiver->OnResultReceived.Subscribe([&](const std::string& object, const std::string& action,
                                             ShareResult result, const std::string& reason,
                                             const std::string& data) {
        heard = Heard{object, action, result, reason, data};
    });
    struct Case {
        const char* message;
        Heard expected;
    };
    // A message is split at dashes into action, status, reason and data. Status and labels ignore
    // case, and a missing or unknown status counts as ServerPostError. An unknown label or a
    // second colon turns the reason into "Invalid format" but keeps the status.
    // "Share-success-Reason:time-out-late" splits into five parts, one too many, so even its
    // action and status are dropped.
    const Case cases[] = {
        {"Share-SUCCESS", {"photo-7", "Share", ShareResult::Success, "", ""}},
        {"Share-cancelled-reason:closed", {"photo-7", "Share", ShareResult::Cancelled, "closed", ""}},
        {"Share-failed-Reason:x-DATA:y", {"photo-7", "Share", ShareResult::ServerPostError, "x", "y"}},
        {"Share-success-Why:x", {"photo-7", "Share", ShareResult::Success, "Invalid format", ""}},
        {"Share-success-Reason:a:b", {"photo-7", "Share", ShareResult::Success, "Invalid format", ""}},
        {"Share-success-Reason:time-out-late", {"photo-7", "", ShareResult::ServerPostError, "", ""}},
        {"Share", {"photo-7", "Share", ShareResult::ServerPostError, "", ""}},
        {"", {"photo-7", "", ShareResult::ServerPostError, "", ""}},
    };
    for (const Case& c : cases) {
        heard.reset();
        receiver->OnResultCallback(c.message);
        ASSERT_TRUE(heard.has_value()) << c.message;
        EXPECT_EQ(*heard, c.expected) << c.message;
    }
    heard.reset();
    EXPECT_TRUE(receiver->GetSceneObject().SendMessage("OnResultCallback", "Post-success"));
    ASSERT_TRUE(heard.has_value()) << "the plugin addresses the component by method name";
    EXPECT_EQ(heard->action, "Post");
}
