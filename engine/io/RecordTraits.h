#pragma once
// What a record is and which field types the record reader and writer know.

#include <array>
#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace Engine::Json {

template <class T>
concept Record = requires(T& t, const T& c) {
    t.VisitFields([](const char*, auto&) {});
    c.VisitFields([](const char*, const auto&) {});
};

template <class T> struct IsVector : std::false_type {};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T> struct IsStdArray : std::false_type {};
template <class T, std::size_t N> struct IsStdArray<std::array<T, N>> : std::true_type {};

// Shared records keep their identity in memory (lists of saved objects); in JSON they are plain records.
template <class T> struct IsSharedRecord : std::false_type {};
template <class T> struct IsSharedRecord<std::shared_ptr<T>> : std::bool_constant<Record<T>> {};

template <class T> struct IsStringMap : std::false_type {};
template <class T> struct IsStringMap<std::map<std::string, T>> : std::true_type {};

} // namespace Engine::Json
