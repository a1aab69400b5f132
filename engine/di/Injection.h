#pragma once
// How the container hands collaborators to an object; include Container.h, which includes this.
//
// The injected method is the class's one public member function named Initialise or Initialize (both
// spellings in one class are an error; a private one is not seen). A class whose injected method has
// another name names it: `static auto InjectedMethod() { return &ObjectCreationManager::InitialiseMain; }`.
// Each parameter is resolved by its
// type: T& and T* get the bound T (constness is ignored), Inject<T, "Id"> the T bound under that id,
// Optional<T> (or Optional<T, "Id">) the bound T or null when nothing binds it, and any other type a
// copy of its binding. Every form but Optional is required. Parameters are resolved left to right.
//
// Injected fields, for the few members that cannot wait for the method, are listed by the class:
//
//   static auto InjectedFields() { return std::tuple{&PrioritizedStartManager::_routineEntity}; }
//
// A listed field is a T*, an Inject<T, "Id"> or an Optional<T>. Fields are filled before the method is
// called.

#include <cstddef>
#include <functional>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "engine/di/Inject.h"
#include "engine/di/Optional.h"

namespace Engine::Injection {

template <class T>
concept HasInitialise = requires {
    &T::Initialise;
};
template <class T>
concept HasInitialize = requires {
    &T::Initialize;
};
template <class T>
concept HasInjectedFields = requires {
    T::InjectedFields();
};

template <class T>
concept NamesInjectedMethod = requires {
    T::InjectedMethod();
};

template <class T>
constexpr bool HasInjectedMethod = HasInitialise<T> || HasInitialize<T> || NamesInjectedMethod<T>;

template <class T> constexpr auto InjectedMethod() {
    static_assert(!(HasInitialise<T> && HasInitialize<T>),
                  "a class has one injected method: Initialise or Initialize");
    if constexpr (NamesInjectedMethod<T>) {
        return T::InjectedMethod();
    } else if constexpr (HasInitialise<T>) {
        return &T::Initialise;
    } else {
        return &T::Initialize;
    }
}

template <class M> struct MethodTraits;
template <class C, class R, class... A> struct MethodTraits<R (C::*)(A...)> {
    using Parameters = std::tuple<A...>;
};
template <class C, class R, class... A> struct MethodTraits<R (C::*)(A...) noexcept> {
    using Parameters = std::tuple<A...>;
};

// What one parameter or field of type P is resolved to, and how it is held until the call.
template <class P> struct Parameter {
    using Decayed = std::remove_cvref_t<P>;

    template <class C> static auto Get(C& container, const std::type_info& requester) {
        if constexpr (IsOptional<Decayed>::value) {
            using V = typename Decayed::ValueType;
            return Decayed(container.template TryResolve<V>(Decayed::id));
        } else if constexpr (IsInject<Decayed>::value) {
            using V = typename Decayed::ValueType;
            return Decayed(container.template ResolveFor<V>(requester, Decayed::id));
        } else if constexpr (std::is_pointer_v<Decayed>) {
            using V = std::remove_cv_t<std::remove_pointer_t<Decayed>>;
            return static_cast<Decayed>(&container.template ResolveFor<V>(requester));
        } else if constexpr (std::is_lvalue_reference_v<P>) {
            return std::ref(container.template ResolveFor<Decayed>(requester));
        } else {
            return Decayed(container.template ResolveFor<Decayed>(requester));
        }
    }
    template <class C> using Held = decltype(Get(std::declval<C&>(), typeid(void)));
};

template <class T, class C> void InjectFields(T& object, C& container) {
    if constexpr (HasInjectedFields<T>) {
        std::apply(
            [&](auto... fields) {
                ((object.*fields = Parameter<decltype(object.*fields)>::Get(container, typeid(T))), ...);
            },
            T::InjectedFields());
    }
}

// Calls the injected method; `leading` fill its first parameters (a factory's Create arguments), the
// rest come from the container.
template <class T, class C, class... Leading>
void CallInjectedMethod(T& object, C& container, Leading&&... leading) {
    if constexpr (HasInjectedMethod<T>) {
        const auto method = InjectedMethod<T>();
        using Parameters = typename MethodTraits<std::remove_cv_t<decltype(InjectedMethod<T>())>>::Parameters;
        constexpr std::size_t given = sizeof...(Leading);
        static_assert(given <= std::tuple_size_v<Parameters>,
                      "more factory arguments than injected parameters");
        [&]<std::size_t... I>(std::index_sequence<I...>) {
            // Braced initialisation resolves left to right, so creation order follows parameter order.
            std::tuple<typename Parameter<std::tuple_element_t<given + I, Parameters>>::template Held<C>...>
                rest{Parameter<std::tuple_element_t<given + I, Parameters>>::Get(container, typeid(T))...};
            std::apply(
                [&](auto&... resolved) { (object.*method)(std::forward<Leading>(leading)..., resolved...); },
                rest);
        }
        (std::make_index_sequence<std::tuple_size_v<Parameters> - given>{});
    } else {
        static_assert(sizeof...(Leading) == 0, "factory arguments need an injected method to receive them");
    }
}

template <class T, class C, class... Leading>
void InjectObject(T& object, C& container, Leading&&... leading) {
    InjectFields(object, container);
    CallInjectedMethod(object, container, std::forward<Leading>(leading)...);
}

} // namespace Engine::Injection
