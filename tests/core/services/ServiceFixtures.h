#pragma once
// Small fixtures shared by the service tests: a platform client over a recording HTTP client, logged
// in with a known token, and a world holder with a world of its own.

#include <memory>
#include <optional>

#include "core/data/WorldInstance.h"
#include "core/ports/IWorldRecordHolder.h"
#include "engine/device/ScriptedDeviceIdentity.h"
#include "platform/PlatformServerBase.h"
#include "tests/platform/PlatformTestDoubles.h"

namespace CoreServiceTests {

inline constexpr const char* kToken = "secret-token-9f8e7d";
inline constexpr const char* kDevice = "device-0123456789abcdef";

struct PlatformFixture {
    std::shared_ptr<PlatformTests::RecordingHttpClient> http =
        std::make_shared<PlatformTests::RecordingHttpClient>();
    Engine::ScriptedDeviceIdentity device;
    Tarnwick::PlatformServerBase server{"https://platform.example", "roostel", http, device};

    // Logs in as a guest (the login request is sent[0]) and stores the token.
    void LogIn() {
        server.Login(kDevice, std::nullopt, std::nullopt, Tarnwick::Constants::AccountTypes::GUEST,
                     std::nullopt, nullptr);
        server.AccessToken = kToken;
    }
};

class TestWorldHolder : public Quillmere::IWorldRecordHolder {
public:
    Quillmere::WorldInstance world;
    Quillmere::WorldInstance& GetWorldInstance() override { return world; }
    const Quillmere::WorldInstance& GetWorldInstance() const override { return world; }
};

} // namespace CoreServiceTests
