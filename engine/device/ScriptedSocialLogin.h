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
    bool IsInitialized() const override { return initialized; }
    bool IsLoggedIn() const override { return loggedIn; }
    std::optional<AccessToken> CurrentAccessToken() const override { return token; }

    void LogInWithPublishPermissions(std::vector<std::string> permissions,
                                     std::function<void(LoginResult)> callback) override {
        requestedPermissions = std::move(permissions);
        pendingLogin = std::move(callback);
    }
    void FeedShare(std::string pictureAddress, std::function<void(ShareResult)> callback) override {
        sharedPicture = std::move(pictureAddress);
        pendingShare = std::move(callback);
    }

    // Delivering answers.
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
};

} // namespace Engine
