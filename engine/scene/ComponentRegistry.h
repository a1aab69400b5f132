#pragma once
// Creates components and transforms by the type names that templates use, and sets their properties
// from JSON values. Engine, UI and game code register their own types here, so the template loader
// knows none of them:
//
//   registry.Register<Nameplate>("Nameplate").Property("Title", &Nameplate::Title);
//   registry.RegisterTransform<RectTransform>("RectTransform").Property("anchorMin", ...);
//
// A registered component with an injected method (Initialise/Initialize or injected fields) is also
// injected by the scene's container when its scene starts or its factory builds it.

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/base/Colour.h"
#include "engine/base/Vec2.h"
#include "engine/base/Vec3.h"
#include "engine/di/Container.h"
#include "engine/io/JsonRecord.h"
#include "engine/scene/SceneObject.h"

namespace Engine {

class ComponentRegistry {
public:
    using Value = Json::Value;
    using Injector = std::function<void(Component&, Container&)>;

    // A setter throws std::invalid_argument when the value has the wrong shape.
    template <class Base> struct Entry {
        std::function<Base*(SceneObject&)> create;
        std::unordered_map<std::string, std::function<void(Base&, const Value&)>> properties;
    };

    template <class T, class Base> class Registration {
    public:
        // A field set from the JSON value: numbers, bools, text, Vec2/Vec3 ([x, y(, z)]), Colour
        // ("#RRGGBB(AA)" or [r, g, b(, a)]), enums (integers) and lists of text.
        template <class V> Registration& Property(std::string name, V T::*field) {
            _entry->properties[std::move(name)] = [field](Base& target, const Value& value) {
                static_cast<T&>(target).*field = ComponentRegistry::Read<V>(value);
            };
            return *this;
        }
        Registration& Property(std::string name, std::function<void(T&, const Value&)> setter) {
            _entry->properties[std::move(name)] = [setter = std::move(setter)](Base& target,
                                                                               const Value& value) {
                setter(static_cast<T&>(target), value);
            };
            return *this;
        }

    private:
        friend class ComponentRegistry;
        explicit Registration(Entry<Base>& entry) : _entry(&entry) {}
        Entry<Base>* _entry;
    };

    // Registration. A name registered again replaces the earlier type.
    template <class T> Registration<T, Component> Register(std::string typeName);
    template <class T>
    Registration<T, Transform> RegisterTransform(std::string typeName); // made with ReplaceTransform<T>

    // Lookup and creation; unknown names answer nullptr.
    const Entry<Component>* FindComponent(std::string_view typeName) const;
    const Entry<Transform>* FindTransform(std::string_view typeName) const;
    const Injector* FindInjector(std::type_index type) const;

    // Conversions used by Property; throw std::invalid_argument with what was expected.
    template <class V> static V Read(const Value& value);

private:
    std::unordered_map<std::string, Entry<Component>> _components;
    std::unordered_map<std::string, Entry<Transform>> _transforms;
    std::unordered_map<std::type_index, Injector> _injectors;
};

template <class T>
ComponentRegistry::Registration<T, Component> ComponentRegistry::Register(std::string typeName) {
    static_assert(std::is_base_of_v<Component, T>);
    static_assert(std::is_default_constructible_v<T>, "template components are default-constructed");
    Entry<Component>& entry = _components[std::move(typeName)];
    entry = {};
    entry.create = [](SceneObject& object) -> Component* { return object.AddComponent<T>(); };
    if constexpr (Injection::HasInjectedMethod<T> || Injection::HasInjectedFields<T>) {
        _injectors[typeid(T)] = [](Component& component, Container& container) {
            container.Inject(static_cast<T&>(component));
        };
    }
    return Registration<T, Component>(entry);
}

template <class T>
ComponentRegistry::Registration<T, Transform> ComponentRegistry::RegisterTransform(std::string typeName) {
    static_assert(std::is_base_of_v<Transform, T>);
    Entry<Transform>& entry = _transforms[std::move(typeName)];
    entry = {};
    entry.create = [](SceneObject& object) -> Transform* {
        T& made = object.ReplaceTransform<T>();
        made.StartFromTemplateDefaults();
        return &made;
    };
    return Registration<T, Transform>(entry);
}

template <class V> V ComponentRegistry::Read(const Value& value) {
    if constexpr (std::is_same_v<V, bool>) {
        if (!value.is_boolean()) throw std::invalid_argument("expected true or false");
        return value.get<bool>();
    } else if constexpr (std::is_enum_v<V>) {
        if (!value.is_number_integer()) throw std::invalid_argument("expected an integer");
        return static_cast<V>(value.get<std::underlying_type_t<V>>());
    } else if constexpr (std::is_integral_v<V>) {
        if (!value.is_number_integer()) throw std::invalid_argument("expected an integer");
        return value.get<V>();
    } else if constexpr (std::is_floating_point_v<V>) {
        if (!value.is_number()) throw std::invalid_argument("expected a number");
        return value.get<V>();
    } else if constexpr (std::is_same_v<V, std::string>) {
        if (!value.is_string()) throw std::invalid_argument("expected a text");
        return value.get<std::string>();
    } else if constexpr (std::is_same_v<V, Vec2> || std::is_same_v<V, Vec3>) {
        constexpr std::size_t size = std::is_same_v<V, Vec2> ? 2 : 3;
        if (!value.is_array() || value.size() != size)
            throw std::invalid_argument("expected an array of " + std::to_string(size) + " numbers");
        float parts[3]{};
        for (std::size_t i = 0; i < size; ++i)
            parts[i] = Read<float>(value[i]);
        if constexpr (size == 2) {
            return Vec2{parts[0], parts[1]};
        } else {
            return Vec3{parts[0], parts[1], parts[2]};
        }
    } else if constexpr (std::is_same_v<V, Colour>) {
        if (value.is_string()) {
            if (auto colour = Colour::TryParseHtmlString(value.get<std::string>())) return *colour;
        } else if (value.is_array() && (value.size() == 3 || value.size() == 4)) {
            return Colour{Read<float>(value[0]), Read<float>(value[1]), Read<float>(value[2]),
                          value.size() == 4 ? Read<float>(value[3]) : 1.0f};
        }
        throw std::invalid_argument("expected a colour (\"#RRGGBB\" or [r, g, b, a])");
    } else if constexpr (std::is_same_v<V, std::vector<std::string>>) {
        if (!value.is_array()) throw std::invalid_argument("expected an array of texts");
        std::vector<std::string> texts;
        for (const auto& element : value)
            texts.push_back(Read<std::string>(element));
        return texts;
    } else {
        static_assert(sizeof(V) == 0, "no JSON conversion for this property type; register a setter instead");
    }
}

} // namespace Engine
