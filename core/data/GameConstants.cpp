/*
 * Turns the constants into results: recognises currency ids, prices skipped waiting time, builds
 * paths under the persistent data folder and blends colour ramps, keeping no state of its own.
 */
#include "core/data/GameConstants.h"

#include <algorithm>
#include <cmath>

#include "engine/io/AppFolders.h"
#include "engine/io/Files.h"

namespace Quillmere {

bool GameConstants::IsCurrency(std::string_view id) {
    return id == ADVERTISING_CURRENCY || id == HURRY_CURRENCY || id == DELIVERY_CURRENCY ||
           id == UNLOCK_CURRENCY || id == EVENT_CURRENCY;
}

QuantityTuple GameConstants::GetHurryCostForSecondsRemaining(std::int64_t seconds) {
    // Dividing by 60.0f keeps part minutes, so 90 seconds is 1.5 minutes and costs 3, while 91
    // seconds rounds up to 4. The floor of 1 means zero or negative time still costs one unit.
    const float minutes = static_cast<float>(seconds) / 60.0f;
    const float price = std::max(std::ceil(minutes * HURRY_COST_PER_MINUTE), 1.0f);
    return {HURRY_CURRENCY, static_cast<std::int32_t>(price)};
}

std::filesystem::path GameConstants::GetSavePath() {
    return Engine::AppFolders::PersistentDataPath() / SAVE_FILE_NAME;
}

std::filesystem::path GameConstants::GetLocalSavePath() {
    return Engine::AppFolders::PersistentDataPath() / LOCAL_SAVE_FILE_NAME;
}

std::filesystem::path GameConstants::GetSettingsSavePath() {
    return Engine::AppFolders::PersistentDataPath() / SETTINGS_SAVE_NAME;
}

std::filesystem::path GameConstants::GetModelCaptureSavePath(std::string_view fileName) {
    const auto folder = Engine::AppFolders::PersistentDataPath() / MODEL_CAPTURE_FOLDER;
    // Asking for a path therefore touches the disk the first time.
    if (!Engine::Files::Exists(folder)) Engine::Files::CreateFolder(folder);
    return folder / fileName;
}

Engine::Colour GameConstants::LerpColors(float t, std::span<const Engine::Colour> colours) {
    t = std::clamp(t, 0.0f, 1.0f);
    const std::size_t n = colours.size() - 1;
    const float step = 1.0f / static_cast<float>(n);
    // With three colours n is 2 and step 0.5, so t = 0.75 gives i = 1 and a fraction of 0.5
    // between the second and third. At t = 1, i equals n; the capped i + 1 below then makes both
    // ends the last colour instead of reading past the span.
    const std::size_t i = std::min(static_cast<std::size_t>(t / step), n);
    const Engine::Colour from = colours[i];
    const Engine::Colour to = colours[std::min(i + 1, n)];
    const float fraction = std::clamp((t - step * static_cast<float>(i)) / step, 0.0f, 1.0f);
    return Engine::Colour::Lerp(from, to, fraction);
}

} // namespace Quillmere
