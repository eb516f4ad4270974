#include "platform/core/json_limits.h"

#include <algorithm>

#include "platform/core/number_text.h"

namespace zelk {

bool withinJsonLimits(std::string_view text, std::string_view source, const JsonLimits& limits, std::string& error) {
  auto fail = [&](size_t line, const std::string& what) {
    error = std::string(source) + ": line " + std::to_string(line) + ": " + what;
    return false;
  };
  if (text.size() > limits.maxBytes)
    return fail(1, "the file has " + std::to_string(text.size()) + " bytes, more than the " +
                       std::to_string(limits.maxBytes) + " a file may have");
  size_t depth = 0, line = 1;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\n') {
      ++line;
    } else if (c == '[' || c == '{') {
      if (++depth > limits.maxDepth)
        return fail(line, "lists and objects nest more than " + std::to_string(limits.maxDepth) + " levels deep");
    } else if (c == ']' || c == '}') {
      if (depth > 0) --depth;
    } else if (c == '"') {
      const size_t start = i++;
      const size_t startLine = line;
      for (; i < text.size() && text[i] != '"'; ++i) {
        if (text[i] == '\\')
          ++i;  // the escaped character, a quote among them
        else if (text[i] == '\n')
          ++line;
      }
      if (i - start - 1 > limits.maxValueBytes)
        return fail(startLine, "a text value of " + std::to_string(i - start - 1) + " bytes is longer than the " +
                                   std::to_string(limits.maxValueBytes) + " allowed");
    }
  }
  return true;
}

std::optional<nlohmann::json> parseLimitedJson(std::string_view text, std::string_view source, std::string& error,
                                               const JsonLimits& limits) {
  if (!withinJsonLimits(text, source, limits, error)) return std::nullopt;
  try {
    return nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    // The library's own message quotes the last token read, which may be a whole long value.
    size_t at = std::min(text.size(), e.byte > 0 ? size_t(e.byte - 1) : size_t(0));
    size_t line = 1 + size_t(std::count(text.begin(), text.begin() + long(at), '\n'));
    error = std::string(source) + ": line " + std::to_string(line) + ": not valid JSON";
    return std::nullopt;
  } catch (const nlohmann::json::exception& e) {
    // A number beyond every double ("1e400") is the one case the parser reports this way.
    error = std::string(source) + ": " + excerpt(e.what(), 120);
    return std::nullopt;
  }
}

}  // namespace zelk
