// Least form: the remarks by activity and personality, and the six book events declared but never
// raised; the books that raise them come later, completing it in place.
#pragma once
// The short remarks birds make, chosen by activity and the speaker's personality, and which host, if
// any, speaks when a book opens.

#include <optional>
#include <string>
#include <tuple>

#include "core/data/DataEnums.h"
#include "engine/base/Event.h"

namespace Quillmere {

class DataManager;
class LocalisationManager;

class QuipManager {
public:
    static auto InjectedFields() { return std::tuple{&QuipManager::localisationManager}; }

    // Raised when the review book, the gallery or the FAQ book shows, for the host that speaks.
    Engine::Event<> ReviewBookPanelPepper;
    Engine::Event<> ReviewBookPanelMango;
    Engine::Event<> GalleryShowingPepper;
    Engine::Event<> GalleryShowingMango;
    Engine::Event<> FAQBookPanelPepper;
    Engine::Event<> FAQBookPanelMango;

    void Initialize(DataManager& dataManager);

    // The localised text of a quip drawn uniformly from those whose lists hold both; none when no
    // quip does.
    std::optional<std::string> GetRandomQuip(QuippableActivity activity, PersonalityType personality) const;

private:
    DataManager* _dataManager = nullptr;
    LocalisationManager* localisationManager = nullptr;
};

} // namespace Quillmere
