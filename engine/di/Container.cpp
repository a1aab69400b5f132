/*
 * Keeps the bindings, resolves them by type and id, and injects objects and scene trees.
 * Installers add bindings until Start runs. A request enters ResolveRaw, which walks from this
 * container up its parents, and ends in Provide, which creates the instance on first use, injects
 * it and then activates it if it was held inactive. BuildHeld makes the inactive objects for
 * templates, new objects and factory products, while InjectTree serves the scene's components and
 * those that come with a product. Start creates the eager bindings, sweeps the scene and fills the
 * list that Tick runs.
 */
#include "engine/di/Container.h"

#include <cxxabi.h>

#include <cstdlib>
#include <exception>
#include <stdexcept>
#include <unordered_set>

#include "engine/base/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/scene/TemplateLoader.h"

namespace Engine {
namespace {

// Keeps what follows the last "::", so "Engine::Door" gives "Door"; a name without a namespace is
// returned whole.
std::string ShortName(const std::string& typeName) {
    auto colon = typeName.rfind("::");
    return colon == std::string::npos ? typeName : typeName.substr(colon + 2);
}

std::string Readable(const char* mangled) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : mangled;
    // The demangler allocates its result with malloc, so it is released here after the copy; free
    // accepts the null of a failed call.
    std::free(demangled);
    const std::string longString =
        "std::__cxx11::basic_string<char, std::char_traits<char>, std::allocator<char> >";
    for (auto at = name.find(longString); at != std::string::npos; at = name.find(longString)) {
        name.replace(at, longString.size(), "std::string");
    }
    return name;
}

std::string Described(const std::string& typeName, std::string_view id) {
    return id.empty() ? typeName : typeName + " with id \"" + std::string(id) + "\"";
}

} // namespace

Container::Container(std::string name, Container* parent, Scene* scene)
    : _name(std::move(name)), _parent(parent), _scene(scene) {}

Container::~Container() {
    // The tick list holds plain pointers, so it is emptied before the objects go. Popping from the
    // back gives the reverse creation order, which a vector's own destructor does not promise.
    _tickList.clear();
    while (!_owned.empty())
        _owned.pop_back();
}

TemplateLoader* Container::GetTemplateLoader() const {
    for (const Container* container = this; container; container = container->_parent) {
        if (container->_templates) return container->_templates;
    }
    return nullptr;
}

std::string Container::TypeName(const std::type_info& type) {
    return Readable(type.name());
}

// ---- Options ----

Container::Options& Container::Options::WithId(std::string id) {
    Binding& binding = *_container->_bindings[_index];
    binding.id = std::move(id);
    // AddBinding has already checked this binding under the empty id, so the check is repeated for
    // the new one. For the same reason, a binding without an id has to be added after those of its
    // type that get one.
    _container->CheckUnique(binding);
    return *this;
}

Container::Options& Container::Options::Eager() {
    _container->_bindings[_index]->eager = true;
    return *this;
}

Container::Options& Container::Options::WithObjectName(std::string name) {
    Binding& binding = *_container->_bindings[_index];
    if (binding.kind != Kind::Template && binding.kind != Kind::NewObject && binding.kind != Kind::Factory) {
        throw std::invalid_argument("WithObjectName applies to templates, new objects and factories");
    }
    // A factory copies the recipe when it is created, so the options that change it must be called
    // before the first resolve.
    binding.recipe.objectName = std::move(name);
    return *this;
}

Container::Options& Container::Options::UnderGroup(std::string groupName) {
    Binding& binding = *_container->_bindings[_index];
    if (binding.kind != Kind::Factory) throw std::invalid_argument("UnderGroup applies to factories");
    binding.recipe.groupName = std::move(groupName);
    return *this;
}

Container::Options& Container::Options::WithNewComponent() {
    Binding& binding = *_container->_bindings[_index];
    if (binding.kind != Kind::Factory) throw std::invalid_argument("WithNewComponent applies to factories");
    binding.recipe.addComponent = true;
    return *this;
}

// ---- Bindings ----

