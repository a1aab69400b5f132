#pragma once
// Test doubles for the platform client: an HTTP client that records requests and lets the test answer
// them, build settings with public fields, and small stand-ins for the saved world and public data.

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/io/IHttpClient.h"
#include "engine/io/JsonRecord.h"
#include "platform/IGlobalSettings.h"

namespace PlatformTests {

class RecordingHttpClient : public Engine::IHttpClient {
public:
    struct Sent {
        Engine::HttpRequest request;
        Completion onComplete;
    };

    void Send(Engine::HttpRequest request, Completion onComplete) override {
        sent.push_back({std::move(request), std::move(onComplete)});
    }

    // Answers request `index` as the transport would, on the calling (main) thread.
    void Answer(std::size_t index, long status, std::string body) {
        Engine::HttpResponse response;
        response.statusCode = status;
        response.success = status >= 200 && status <= 299;
        response.body = std::move(body);
        sent.at(index).onComplete(std::move(response));
    }
    void Fail(std::size_t index) {
        Engine::HttpResponse response;
        response.error = "connection refused";
        sent.at(index).onComplete(std::move(response));
    }
    const Engine::HttpRequest& Last() const {
        if (sent.empty()) throw std::logic_error("no request was sent");
        return sent.back().request;
    }

    std::vector<Sent> sent;
};

class TestGlobalSettings : public Tarnwick::IGlobalSettings {
public:
    bool simulateIOS = false;
    bool overrideLanguage = false;
    Engine::SystemLanguage language = Engine::SystemLanguage::English;
    int buildNumber = 1;
    std::string fyberAndroidAppId, fyberAndroidToken, fyberIosAppId, fyberIosToken, fyberAmazonAppId,
        fyberAmazonToken;

    bool SimulateIOSBuild() const override { return simulateIOS; }
    bool OverrideLanguage() const override { return overrideLanguage; }
    void SetOverrideLanguage(bool value) override { overrideLanguage = value; }
    Engine::SystemLanguage Language() const override { return language; }
    void SetLanguage(Engine::SystemLanguage value) override { language = value; }
    std::string FyberAndroidAppID() const override { return fyberAndroidAppId; }
    std::string FyberAndroidSecurityToken() const override { return fyberAndroidToken; }
    std::string FyberIOSAppID() const override { return fyberIosAppId; }
    std::string FyberIOSSecurityToken() const override { return fyberIosToken; }
    std::string FyberAmazonAppID() const override { return fyberAmazonAppId; }
    std::string FyberAmazonSecurityToken() const override { return fyberAmazonToken; }
    int BuildNumber() const override { return buildNumber; }
};

// A saved world whose default list is not empty, so that a reader appending to lists would show.
struct TestWorld {
    std::string Name = "fresh";
    int Coins = 0;
    std::vector<bool> HappinessStepsCompleted = {false, false, false};
    ROOSTEL_RECORD(TestWorld, Name, Coins, HappinessStepsCompleted)
};

struct TestPublic {
    int level = 0;
    ROOSTEL_RECORD(TestPublic, level)
};

} // namespace PlatformTests
