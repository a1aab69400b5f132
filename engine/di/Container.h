#pragma once
// Creates, owns and wires the game's objects. Installers make bindings; the container resolves them by
// type (and id) and hands each object its collaborators through its injected method (see
// Injection.h). One project-wide container lives for the run; each scene has one that falls back to
// it, so a scene binding shadows a project one for that scene's parts only.
//
// Every collaborator an injected method names is required (a missing one is a BindingError), except
// one declared optional: a parameter or field of type Optional<T> (engine/di/Optional.h) receives the
// bound T, or null when no container in the chain binds it.
//
// Construction comes before injection, so two objects whose injected methods name each other resolve:
// the second one receives the first already constructed, not yet injected. Owned objects are destroyed
// in reverse creation order when the container goes; a scene's objects go before its container.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/di/BindingError.h"
#include "engine/di/FactoryBase.h"
#include "engine/di/ITickable.h"
#include "engine/di/Injection.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace Engine {

class TemplateLoader;

class Container {
public:
    // Refines the binding just made; every call returns the options again for chaining.
    class Options {
    public:
        Options& WithId(std::string id);            // found only under this id
        Options& Eager();                           // created (or injected) by Start, in binding order
        Options& WithObjectName(std::string name);  // templates, new objects and factories
        Options& UnderGroup(std::string groupName); // factories: products go under this root object
        Options& WithNewComponent(); // factories: add the product instead of taking the template's

    private:
        friend class Container;
        Options(Container& container, std::size_t index) : _container(&container), _index(index) {}
        Container* _container;
        std::size_t _index;
    };

    // A project container has no parent and no scene; its scene objects survive scene loads.
    explicit Container(std::string name, Container* parent = nullptr, Scene* scene = nullptr);
    ~Container();
    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;

    const std::string& GetName() const { return _name; }
    Container* GetParent() const { return _parent; }
    Scene* GetScene() const { return _scene; }
    // Where template bindings and factories find their templates; scene containers use their parent's.
    void SetTemplateLoader(TemplateLoader& loader) { _templates = &loader; }
    TemplateLoader* GetTemplateLoader() const;

    // Bindings, made by installers before Start. One type is bound once per id in one container.
    template <class T> Options BindSingle();            // new: default-constructed, then injected
    template <class T> Options BindValue(T value);      // a fixed value, never injected
    template <class T> Options BindInstance(T& object); // an object made elsewhere, not owned, never injected
    template <class T>
    Options BindInstance(std::unique_ptr<T> object); // an object made by the installer, owned
    template <class I, class T> Options BindAlias(); // I resolves to the instance bound as T
    template <class T>
    Options BindSceneInstance(); // the first T in this container's scene, inactive objects included
    template <class T> Options BindSceneInstance(T& component);
    template <class T>
    Options BindFromTemplate(std::string templateName); // the T found in a new instance of the template
    template <class T>
    Options BindNewObject(); // a new empty object (named after the type unless named) with a new T
    template <class F> Options BindFactory(std::string templateName); // F derives from PlaceholderFactory
    template <class F>
    Options BindFactoryNewObject(); // products are new empty objects with a new product component
    // The per-frame tick list: T is resolved by Start and ticked in binding order.
    template <class T>
    requires std::is_base_of_v<ITickable, T>
    void BindTickable();

    // Start: the eager bindings in binding order, then every scene component with an injected method
    // not yet injected, then the tick list. Called once, after the installers.
    void Start();
    bool IsStarted() const { return _started; }

    // Resolution. A missing binding throws BindingError naming the asking and the wanted type.
    template <class T> T& Resolve(std::string_view id = {});
    template <class T> T* TryResolve(std::string_view id = {});
    // Resolution on behalf of an object being injected (named in errors).
    template <class T> T& ResolveFor(const std::type_info& requester, std::string_view id = {});
    // Hands an object made elsewhere its collaborators from this container.
    template <class T> void Inject(T& object);

    // Per frame: ticks this container's list. A tickable that throws is logged; the others still tick.
    void Tick();

    // Factories: a new product, held inactive while it is injected (`leading` go first into its
    // injected method), then activated as its template says. A given parent (the product keeps its
    // template's local placement under it) takes the place of the group object.
    template <class T, class... Leading>
    T* BuildProduct(const FactoryBase::Recipe& recipe, SceneObject* parent, Leading&&... leading);

