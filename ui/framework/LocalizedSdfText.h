#pragma once
// Puts the localised text of a localisation id on the text label of its object and puts it there again
// whenever the texts are (re)loaded, so that no screen has to set its captions by code. A key typed in
// the editor is shown when the component starts; a key set by code after injection is shown at once.

#include <string>

#include "engine/base/Event.h"
#include "engine/base/Handle.h"
#include "engine/scene/Component.h"

namespace Engine {
class Text;
}

namespace Quillmere {

class LocalisationManager;

class LocalizedSdfText : public Engine::Component {
public:
    // Injected: keeps the manager and follows its reloads.
    void Initialize(LocalisationManager& localisationManager);

    // The localisation id; setting it shows its text (the editor's value too, once injected).
    const std::string& Key() const { return _key; }
    void Key(std::string key);

    // An empty key leaves the label's editor text. The component counts as updated once a manager
    // has been asked (or the key is empty), so that Start does not show it a second time.
    void UpdateTextWithKey();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    Engine::Text* Label();

    std::string _key;
    Engine::Handle<Engine::Text> _label;
    bool _updatedAtLeastOnce = false;
    LocalisationManager* _localisationManager = nullptr;
    Engine::Subscription _loaded;
};

} // namespace Quillmere
