/*
 * Plays the social service from memory, parking the callbacks for initialisation, login, graph
 * queries and sharing in one slot per kind. The code under test makes a request, the test looks at
 * the recorded arguments and then calls the matching Answer method or FinishInit, which runs the
 * parked callback. The Answer methods leave `loggedIn` and `token` alone, so a test that wants
 * them changed sets them itself.
 */
#pragma once
// The social service for tests: its state is public fields, and the answers to login and share
// requests wait until the test delivers them.

#include <utility>

#include "engine/device/ISocialLogin.h"

namespace Engine {

class ScriptedSocialLogin : public ISocialLogin {
public:
    void Init() override {
        ++initCalls;
        if (initialiseAtOnce) initialized = true;
    }
    // Goes through the plain Init, so the call is counted once and, when finishing at once,
    // `initialized` is already true by the time the callback runs.
    void Init(std::function<void()> onInitComplete) override {
        Init();
        if (initialiseAtOnce)
            onInitComplete();
        else
            pendingInit = std::move(onInitComplete);
    }
    bool IsInitialized() const override { return initialized; }
    bool IsLoggedIn() const override { return loggedIn; }
    std::optional<AccessToken> CurrentAccessToken() const override { return token; }

    void LogInWithReadPermissions(std::vector<std::string> permissions,
                                  std::function<void(LoginResult)> callback) override {
        ++readLoginCalls;
        requestedPermissions = std::move(permissions);
        pendingLogin = std::move(callback);
    }
    void GraphQuery(std::string query, std::function<void(GraphResult)> callback) override {
        graphQueries.push_back(std::move(query));
        pendingGraph = std::move(callback);
    }
    void LogOut() override {
        ++logOutCalls;
        loggedIn = false;
        token.reset();
    }
    // Shares `pendingLogin` and `requestedPermissions` with the read login, so AnswerLogin answers
    // whichever was asked last; `readLoginCalls` stays unchanged.
    void LogInWithPublishPermissions(std::vector<std::string> permissions,
                                     std::function<void(LoginResult)> callback) override {
        requestedPermissions = std::move(permissions);
        pendingLogin = std::move(callback);
    }
    void FeedShare(std::string pictureAddress, std::function<void(ShareResult)> callback) override {
        sharedPicture = std::move(pictureAddress);
        pendingShare = std::move(callback);
    }

    // Delivering answers. FinishInit sets `initialized` to `succeeded` first.
    void FinishInit(bool succeeded) {
        initialized = succeeded;
        std::exchange(pendingInit, nullptr)();
    }
    // The slot is emptied before the callback runs, so a callback that starts another request does
    // not lose the new one. With nothing pending, calling the empty std::function throws
    // std::bad_function_call.
    void AnswerGraph(GraphResult result) { std::exchange(pendingGraph, nullptr)(std::move(result)); }
    void AnswerLogin(LoginResult result) { std::exchange(pendingLogin, nullptr)(std::move(result)); }
    void AnswerShare(ShareResult result) { std::exchange(pendingShare, nullptr)(std::move(result)); }

    bool initialized = false;
    bool initialiseAtOnce = false; // Init finishes within the call
    int initCalls = 0;
    bool loggedIn = false;
    std::optional<AccessToken> token;
    std::vector<std::string> requestedPermissions;
    std::string sharedPicture;
    std::function<void(LoginResult)> pendingLogin;
    std::function<void(ShareResult)> pendingShare;
    std::function<void()> pendingInit;
    std::function<void(GraphResult)> pendingGraph;
    std::vector<std::string> graphQueries;
    int readLoginCalls = 0;
    int logOutCalls = 0;
};

} // namespace Engine
