/*
 * Reads a sound's bytes by splitting its path into bundle and clip names.
 */
#include "engine/device/PackedSoundFiles.h"

#include "engine/device/SoundTable.h"

namespace Engine {

std::optional<std::string> PackedSoundFiles::Read(const std::string& file) {
    const std::string bundle = SoundTable::BundleOf(file);
    auto [at, fresh] = _open.try_emplace(bundle);
    // A failed open stays cached as null, so later reads return nothing without retrying.
    if (fresh) at->second = AssetBundle::LoadFromFile(_bundles / bundle);
    if (!at->second) return std::nullopt;
    auto clip = at->second->LoadAsset<AudioClipFile>(SoundTable::AssetOf(file));
    if (!clip) return std::nullopt;
    return clip->GetBytes();
}

} // namespace Engine
