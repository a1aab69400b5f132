#pragma once
// Writes JSON text directly, compact or indented by four spaces, in the exact layout and number forms
// of the nlohmann serializer (so saved texts do not change bytes): shortest doubles with ".0" on whole
// numbers, non-finite doubles as null, strings escaped as it escapes them.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Json {

class JsonTextWriter {
public:
    explicit JsonTextWriter(bool indented, std::size_t expectedSize = 0);

    // Containers: Key() before each member of an object, Element() before each entry of an array.
    void BeginObject() { Open('{'); }
    void EndObject() { Close('}'); }
    void BeginArray() { Open('['); }
    void EndArray() { Close(']'); }
    void Key(std::string_view key);
    void Element() { Separate(); }

    // Values. Float writes the float's shortest text; text that is not valid UTF-8 throws RecordError.
    void Null() { _text.append("null"); }
    void Bool(bool value) { _text.append(value ? "true" : "false"); }
    void Int(std::int64_t value);
    void Uint(std::uint64_t value);
    void Double(double value);
    void Float(float value);
    void String(std::string_view value);

    std::string Take() { return std::move(_text); }

private:
    void Open(char bracket);
    void Close(char bracket);
    void Separate();
    void NewLine();

    std::string _text;
    bool _indented;
    std::vector<bool> _hasEntries; // one per open container
};

} // namespace Engine::Json