Container::Options Container::AddBinding(Binding binding) {
    // Start sets the flag before it creates anything, so a binding made from within an injected
    // method during Start is refused too.
    if (_started) {
        throw std::invalid_argument("Container \"" + _name + "\" has started; " + binding.typeName +
                                    " is bound too late");
    }
    CheckUnique(binding);
    _bindings.push_back(std::make_unique<Binding>(std::move(binding)));
    return Options(*this, _bindings.size() - 1);
}

void Container::CheckUnique(const Binding& binding) const {
    for (const auto& other : _bindings) {
        // Comparing addresses keeps a binding already in the list from clashing with itself when
        // WithId checks it. Parents are not looked at, which is what lets a scene binding shadow a
        // project one.
        if (other.get() != &binding && other->type == binding.type && other->id == binding.id) {
            throw BindingError(Described(binding.typeName, binding.id) + " is bound twice in container \"" +
                               _name + "\"");
        }
    }
}

Container::Binding* Container::FindOwn(std::type_index type, std::string_view id) {
    for (auto& binding : _bindings) {
        if (binding->type == type && binding->id == id) return binding.get();
    }
    return nullptr;
}

// BindSceneInstance calls this while binding, so a container without a scene fails during
// installation and not at the first resolve.
Scene& Container::RequireScene(const std::string& typeName) const {
    if (!_scene)
        throw BindingError(typeName + " is bound as a scene instance in container \"" + _name +
                           "\", which has no scene");
    return *_scene;
}

// ---- Resolution ----

void* Container::Provide(Binding& binding) {
    // The instance is stored before injection starts, which is what makes cycles end: A's
    // injection asks for B, B's asks for A, and A is returned from here without a second
    // injection.
    if (!binding.instance) binding.instance = binding.create(*this);
    if (!binding.injected && !binding.injecting) {
        if (binding.inject) {
            // A cycle that comes back here while injecting gets the constructed instance as it is.
            binding.injecting = true;
            try {
                binding.inject(*this, binding.instance);
            } catch (...) {
                // With the mark cleared and injected still false, the next request tries the
                // injection again on the same instance.
                binding.injecting = false;
                throw;
            }
            binding.injecting = false;
        }
        binding.injected = true;
        // The exchange empties the callback before running it, so a held object is activated once,
        // and only after its injection succeeded.
        if (binding.afterInject) std::exchange(binding.afterInject, nullptr)(binding.instance);
    }
    return binding.instance;
}

void* Container::ResolveRaw(std::type_index type, std::string_view id, const std::type_info* requester,
                            bool required) {
    for (Container* container = this; container; container = container->_parent) {
        // The container that holds the binding provides it, so an object bound in the project
        // container gets its collaborators from there, even when a scene container asked. The id
        // must match exactly: an empty one does not find a binding made with an id.
        if (Binding* binding = container->FindOwn(type, id)) return container->Provide(*binding);
    }
    if (required) ThrowMissing(type, id, requester);
    return nullptr;
}

// Names the container where the search began, although its parents were searched as well.
void Container::ThrowMissing(std::type_index type, std::string_view id,
                             const std::type_info* requester) const {
    std::string wanted = Readable(type.name());
    std::string asker = requester ? TypeName(*requester) : "A direct Resolve";
    throw BindingError(asker + " asks for " + Described(wanted, id) + ", which container \"" + _name +
                       "\" does not bind");
}

// ---- Start and ticks ----

void Container::Start() {
    if (_started) throw std::invalid_argument("Container \"" + _name + "\" is already started");
    // Set first and not reset on failure, so a Start that throws cannot be run again.
    _started = true;
    for (std::size_t i = 0; i < _bindings.size(); ++i) {
        if (_bindings[i]->eager) Provide(*_bindings[i]);
    }
    InjectSceneComponents();
    // From now on every tree is injected once, as it is built; remembering pointers would only risk
    // skipping a new component that reuses a freed one's address.
    _sweepDone = true;
    _injectedComponents.clear();
    // Tickables not yet created are created here, after the scene sweep, and one without a binding
    // makes Start throw.
    for (auto& resolve : _tickables)
        _tickList.push_back(resolve());
}

