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
class FAQBookPanel;
class Guestbook;
class LocalisationManager;
class ReviewBookPanel;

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

    // Injected: listens to the three books showing.
    void Initialize(DataManager& dataManager, ReviewBookPanel& reviewBookPanel, Guestbook& guestBook,
                    FAQBookPanel& faqBookPanel);

    // The localised text of a quip drawn uniformly from those whose lists hold both; none when no
    // quip does.
    std::optional<std::string> GetRandomQuip(QuippableActivity activity, PersonalityType personality) const;

private:
    // One draw for one opening, so that the two hosts never both speak.
    void DrawSpeaker(Engine::Event<>& mango, Engine::Event<>& pepper);

    DataManager* _dataManager = nullptr;
    LocalisationManager* localisationManager = nullptr;
    Engine::Subscription _reviewBookShowing, _guestBookShowing, _faqBookShowing;
    int random = 0; // the last draw: 2 Mango speaks, 1 Pepper, 0 nobody
};

} // namespace Quillmere
