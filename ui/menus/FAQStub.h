// Least form: a row of the help book showing a question's subject and icon, raising OnTapped; the help
// screens of the menus complete it in place.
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
    static constexpr const char* SubjectPath = "Subject";
    static constexpr const char* IconPath = "Icon";

    // From the template "FAQStub".
    class Factory : public Engine::PlaceholderFactory<FAQStub> {
    public:
        void Initialise(AssetManager& assetManager, LocalisationManager& localisationManager);
        // A new row without a parent, showing the localised subject and, once it arrives, the icon.
        FAQStub* Create(const FAQData& data);

    private:
        AssetManager* _assetManager = nullptr;
        LocalisationManager* _localisationManager = nullptr;
    };

    const FAQData& Data() const { return _data; }
    Engine::Text* Subject() const { return _subject; }

    // Raised with the row when it is tapped.
    Engine::Event<FAQStub&> OnTapped;

protected:
    void Awake() override { EnsureCreated(); }

private:
    void EnsureCreated();

    FAQData _data;
    Engine::Text* _subject = nullptr;
    Engine::Image* _icon = nullptr;
    Engine::Subscription _click;
    bool _created = false;
};

} // namespace Quillmere