    static std::string TypeName(const std::type_info& type);

private:
    enum class Kind { New, Value, Instance, Alias, SceneInstance, Template, NewObject, Factory };
    struct Binding {
        std::type_index type;
        std::string typeName;
        std::string id;
        Kind kind;
        bool eager = false;
        FactoryBase::Recipe recipe;
        std::function<void*(Container&)> create;       // constructs (or finds) the instance
        std::function<void(Container&, void*)> inject; // empty: nothing to inject
        std::function<void(void*)> afterInject;        // activates an object held while injected
        void* instance = nullptr;
        Component* component = nullptr; // scene instances: the bound component
        bool injecting = false;
        bool injected = false;
    };

    template <class T> Options Add(Kind kind, std::function<void*(Container&)> create, bool injectable);
    Options AddBinding(Binding binding);
    void CheckUnique(const Binding& binding) const;
    Binding* FindOwn(std::type_index type, std::string_view id);
    void* Provide(Binding& binding);
    void* ResolveRaw(std::type_index type, std::string_view id, const std::type_info* requester,
                     bool required);
    [[noreturn]] void ThrowMissing(std::type_index type, std::string_view id,
                                   const std::type_info* requester) const;
    void KeepOwned(std::shared_ptr<void> object) { _owned.push_back(std::move(object)); }
    Scene& RequireScene(const std::string& typeName) const;
    void InjectSceneComponents();

    // Scene objects for templates, new objects and factories: built held inactive, then injected.
    SceneObject* BuildHeld(const FactoryBase::Recipe& recipe, SceneObject* parent,
                           const std::string& productName, bool& activeAfter);
    void InjectTree(SceneObject& root, const Component* skip);
    [[noreturn]] void ThrowNoProduct(SceneObject* root, const FactoryBase::Recipe& recipe,
                                     const std::string& productName);

    std::string _name;
    Container* _parent;
    Scene* _scene;
    TemplateLoader* _templates = nullptr;
    bool _started = false;
    bool _sweepDone = false;                                  // Start has injected the scene's components
    std::unordered_set<const Component*> _injectedComponents; // injected before the sweep ended
    std::vector<std::unique_ptr<Binding>> _bindings;          // binding order
    std::vector<std::function<ITickable*()>> _tickables;      // resolved by Start into _tickList
    std::vector<ITickable*> _tickList;
    std::vector<std::shared_ptr<void>> _owned; // creation order
};

// ---- templates ----

template <class T>
Container::Options Container::Add(Kind kind, std::function<void*(Container&)> create, bool injectable) {
    Binding binding{typeid(T), TypeName(typeid(T)), {}, kind};
    binding.create = std::move(create);
    if (injectable) {
        binding.inject = [](Container& container, void* object) {
            Injection::InjectObject(*static_cast<T*>(object), container);
        };
    }
    return AddBinding(std::move(binding));
}

template <class T> Container::Options Container::BindSingle() {
    static_assert(std::is_default_constructible_v<T>, "a new binding is default-constructed, then injected");
    return Add<T>(
        Kind::New,
        [](Container& container) -> void* {
            auto object = std::make_shared<T>();
            T* raw = object.get();
            container.KeepOwned(std::move(object));
            return raw;
        },
        true);
}

template <class T> Container::Options Container::BindValue(T value) {
    auto held = std::make_shared<T>(std::move(value));
    KeepOwned(held);
    T* raw = held.get();
    return Add<T>(
        Kind::Value, [raw](Container&) -> void* { return raw; }, false);
}

template <class T> Container::Options Container::BindInstance(T& object) {
    T* raw = &object;
    return Add<T>(
        Kind::Instance, [raw](Container&) -> void* { return raw; }, false);
}

template <class T> Container::Options Container::BindInstance(std::unique_ptr<T> object) {
    if (!object) throw std::invalid_argument("BindInstance needs an object");
    std::shared_ptr<T> held = std::move(object);
    KeepOwned(held);
    T* raw = held.get();
    return Add<T>(
        Kind::Instance, [raw](Container&) -> void* { return raw; }, false);
}

template <class I, class T> Container::Options Container::BindAlias() {
    static_assert(std::is_convertible_v<T*, I*>, "an alias binds an interface of the class");
    return Add<I>(
        Kind::Alias,
        [](Container& container) -> void* { return static_cast<I*>(&container.ResolveFor<T>(typeid(I))); },
        false);
}

