#pragma once
// Builds an nlohmann tree with the calls of JsonTextWriter, for code that goes on to edit the value.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace Engine::Json {

using Value = nlohmann::ordered_json;

class JsonTreeWriter {
public:
    void BeginObject() { Open(Value::object()); }
    void EndObject() { _open.pop_back(); }
    void BeginArray() { Open(Value::array()); }
    void EndArray() { _open.pop_back(); }
    void Key(std::string_view key) { _key = key; }
    void Element() {}

    void Null() { Put(nullptr); }
    void Bool(bool value) { Put(value); }
    void Int(std::int64_t value) { Put(value); }
    void Uint(std::uint64_t value) { Put(value); }
    void Double(double value) { Put(value); }
    void Float(float value);
    void String(std::string_view value) { Put(std::string(value)); }

    Value Take() { return std::move(_root); }

private:
    Value& Put(Value value);
    void Open(Value container) { _open.push_back(&Put(std::move(container))); }

    Value _root;
    std::vector<Value*> _open; // the containers being filled, outermost first
    std::string _key;          // of the next member of an object
};

} // namespace Engine::Json
