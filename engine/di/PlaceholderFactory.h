#pragma once
// The base of a product's nested Factory. The container binds it to a template (or to new empty
// objects) with an object name or a group object; Create builds a new product held inactive, injects
// every component of the new tree, then activates it.
//
//   class PinnableText : public Component {
//   public:
//       class Factory : public PlaceholderFactory<PinnableText, std::string> {};
//       void Initialise(std::string text, WorldCamera& camera); // the Create argument comes first
//   };
//
// A factory whose Create does more (parenting, filling records) hides Create with its own and builds
// the product with Build or BuildUnder, passing on the arguments that the product's injected method
// takes first. A factory may have an injected method of its own.

#include <utility>

#include "engine/di/Container.h"
#include "engine/di/FactoryBase.h"

namespace Engine {

template <class TProduct, class... TArgs> class PlaceholderFactory : public FactoryBase {
public:
    using Product = TProduct;

    TProduct* Create(TArgs... args) { return Build(std::forward<TArgs>(args)...); }

protected:
    template <class... Leading> TProduct* Build(Leading&&... leading) {
        return GetContainer().template BuildProduct<TProduct>(GetRecipe(), nullptr,
                                                              std::forward<Leading>(leading)...);
    }
    // Built directly under `parent`, keeping the template's local placement, before anything wakes.
    template <class... Leading> TProduct* BuildUnder(SceneObject& parent, Leading&&... leading) {
        return GetContainer().template BuildProduct<TProduct>(GetRecipe(), &parent,
                                                              std::forward<Leading>(leading)...);
    }
};

} // namespace Engine
