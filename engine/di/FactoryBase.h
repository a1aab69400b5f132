#pragma once
// The part of every placeholder factory that the container fills when it binds the factory: where its
// products come from (a template or a new empty object), the object name, the group object and
// whether the product component is added rather than taken from the template.

#include <string>

namespace Engine {

class Container;

class FactoryBase {
public:
    struct Recipe {
        std::string templateName;  // empty: a new empty object
        std::string objectName;    // empty: the template's own name (or the product type's for new objects)
        std::string groupName;     // empty: a root of the container's scene; else under this root object
        bool addComponent = false; // add a new product component instead of taking the template's
    };

    virtual ~FactoryBase() = default;

    const Recipe& GetRecipe() const { return _recipe; }
    Container& GetContainer() const { return *_container; }

private:
    friend class Container;
    Container* _container = nullptr;
    Recipe _recipe;
};

} // namespace Engine
