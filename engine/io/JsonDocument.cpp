#include "engine/io/JsonDocument.h"

#include <cstring>
#include <vector>

#include "engine/io/RecordPath.h"

namespace Engine::Json {

struct JsonDocument::Parser {
    // The depth limit holds for every later parse; a failed allocation fails the parse instead.
    Parser() {
        const auto error = parser.allocate(64 * 1024, RecordPath::kMaxDepth);
        static_cast<void>(error);
    }

    simdjson::dom::parser parser;
    std::vector<char> padded; // the text and the zeroed padding simdjson reads past its end
    bool inUse = false;
};

JsonDocument::JsonDocument(std::string_view text) {
    static thread_local Parser threadParser;
    if (threadParser.inUse) {
        _ownParser = std::make_unique<Parser>();
        _parser = _ownParser.get();
    } else {
        _parser = &threadParser;
    }
    _parser->inUse = true;
    auto& padded = _parser->padded;
    padded.resize(text.size() + simdjson::SIMDJSON_PADDING);
    std::memcpy(padded.data(), text.data(), text.size());
    std::memset(padded.data() + text.size(), 0, simdjson::SIMDJSON_PADDING);
    simdjson::dom::element root;
    const auto error = _parser->parser.parse(padded.data(), text.size(), false).get(root);
    if (!error) {
        _outcome = Outcome::Parsed;
        _root = DocumentNode(root);
    } else {
        _outcome = error == simdjson::DEPTH_ERROR ? Outcome::TooDeep : Outcome::Refused;
    }
}

JsonDocument::~JsonDocument() {
    _parser->inUse = false;
}

} // namespace Engine::Json
