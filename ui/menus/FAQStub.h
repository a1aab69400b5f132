#pragma once
// One question of the help book: its subject and icon; a tap opens the question.

#include "core/data/TutorialData.h"
#include "engine/base/Event.h"
#include "engine/di/PlaceholderFactory.h"
#include "engine/scene/Component.h"

namespace Engine {
class Image;
class Text;
} // namespace Engine

namespace Quillmere {

class AssetManager;
class LocalisationManager;

class FAQStub : public Engine::Component {
public:
    static constexpr const char* IconPath = "Icon";

    // From the template "FAQStub".
    class Factory : public Engine::PlaceholderFactory<FAQStub> {
    public:
        // A new row without a parent, showing `data`.
        FAQStub* Create(const FAQData& data);
    };

    void Initialise(AssetManager& assetManager, LocalisationManager& localisationManager);

    // Keeps the data, shows the localised subject in the title and, once it arrives, the icon.
    void SetData(const FAQData& data);
    // The row's button: raises OnTapped.
    void Tap();

    const FAQData& Data() const { return _data; }
    // The title: the first text among the row's children.
    Engine::Text* Subject() const { return _subject; }

    // Raised with the row when it is tapped.
    Engine::Event<FAQStub&> OnTapped;

protected:
    void Awake() override { EnsureCreated(); }

private:
    void EnsureCreated();

    AssetManager* _assetManager = nullptr;
    LocalisationManager* _localisationManager = nullptr;
    FAQData _data;
    Engine::Text* _subject = nullptr;
    Engine::Image* _icon = nullptr;
    Engine::Subscription _click;
    bool _created = false;
};

} // namespace Quillmere
