#pragma once
// What a record is and which field types the record reader and writer know.

#include <array>
#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Engine::Json {

template <class T>
concept Record = requires(T& t, const T& c) {
    t.VisitFields([](const char*, auto&) {});
    c.VisitFields([](const char*, const auto&) {});
};

// A record may be made blank for reading: T(BlankForReading) leaves out a default that costs to make
// and that texts normally give (a fresh identity), and FillBlanks(wasRead) makes it when the text did
// not; wasRead(key) answers whether the text had the key. Reading makes the new records it fills (list
// and map entries, shared records) blank when it can, and completes them after; a blank record's own
// blank-readable record fields should be blank too (otherwise their defaults are made twice).
struct BlankForReading {};

template <class T>
concept BlankReadable = Record<T> && std::is_constructible_v<T, BlankForReading> &&
    requires(T& t, bool (*wasRead)(std::string_view)) {
    t.FillBlanks(wasRead);
};

// A record may refuse texts that leave out what it cannot do without: the keys of `RequiredKeys` must be
// given and not null, and with `RefusesNullFields` no field may be given as null. A record read from such
// a text would otherwise keep defaults the text never had (a null record field reads as a default one).
template <class T>
concept HasRequiredKeys = Record<T> && requires {
    T::RequiredKeys.size();
    T::RequiredKeys[0];
};
template <class T>
concept RefusesNullFields = Record<T> && requires {
    requires T::RefusesNullFields;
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
