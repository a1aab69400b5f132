/*
 * Feeds scripted failures into the remote error handler and checks how it reacts. The first suite
 * runs each case as a list of steps against one handler, so the retry counter carries over from
 * step to step. A step must either run actions at once or raise a popup, whose button is then
 * pressed; both paths end up as one outcome string to compare. The second suite checks the single
 * warning line written for a failure.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/startup/GameLoadManager.h"
#include "core/startup/RemoteErrorHandler.h"
#include "engine/device/ScriptedDeviceIdentity.h"
#include "support/LogCapture.h"
#include "tests/platform/PlatformTestDoubles.h"

namespace {

using namespace Quillmere;
using Action = IRemoteErrorActions::Action;

// Records what the policy runs; texts are their keys, the connection answer is scripted.
struct RecordingActions : IRemoteErrorActions {
    // Action arguments are dropped by the methods below, so a recorded call never completes and
    // the list holds just what the handler started itself.
    std::vector<std::string> calls;
    bool connected = true;

    void StartGameLoadSequence() override { calls.push_back("StartGameLoadSequence"); }
    void Restart() override { calls.push_back("Restart"); }
    void Logout() override { calls.push_back("Logout"); }
    void Login(Action) override { calls.push_back("Login"); }
    // Recorded under a different name from Logout, so the cases can tell the two ways of logging
    // out apart.
    void LogOutLoginOnly() override { calls.push_back("LoginManager::LogOut"); }
    void LoadGame(Action) override { calls.push_back("LoadGame"); }
    void SaveGame(Action) override { calls.push_back("SaveGame"); }
    void RetrieveManifestAndRequiredDLC(bool forceAll, Action) override {
        calls.push_back(forceAll ? "RetrieveManifest(all)" : "RetrieveManifest");
    }
    void RetrieveRequiredDLC(bool, Action) override { calls.push_back("RetrieveRequiredDLC"); }
    // Answers before returning, so whatever the handler does with the answer is already in calls
    // when the step is checked.
    void CheckInternetAvailable(std::function<void(bool)> answer) override { answer(connected); }
    std::string GetStringByID(const std::string& key) override { return key; }
};

// Selects the handler method a step calls. Save and SaveOffline call the same one and differ only
// in the scripted connection.
enum class Kind { Settings, Login, AddAccount, Load, Save, SaveOffline, Manifest, File };

struct Step {
    Kind kind;
    // Empty means the failure came without a reply. A Settings step dereferences it and so must
    // have one; Manifest and File steps ignore it.
    std::optional<RemoteReply> reply;
    std::string outcome; // what ran at once, or "popup TITLE -> what its button runs"
    // Compared after the popup's button has run, so it includes any change the button makes to the
    // counter.
    int retriesAfter;
};

struct PolicyCase {
    // Becomes part of the test name, so it must be unique within the suite and use only letters,
    // digits and underscores.
    const char* label;
    int serverVersion; // of the stored platform settings; 0: none
    std::vector<Step> steps;
};
void PrintTo(const PolicyCase& testCase, std::ostream* out) {
    *out << testCase.label;
}

RemoteReply Reply(int status, std::vector<std::int32_t> codes = {}) {
    return {status, std::move(codes), {}};
}
RemoteReply UserReply(int status, int serverVersion, bool reset = false) {
    return {status, {}, RemoteReply::UserDataFlags{serverVersion, false, false, reset}};
}

// Overwrites the step's own retriesAfter with a rising count: Repeat(3, kSettingsPopup, 4) expects
// 4, 5 and 6.
std::vector<Step> Repeat(int count, Step step, int firstRetries) {
    std::vector<Step> steps;
    for (int i = 0; i < count; ++i) {
        steps.push_back(step);
        steps.back().retriesAfter = firstRetries + i;
    }
    return steps;
}
std::vector<Step> Join(std::initializer_list<std::vector<Step>> parts) {
    std::vector<Step> all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// The final 0 is never compared: this step and the next are used only through Repeat, which
// replaces it.
const Step kSettingsSilent{Kind::Settings, Reply(503), "StartGameLoadSequence", 0};
const Step kSettingsPopup{Kind::Settings, Reply(503), "popup SERVER CONTACT ERROR -> StartGameLoadSequence",
                          0};

class RetryPolicy : public testing::TestWithParam<PolicyCase> {};

TEST_P(RetryPolicy, RepliesAgainstSilentRetryPopupAndRestart) {
    const PolicyCase& c = GetParam();
    TestSupport::LogCapture capture;
    PlatformTests::TestGlobalSettings global;
    Engine::ScriptedDeviceIdentity device;
    Tarnwick::PlatformSettingsManager settings;
    settings.Initialize(global, device);
    if (c.serverVersion > 0) settings.Data = Tarnwick::PlatformSettingsData{.version = c.serverVersion};
    RecordingActions actions;
    GameLoadManager startUp;
    RemoteErrorHandler handler;
    handler.Initialize(actions, startUp, settings);
    // Holds a copy of the event, so the button can be pressed after the handler method has
    // returned. A second popup in the same step would replace the first.
    std::optional<Tarnwick::RemoteErrorWithActionEventArgs> popup;
    auto subscription =
        handler.OnErrorWithAction.SubscribeScoped([&](auto&, const auto& e) { popup.emplace(e); });

    for (std::size_t i = 0; i < c.steps.size(); ++i) {
        const Step& step = c.steps[i];
        // Calls and popup are cleared for each step, but the handler is not: its counter is what
        // links the steps of a case.
        actions.calls.clear();
        actions.connected = step.kind != Kind::SaveOffline;
        popup.reset();
        Action interrupted = [] {};
        switch (step.kind) {
        case Kind::Settings: {
            Tarnwick::JsonData data;
            data.StatusCode = step.reply->StatusCode;
            data.errors = step.reply->errors;
            handler._gameLoadManager_OnGetPlatformSettingsError(
                Tarnwick::PlatformSettingsErrorEventArgs(data, {}));
            break;
        }
        case Kind::Login:
            handler._playerAccountManager_OnErrorDuringLogin(step.reply, interrupted);
            break;
        case Kind::AddAccount:
            handler._playerAccountManager_OnErrorDuringAddAccount(step.reply);
            break;
        case Kind::Load:
            handler._persistenceManager_OnErrorDuringLoad(step.reply, interrupted);
            break;
        case Kind::Save:
        case Kind::SaveOffline:
            handler._persistenceManager_OnErrorDuringSave(step.reply, interrupted);
            break;
        case Kind::Manifest:
            handler._dlcManager_OnRetrieveManifestError(interrupted);
            break;
        case Kind::File:
            // The requeue callback writes into the same list as the actions, so the joined outcome
            // also checks the order: Requeue must come before RetrieveRequiredDLC.
            handler._dlcManager_OnRetrieveFileError([&] { actions.calls.push_back("Requeue"); }, interrupted);
            break;
        }
        std::string outcome;
        for (const std::string& call : actions.calls)
            outcome += (outcome.empty() ? "" : " ") + call;
        if (popup) {
            // The outcome is about to be replaced by the popup text, so calls made alongside the
            // popup have to be reported here or they would go unseen.
            EXPECT_TRUE(outcome.empty()) << "a popup step also ran " << outcome;
            actions.calls.clear();
            // OnHandledAction returns the callable and the second pair of parentheses runs it. An
            // empty one, or one that records no call, makes the button read "nothing".
            if (popup->OnHandledAction()) popup->OnHandledAction()();
            std::string button;
            for (const std::string& call : actions.calls)
                button += (button.empty() ? "" : " ") + call;
            outcome = "popup " + popup->ErrorTitle() + " -> " + (button.empty() ? "nothing" : button);
        }
        EXPECT_EQ(outcome, step.outcome) << "step " << i + 1;
        EXPECT_EQ(handler.Retries(), step.retriesAfter) << "step " << i + 1;
    }
}

// Settings failures trace the whole cycle: 1 to 3 retry silently, 4 to 6 show a popup, and the
// seventh shows one but leaves the counter at 0, so the eighth is silent again at 1. The counter
// is shared: two load failures and one settings failure make 3, so the next load failure shows a
// popup at 4. Manifest and file failures have a shorter cycle, where the fourth in a row offers
// Retry Update with the counter at 0. An offline save shows its popup at once and leaves the
// counter alone.
INSTANTIATE_TEST_SUITE_P(
    Replies, RetryPolicy,
    testing::Values(
        PolicyCase{"SettingsThreeSilentThreePopupsThenReset", 0,
                   Join({Repeat(3, kSettingsSilent, 1), Repeat(3, kSettingsPopup, 4),
                         Repeat(1, kSettingsPopup, 0), Repeat(1, kSettingsSilent, 1)})},
        PolicyCase{"LoginWithCode33AndStatus200LogsOutAndReloads",
                   0,
                   {{Kind::Login, Reply(200, {33}), "popup ERROR_FACEBOOK_LOGIN_FAILED_TITLE -> Logout", 0}}},
        PolicyCase{"LoginWithCode33OtherwiseLogsOutOnly",
                   0,
                   {{Kind::Login, Reply(500, {5}), "Login", 1},
                    {Kind::Login, Reply(401, {33}),
                     "popup ERROR_FACEBOOK_LOGIN_FAILED_TITLE -> LoginManager::LogOut", 0}}},
        PolicyCase{"LoginWithoutAReplyIsTheSocialLoginFailing",
                   0,
                   {{Kind::Login, std::nullopt,
                     "popup ERROR_FACEBOOK_LOGIN_FAILED_TITLE -> LoginManager::LogOut", 0}}},
        PolicyCase{
            "LoadFailuresCountLikeSettingsAndShareTheCounter",
            0,
            {{Kind::Load, Reply(500), "LoadGame", 1},
             {Kind::Load, Reply(500, {8}), "LoadGame", 2},
             {Kind::Settings, Reply(503), "StartGameLoadSequence", 3},
             {Kind::Load, Reply(500, {8}), "popup ERROR_MAILITEM_RECEPIENT_NOT_FOUND_TITLE -> LoadGame", 4}}},
        PolicyCase{"LoadWithTheResetFlagRestartsAtOnce",
                   0,
                   {{Kind::Load, UserReply(200, 0, true), "popup ERROR_UNKNOWN_TITLE -> Restart", 0}}},
        PolicyCase{
            "AddAccountNeverTouchesTheCounter",
            0,
            {{Kind::Load, Reply(500), "LoadGame", 1},
             {Kind::AddAccount, Reply(500, {4}), "popup ERROR_FACEBOOK_LOGIN_FAILED_TITLE -> nothing", 1},
             {Kind::AddAccount, Reply(200, {25}), "popup ERROR_RELOAD_TITLE -> Restart", 1}}},
        PolicyCase{"SaveOfflineShowsNoConnectionAndKeepsTheCounter",
                   0,
                   {{Kind::SaveOffline, Reply(0), "popup ERROR_NO_CONNECTION_TITLE -> SaveGame", 0},
                    {Kind::SaveOffline, Reply(0), "popup ERROR_NO_CONNECTION_TITLE -> SaveGame", 0}}},
        PolicyCase{
            "SaveOnlineRetriesSilentlyThenNoisily",
            0,
            {{Kind::Save, Reply(500), "SaveGame", 1},
             {Kind::Save, Reply(500), "SaveGame", 2},
             {Kind::Save, Reply(500), "SaveGame", 3},
             {Kind::Save, Reply(500, {2}), "popup ERROR_OAUTH_TOKEN_CLIENT_ERROR_TITLE -> SaveGame", 4},
             {Kind::Save, std::nullopt, "popup ERROR_NO_USER_DATA_TITLE -> SaveGame", 5},
             {Kind::Save, Reply(500), "popup ERROR_UNKNOWN_TITLE -> SaveGame", 6},
             {Kind::Save, std::nullopt, "popup ERROR_NO_USER_DATA_TITLE -> Restart", 0}}},
        PolicyCase{"SaveWithAnotherServerVersionReloads",
                   7,
                   {{Kind::Save, UserReply(200, 8), "popup ERROR_RELOAD_TITLE -> Restart", 0}}},
        PolicyCase{"ContentFileThreeRefetchesThenRetryUpdate",
                   0,
                   {{Kind::File, std::nullopt, "Requeue RetrieveRequiredDLC", 1},
                    {Kind::File, std::nullopt, "Requeue RetrieveRequiredDLC", 2},
                    {Kind::File, std::nullopt, "Requeue RetrieveRequiredDLC", 3},
                    {Kind::File, std::nullopt, "popup Retry Update -> RetrieveManifest(all)", 0}}},
        PolicyCase{"ManifestThreeRetriesThenRetryUpdate",
                   0,
                   {{Kind::Manifest, std::nullopt, "RetrieveManifest", 1},
                    {Kind::Manifest, std::nullopt, "RetrieveManifest", 2},
                    {Kind::Manifest, std::nullopt, "RetrieveManifest", 3},
                    {Kind::Manifest, std::nullopt, "popup Retry Update -> RetrieveManifest(all)", 0}}}),
    [](const testing::TestParamInfo<PolicyCase>& param) { return param.param.label; });

struct PrintCase {
    const char* label;
    std::string stage;
    std::optional<RemoteReply> reply;
    std::string line;
};
void PrintTo(const PrintCase& testCase, std::ostream* out) {
    *out << testCase.label;
}

class PrintError : public testing::TestWithParam<PrintCase> {};

TEST_P(PrintError, WritesTheWarningLine) {
    const PrintCase& c = GetParam();
    TestSupport::LogCapture capture;
    PlatformTests::TestGlobalSettings global;
    Engine::ScriptedDeviceIdentity device;
    Tarnwick::PlatformSettingsManager settings;
    settings.Initialize(global, device);
    // With 4 stored, a reply carrying 5 is reported as a mismatch, while one carrying 4 and the
    // reset flag leaves only the flag to report.
    settings.Data = Tarnwick::PlatformSettingsData{.version = 4};
    RecordingActions actions;
    GameLoadManager startUp;
    RemoteErrorHandler handler;
    handler.Initialize(actions, startUp, settings);
    handler.PrintError(c.stage, c.reply);
    EXPECT_EQ(capture.Messages(Engine::LogLevel::Warning), std::vector<std::string>{c.line});
}

// Status codes appear by name, 500 as InternalServerError, and error codes are joined by commas
// without spaces, 3 and 25 as 3,25. Without a reply only the stage is written.
INSTANTIATE_TEST_SUITE_P(
    Lines, PrintError,
    testing::Values(
        PrintCase{"NoReply", "save", std::nullopt, "Remote error during save"},
        PrintCase{"Codes", "login", Reply(500, {3, 25}),
                  "Remote error during login with StatusCode: InternalServerError and ErrorCodes: 3,25"},
        PrintCase{"ServerVersion", "load", UserReply(200, 5),
                  "Remote error during load with StatusCode: OK and ServerVerion: 5, but expected "
                  "ServerVerion: 4"},
        PrintCase{"ResetFlag", "load", UserReply(200, 4, true),
                  "Remote error during load with StatusCode: OK and maintenance or reset flag "
                  "triggered in userData"}),
    [](const testing::TestParamInfo<PrintCase>& param) { return param.param.label; });

} // namespace