void Container::InjectSceneComponents() {
    if (!_scene) return;
    for (SceneObject* root : _scene->GetRootObjects())
        InjectTree(*root, nullptr);
}

// ---- Scene objects ----

void Container::InjectTree(SceneObject& root, const Component* skip) {
    if (root.IsDestroyed()) return;
    TemplateLoader* loader = GetTemplateLoader();
    for (std::size_t i = 0; i < root.GetComponentCount(); ++i) {
        Component* component = root.GetComponentAt(i);
        // The caller injects the skipped product itself, after this walk, since a factory may have
        // leading arguments to pass to it.
        if (!component || component == skip) continue;
        if (!_sweepDone) {
            // During Start a component may be met twice, first in a tree built by an eager binding
            // and again in the sweep of the scene's roots; insert then reports false and it is
            // passed over.
            if (!_injectedComponents.insert(component).second) continue;
        }
        Binding* bound = nullptr;
        for (auto& binding : _bindings) {
            if (binding->component == component) bound = binding.get();
        }
        if (bound) {
            // A component bound as a scene instance goes through Provide, whose injected flag is
            // shared with Resolve, so an earlier resolve is not followed by a second injection.
            Provide(*bound);
        } else if (loader) {
            // The lookup uses the component's runtime type. Without a loader in the chain there is
            // no registry, and unbound components are left as they are.
            if (const auto* inject = loader->GetRegistry().FindInjector(typeid(*component)))
                (*inject)(*component, *this);
        }
    }
    for (std::size_t i = 0; i < root.GetChildCount(); ++i)
        InjectTree(*root.GetChild(i), skip);
}

SceneObject* Container::BuildHeld(const FactoryBase::Recipe& recipe, SceneObject* parent,
                                  const std::string& productName, bool& activeAfter) {
    Scene& scene = _scene ? *_scene : SceneRegistry::Instance().GetDontDestroyOnLoadScene();
    // A given parent wins over the group. Otherwise the first live root with the group's name is
    // reused, so later products gather under the object made for the first one.
    if (!parent && !recipe.groupName.empty()) {
        for (SceneObject* root : scene.GetRootObjects()) {
            if (!root->IsDestroyed() && root->GetName() == recipe.groupName) {
                parent = root;
                break;
            }
        }
        if (!parent) parent = SceneObject::CreateInScene(scene, recipe.groupName);
    }
    if (recipe.templateName.empty()) {
        std::string name = recipe.objectName.empty() ? ShortName(productName) : recipe.objectName;
        SceneObject* object = parent ? SceneObject::Create(std::move(name), parent)
                                     : SceneObject::CreateInScene(scene, std::move(name));
        // The caller adds the component after this, so it joins an object that is already inactive
        // and can be injected before activation.
        object->SetActive(false);
        activeAfter = true;
        return object;
    }
    TemplateLoader* loader = GetTemplateLoader();
    if (!loader) {
        throw BindingError(productName + " needs template \"" + recipe.templateName + "\", but container \"" +
                           _name + "\" has no template loader");
    }
    // The scene is passed only when there is no parent to place the object under. The loader
    // reports through activeAfter whether to activate it later.
    SceneObject* object = loader->InstantiateHeld(recipe.templateName, parent ? nullptr : &scene, parent,
                                                  recipe.objectName, activeAfter);
    if (!object)
        throw BindingError(productName + " needs template \"" + recipe.templateName +
                           "\", which could not be built");
    return object;
}

void Container::ThrowNoProduct(SceneObject* root, const FactoryBase::Recipe& recipe,
                               const std::string& productName) {
    // Removes the object just built, so a failed request does not leave an inactive copy in the
    // scene.
    SceneObject::Destroy(root);
    throw BindingError("Template \"" + recipe.templateName + "\" has no " + productName + " component");
}

void Container::Tick() {
    // The list is empty until Start has filled it. A tickable whose tick failed stays on it and is
    // called again next time.
    for (ITickable* tickable : _tickList) {
        try {
            tickable->Tick();
        } catch (const std::exception& error) {
            Log::Error("Container \"" + _name + "\": a tick failed: " + error.what());
        }
    }
}

} // namespace Engine
