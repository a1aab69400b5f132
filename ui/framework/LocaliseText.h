#pragma once
// Treats the text typed into its label in the editor as a localisation id and replaces it, once, when
// the component starts, by the localised text.

#include "engine/scene/Component.h"

namespace Quillmere {

class LocalisationManager;

class LocaliseText : public Engine::Component {
public:
    // Injected.
    void Initialize(LocalisationManager& localisationManager);

protected:
    void Start() override;

private:
    LocalisationManager* _localisationManager = nullptr;
};

} // namespace Quillmere
