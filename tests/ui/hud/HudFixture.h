#pragma once
// The HUD displays over the real player manager (the ledger's fixture: its own master data and world),
// with an audio manager on a scripted engine and small scene objects built by the tests.

#include <algorithm>
#include <string>
#include <vector>

#include "core/services/AudioManager.h"
#include "economy/LedgerFixture.h"
#include "engine/device/ScriptedAudioEngine.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace HudTests {

class FullVolumes : public Quillmere::IVolumeSettings {
public:
    float GetMusicVolume() const override { return 1.0f; }
    float GetSFXVolume() const override { return 1.0f; }
    float GetBirdVolume() const override { return 1.0f; }
    float GetAmbienceVolume() const override { return 1.0f; }
};

class HudFixture : public EconomyTests::LedgerFixture {
protected:
    void SetUp() override {
        LedgerFixture::SetUp();
        Quillmere::AudioManager::ResetSharedState();
        audio = Engine::SceneObject::Create("Audio")->AddComponent<Quillmere::AudioManager>();
        audio->Initialise(audioEngine, volumes);
    }
    void TearDown() override {
        Quillmere::AudioManager::ResetSharedState();
        LedgerFixture::TearDown();
    }

    // A UI object under `parent` (a root when null).
    static Engine::SceneObject& MakeUI(const std::string& name, Engine::SceneObject* parent = nullptr) {
        Engine::SceneObject* object = Engine::SceneObject::Create(name, parent);
        Engine::RectTransform::Ensure(*object);
        return *object;
    }
    // A filled image under `parent`, placed at (x, 0).
    static Engine::Image& MakePart(Engine::SceneObject& parent, const std::string& name, float x) {
        Engine::SceneObject& object = MakeUI(name, &parent);
        Engine::RectTransform::Ensure(object).SetAnchoredPosition({x, 0.0f});
        auto* image = object.AddComponent<Engine::Image>();
        image->SetType(Engine::Image::Type::Filled);
        return *image;
    }
    int Plays(const std::string& location) const {
        const auto paths = audioEngine.StartedPaths();
        return static_cast<int>(std::count(paths.begin(), paths.end(), "event:/" + location));
    }

    Engine::ScriptedAudioEngine audioEngine;
    FullVolumes volumes;
    Quillmere::AudioManager* audio = nullptr;
};

} // namespace HudTests
