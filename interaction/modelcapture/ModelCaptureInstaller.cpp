/*
 * Tells the container how to obtain what the capture scene's components are given: managers as
 * single objects, components from the scene itself, and routine hosts from a factory with a named
 * template. The parameters of the Initialise methods of FileSaver, AnimationController and
 * ModelCaptureInput are among these bindings.
 */
#include "interaction/modelcapture/ModelCaptureInstaller.h"

#include "core/content/AssetManager.h"
#include "core/data/DataManager.h"
#include "core/data/ITextAssetSource.h"
#include "core/services/AudioManager.h"
#include "core/services/RoutineEntity.h"
#include "core/startup/SplashScreenLoader.h"
#include "engine/di/Container.h"
#include "engine/scene/SceneManager.h"
#include "interaction/modelcapture/AnimationController.h"
#include "interaction/modelcapture/FileSaver.h"
#include "interaction/modelcapture/ModelCaptureManager.h"
#include "interaction/modelcapture/SubjectIdentifier.h"
#include "shared/bundles/AssetBundleManager.h"
#include "world/managers/AccessoriesManager.h"

namespace Quillmere::ModelCapture {

void ModelCaptureInstaller::InstallBindings(Engine::Container& c) {
    c.BindSingle<DataManager>();
    // Has to be shared: a second instance would count from 1 again and repeat names already used.
    c.BindSingle<ModelCaptureManager>();
    c.BindSingle<AssetManager>();
    c.BindAlias<ITextAssetSource, AssetManager>(); // the data manager reads its font table through it
    c.BindSingle<Tarnwick::Extensions::Managers::AssetBundleManager>();
    c.BindSingle<AccessoriesManager>();
    c.BindSceneInstance<SubjectIdentifier>();
    c.BindSceneInstance<FileSaver>();
    c.BindSceneInstance<AnimationController>();
    c.BindSceneInstance<AudioManager>();
    c.BindFactory<RoutineEntity::Factory>(RoutineEntityTemplate);
}

} // namespace Quillmere::ModelCapture
