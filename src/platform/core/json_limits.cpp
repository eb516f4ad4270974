#include "platform/core/json_limits.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/core/number_text.h"

namespace zelk {

bool withinJsonLimits(std::string_view text, std::string_view source, const JsonLimits& limits, std::string& error) {
  // Lines are counted only for a message: the scan itself looks at brackets and quotes alone.
  auto fail = [&](size_t at, const std::string& what) {
    const size_t line = 1 + size_t(std::count(text.begin(), text.begin() + long(at), '\n'));
    error = std::string(source) + ": line " + std::to_string(line) + ": " + what;
    return false;
  };
  if (text.size() > limits.maxBytes)
    return fail(0, "the file has " + std::to_string(text.size()) + " bytes, more than the " +
                       std::to_string(limits.maxBytes) + " a file may have");
  static constexpr auto kStructural = [] {
    std::array<bool, 256> t{};
    for (unsigned char c : {'[', '{', ']', '}', '"'}) t[c] = true;
    return t;
  }();
  const char* const begin = text.data();
  const char* const end = begin + text.size();
  size_t depth = 0;
  for (const char* p = begin; p < end; ++p) {
    const char c = *p;
    if (!kStructural[static_cast<unsigned char>(c)]) continue;
    if (c == '[' || c == '{') {
      if (++depth > limits.maxDepth)
        return fail(size_t(p - begin),
                    "lists and objects nest more than " + std::to_string(limits.maxDepth) + " levels deep");
    } else if (c == ']' || c == '}') {
      if (depth > 0) --depth;
    } else {
      // The closing quote is the next one not escaped: preceded by an even number of backslashes.
      const char* open = p;
      const char* q = p + 1;
      for (;;) {
        q = static_cast<const char*>(std::memchr(q, '"', size_t(end - q)));
        if (!q) {
          q = end;
          break;
        }
        size_t backslashes = 0;
        for (const char* b = q; b > open + 1 && b[-1] == '\\'; --b) ++backslashes;
        if (backslashes % 2 == 0) break;
        ++q;
      }
      const size_t length = size_t(q - open) - 1;
      if (length > limits.maxValueBytes)
        return fail(size_t(open - begin), "a text value of " + std::to_string(length) + " bytes is longer than the " +
                                              std::to_string(limits.maxValueBytes) + " allowed");
      p = q;
      if (p >= end) break;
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
