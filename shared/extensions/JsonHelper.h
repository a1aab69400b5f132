#pragma once
// A list of records as JSON text, carried through the plain-record reader and writer as the object
// {"Items":[ ... ]}.

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/JsonRecord.h"

namespace Tarnwick::Extensions {

class JsonHelper {
public:
    template <class T> struct Wrapper {
        std::vector<T> Items;
        ROOSTEL_RECORD(Wrapper, Items)
    };

    // Throws std::invalid_argument when the text is not JSON, has no "Items" array, or an element does
    // not read as a T; callers that read data files catch it and log it.
    template <class T> static std::vector<T> FromJson(std::string_view json) {
        Engine::Json::Value value = Engine::Json::Value::parse(json.begin(), json.end(), nullptr, false);
        if (value.is_discarded() || !value.is_object()) {
            throw std::invalid_argument("JsonHelper.FromJson: the text is not a JSON object");
        }
        auto items = value.find("Items");
        if (items == value.end() || !items->is_array()) {
            throw std::invalid_argument("JsonHelper.FromJson: the text has no \"Items\" array");
        }
        Wrapper<T> wrapper;
        std::string error;
        if (!Engine::Json::FromValueOverwrite(value, wrapper, &error)) {
            throw std::invalid_argument("JsonHelper.FromJson: " + error);
        }
        return std::move(wrapper.Items);
    }

    // Compact text (no indentation).
    template <class T> static std::string ToJson(const std::vector<T>& array) {
        Wrapper<T> wrapper{array};
        return Engine::Json::ToJson(wrapper);
    }
};

} // namespace Tarnwick::Extensions