template <class T> Container::Options Container::BindSceneInstance() {
    Scene& scene = RequireScene(TypeName(typeid(T)));
    T* found = scene.FindComponent<T>(true);
    if (!found) {
        throw BindingError("Scene \"" + scene.GetName() + "\" has no " + TypeName(typeid(T)) +
                           " for its scene binding");
    }
    return BindSceneInstance<T>(*found);
}

template <class T> Container::Options Container::BindSceneInstance(T& component) {
    T* raw = &component;
    Options options = Add<T>(
        Kind::SceneInstance, [raw](Container&) -> void* { return raw; }, true);
    _bindings.back()->component = raw;
    return options;
}

template <class T> Container::Options Container::BindFromTemplate(std::string templateName) {
    Options options = Add<T>(
        Kind::Template,
        [index = _bindings.size()](Container& container) -> void* {
            Binding& self = *container._bindings[index];
            bool active = true;
            SceneObject* root = container.BuildHeld(self.recipe, nullptr, self.typeName, active);
            T* product = root->GetComponentInChildren<T>(true);
            if (!product) container.ThrowNoProduct(root, self.recipe, self.typeName);
            container.InjectTree(*root, product);
            self.afterInject = [root, active](void*) { root->SetActive(active); };
            return product;
        },
        true);
    _bindings.back()->recipe.templateName = std::move(templateName);
    return options;
}

template <class T> Container::Options Container::BindNewObject() {
    return Add<T>(
        Kind::NewObject,
        [index = _bindings.size()](Container& container) -> void* {
            Binding& self = *container._bindings[index];
            bool active = true;
            SceneObject* root = container.BuildHeld(self.recipe, nullptr, self.typeName, active);
            T* product = root->AddComponent<T>();
            self.afterInject = [root](void*) { root->SetActive(true); };
            return product;
        },
        true);
}

template <class F> Container::Options Container::BindFactory(std::string templateName) {
    static_assert(std::is_base_of_v<FactoryBase, F>, "a factory derives from PlaceholderFactory");
    Options options = BindSingle<F>();
    Binding& binding = *_bindings.back();
    binding.kind = Kind::Factory;
    binding.recipe.templateName = std::move(templateName);
    binding.create = [index = _bindings.size() - 1](Container& container) -> void* {
        auto factory = std::make_shared<F>();
        FactoryBase& base = *factory;
        base._container = &container;
        base._recipe = container._bindings[index]->recipe;
        F* raw = factory.get();
        container.KeepOwned(std::move(factory));
        return raw;
    };
    return options;
}

template <class F> Container::Options Container::BindFactoryNewObject() {
    Options options = BindFactory<F>({});
    _bindings.back()->recipe.addComponent = true;
    return options;
}

template <class T>
requires std::is_base_of_v<ITickable, T>
void Container::BindTickable() {
    _tickables.push_back([this] { return static_cast<ITickable*>(&ResolveFor<T>(typeid(ITickable))); });
}

template <class T> T& Container::ResolveFor(const std::type_info& requester, std::string_view id) {
    return *static_cast<T*>(ResolveRaw(typeid(T), id, &requester, true));
}

template <class T> T& Container::Resolve(std::string_view id) {
    return *static_cast<T*>(ResolveRaw(typeid(T), id, nullptr, true));
}

template <class T> T* Container::TryResolve(std::string_view id) {
    return static_cast<T*>(ResolveRaw(typeid(T), id, nullptr, false));
}

template <class T> void Container::Inject(T& object) {
    Injection::InjectObject(object, *this);
}

template <class T, class... Leading>
T* Container::BuildProduct(const FactoryBase::Recipe& recipe, SceneObject* parent, Leading&&... leading) {
    std::string productName = TypeName(typeid(T));
    bool active = true;
    SceneObject* root = BuildHeld(recipe, parent, productName, active);
    T* product = (recipe.addComponent || recipe.templateName.empty()) ? root->AddComponent<T>()
                                                                      : root->GetComponentInChildren<T>(true);
    if (!product) ThrowNoProduct(root, recipe, productName);
    InjectTree(*root, product);
    Injection::InjectObject(*product, *this, std::forward<Leading>(leading)...);
    root->SetActive(active);
    return product;
}

} // namespace Engine
