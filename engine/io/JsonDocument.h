#pragma once
// A JSON text parsed by simdjson (validated whole before anything reads it). Each thread reuses one
// parser and its buffers; a document parsed while another is alive on the thread gets a parser of its own.

#include <memory>
#include <string_view>

#include "engine/io/DocumentNode.h"

namespace Engine::Json {

class JsonDocument {
public:
    enum class Outcome {
        Parsed,
        TooDeep, // nested deeper than RecordPath::kMaxDepth
        Refused, // anything else: not JSON, or JSON this parser does not take (integers beyond 64 bits)
    };

    explicit JsonDocument(std::string_view text);
    ~JsonDocument();
    JsonDocument(const JsonDocument&) = delete;
    JsonDocument& operator=(const JsonDocument&) = delete;

    Outcome GetOutcome() const { return _outcome; }
    // The top value; only when parsed.
    DocumentNode Root() const { return _root; }

private:
    struct Parser;

    Parser* _parser = nullptr;
    std::unique_ptr<Parser> _ownParser;
    Outcome _outcome = Outcome::Refused;
    DocumentNode _root;
};

} // namespace Engine::Json
