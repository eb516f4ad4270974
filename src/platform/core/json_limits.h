#pragma once
// Limits on JSON text from outside the program, checked before the text is parsed: the parser and
// everything that walks a parsed document afterwards (dumps into messages, the scene builder)
// then never meet a document deeper, longer or larger than these, whatever the file holds.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace zelk {

struct JsonLimits {
  size_t maxBytes = size_t(64) << 20;      // whole text; the largest level scene is about 2 MB
  size_t maxDepth = 128;                   // nested lists and objects; level scenes use about 35
  size_t maxValueBytes = size_t(1) << 20;  // one text value or key
};

// Scans `text` without building anything. False with `error` ("<source>: line N: ...") when it
// breaks a limit; malformed JSON passes (the parser reports it).
bool withinJsonLimits(std::string_view text, std::string_view source, const JsonLimits& limits, std::string& error);

// Checks the limits, then parses. Null with `error` naming the source on either failure.
std::optional<nlohmann::json> parseLimitedJson(std::string_view text, std::string_view source, std::string& error,
                                               const JsonLimits& limits = {});

}  // namespace zelk
