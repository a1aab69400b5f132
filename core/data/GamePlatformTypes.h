#pragma once
// The platform client's generic managers over the game's saved world and public data: one name for
// each, used wherever the game binds or asks for them.

#include "core/data/AuxiliaryData.h"
#include "core/data/WorldInstance.h"
#include "platform/LoginManager.h"
#include "platform/PersistenceManager.h"
#include "platform/PlatformServer.h"
#include "platform/PlayerAccountManager.h"
#include "platform/SaveLoopManager.h"

namespace Quillmere {

using GamePlatformServer = Tarnwick::PlatformServer<WorldInstance, QuillmerePublicData>;
using GameLoginManager = Tarnwick::LoginManager<WorldInstance, QuillmerePublicData>;
using GamePlayerAccountManager = Tarnwick::PlayerAccountManager<WorldInstance, QuillmerePublicData>;
using GamePersistenceManager = Tarnwick::PersistenceManager<WorldInstance, QuillmerePublicData>;
using GameSaveLoopManager = Tarnwick::SaveLoopManager<WorldInstance, QuillmerePublicData>;

} // namespace Quillmere
