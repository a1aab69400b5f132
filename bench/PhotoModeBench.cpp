// Photo mode's two costs on the main thread: one shot of a tree with 20 guests (the render at the screen's
// size over the viewfinder's divisor, the read-back 512 pixels wide, the JPEG at quality 100), and the
// search for the guest to name, which runs every fixed step, over 200 guests none of whom is in view (the
// walk that tests them all).

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "core/data/DataManager.h"
#include "core/services/AnalyticsManager.h"
#include "core/services/PrioritizedStartManager.h"
#include "economy/player/PlayerManager.h"
#include "engine/base/Log.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "interaction/photos/PhotoSaveManager.h"
#include "ui/hud/CurrencyUI.h"
#include "world/birds/BirdEntity.h"
#include "world/entities/PhotoCameraBehaviour.h"
#include "world/managers/BirdEntityManager.h"
#include "world/managers/ObjectCreationManager.h"
#include "world/managers/WorldManager.h"

namespace {

using namespace Quillmere;

// A camera six units before a trunk, the photo camera under it, and guests as balls on the branches
// (in view) or behind the camera (out of view).
struct PhotoTree {
    DataManager data;
    WorldManager world;
    PrioritizedStartManager start;
    ObjectCreationManager creation;
    PlayerManager player;
    AnalyticsManager analytics;
    BirdEntityManager birds;
    PhotoCameraBehaviour* photoCamera = nullptr;
    std::vector<Engine::SceneObject*> objects;

    PhotoTree(int guests, bool inView) {
        Engine::Log::SetConsoleEnabled(false);
        Engine::Screen::Reset();
        player.Initialize(data, world, *Add("CurrencyUI")->AddComponent<CurrencyUI>(), analytics, start);
        birds.Initialise(creation, data, world, start, player, analytics);
        Engine::SceneObject* eye = Add("Main Camera");
        eye->GetTransform().SetPosition({0.0f, 0.0f, -6.0f});
        auto* camera = eye->AddComponent<Engine::Camera>();
        photoCamera = Add("Photo Camera")->AddComponent<PhotoCameraBehaviour>();
        photoCamera->Initialize(birds);
        photoCamera->SetParent(camera->GetTransform());
        Engine::SceneObject* trunk = Add("Trunk");
        trunk->GetTransform().SetLocalScale({1.0f, 8.0f, 1.0f});
        trunk->AddComponent<Engine::MeshRenderer>()->SetPrimitive(Engine::MeshRenderer::Primitive::Box);
        for (int i = 0; i < guests; ++i) {
            Engine::SceneObject* object = Add("Guest");
            const float x = static_cast<float>(i % 5 - 2) * 1.2f;
            const float y = static_cast<float>(i / 5 % 8 - 4) * 0.9f;
            object->GetTransform().SetPosition({x, y, inView ? 0.5f : -12.0f});
            object->AddComponent<Engine::SphereCollider>()->SetRadius(0.3f);
            object->AddComponent<Engine::MeshRenderer>()->SetPrimitive(
                Engine::MeshRenderer::Primitive::Sphere);
            auto* guest = object->AddComponent<BirdEntity>();
            guest->Instance = std::make_shared<BirdInstance>();
            guest->Instance->DataID = "_B001";
            birds.AddBird(*guest);
        }
    }
    ~PhotoTree() {
        for (auto it = objects.rbegin(); it != objects.rend(); ++it)
            Engine::SceneObject::Destroy(*it);
    }
    Engine::SceneObject* Add(const char* name) {
        objects.push_back(Engine::SceneObject::Create(name));
        return objects.back();
    }
};

void OneShotOfATreeWithTwentyGuests(benchmark::State& state) {
    PhotoTree tree(20, true);
    // The template's 900-pixel viewfinder in the middle of the 1080 x 1920 screen.
    const Engine::Rect viewfinder{90.0f, 510.0f, 900.0f, 900.0f};
    const float divisor = viewfinder.width / 512.0f;
    for (auto _ : state) {
        std::vector<BirdEntity*> subjects;
        for (BirdEntity* bird : tree.photoCamera->GetBirdsInCameraFrustum())
            subjects.push_back(bird);
        std::shared_ptr<Engine::Texture> photo = tree.photoCamera->CapturePhoto(viewfinder, divisor);
        std::vector<std::uint8_t>& pixels = photo->GetImage().pixels;
        for (std::size_t alpha = 3; alpha < pixels.size(); alpha += 4)
            pixels[alpha] = 255;
        photo->Apply();
        benchmark::DoNotOptimize(photo->EncodeToJPG(PhotoSaveManager::JPEG_QUALITY));
        benchmark::DoNotOptimize(subjects.size());
    }
}
BENCHMARK(OneShotOfATreeWithTwentyGuests)->Unit(benchmark::kMillisecond);

void SubjectSearchOverTwoHundredGuests(benchmark::State& state) {
    PhotoTree tree(200, false);
    for (auto _ : state)
        benchmark::DoNotOptimize(tree.photoCamera->GetFirstBirdInCamerFrustum());
}
BENCHMARK(SubjectSearchOverTwoHundredGuests)->Unit(benchmark::kMicrosecond);

} // namespace
