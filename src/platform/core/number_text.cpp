/*
 * Converts text and JSON numbers to a requested numeric type, checking form and range before
 * storing. Both converters write the output only on success, so on failure the caller's value
 * stays as it was, and they return a NumberProblem that can be worded for a message together with
 * the type's name. A separate helper shortens long text for such messages. The templates are
 * defined here and instantiated at the end for a fixed set of types.
 */
#include "platform/core/number_text.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <type_traits>

namespace zelk {

// The whole text must be the number: leading spaces, a leading plus or trailing characters make it
// NotANumber, because from_chars skips none of them. A minus is likewise refused for unsigned
// types.
template <class T>
NumberProblem parseNumber(std::string_view text, T& out) {
  if (text.empty()) return NumberProblem::NotANumber;
  const char* first = text.data();
  const char* last = first + text.size();
  if constexpr (std::is_integral_v<T>) {
    T v{};
    auto [end, ec] = std::from_chars(first, last, v, 10);
    // Too many digits count as out of range only when nothing follows them: for an int,
    // "99999999999" is OutOfRange and "99999999999x" is NotANumber.
    if (ec == std::errc::result_out_of_range && end == last) return NumberProblem::OutOfRange;
    if (ec != std::errc() || end != last) return NumberProblem::NotANumber;
    out = v;
  } else {
    // Read as double first so that a value beyond a float is reported as out of range rather than
    // as a malformed number, and one beyond every double as not finite.
    double v = 0;
    auto [end, ec] = std::from_chars(first, last, v, std::chars_format::general);
    if (end != last || (ec != std::errc() && ec != std::errc::result_out_of_range)) return NumberProblem::NotANumber;
    // from_chars spells out "inf" and "nan"; only digits make a number here.
    for (const char* c = first; c != last; ++c)
      if (std::isalpha(static_cast<unsigned char>(*c)) && *c != 'e' && *c != 'E') return NumberProblem::NotFinite;
    if (ec == std::errc::result_out_of_range) {
      // Out of range for a double: either beyond it (not finite) or below its smallest (take 0).
      bool tiny = false;
      // from_chars reports both extremes with the same code, so the exponent's sign tells them
      // apart: "1e-400" becomes 0, while "1e400" is not finite.
      for (const char* c = first; c != last; ++c)
        if ((*c == 'e' || *c == 'E') && c + 1 != last && c[1] == '-') tiny = true;
      if (!tiny) return NumberProblem::NotFinite;
      v = 0;
    }
    if (!std::isfinite(v)) return NumberProblem::NotFinite;
    // Matters for float: 1e39 fits a double but exceeds the largest float, about 3.4e38.
    if (std::fabs(v) > double(std::numeric_limits<T>::max())) return NumberProblem::OutOfRange;
    out = T(v);
  }
  return NumberProblem::None;
}

// The library stores a number as floating, unsigned or signed, and each kind gets its own range
// check before the cast. Text holding digits is not a number here.
template <class T>
NumberProblem numberFromJson(const nlohmann::json& v, T& out) {
  if (!v.is_number()) return NumberProblem::NotANumber;
  if constexpr (std::is_integral_v<T>) {
    if (v.is_number_float()) {
      double d = v.get<double>();
      if (!std::isfinite(d)) return NumberProblem::NotFinite;
      // 3.0 is accepted as 3, while 3.5 is refused rather than cut.
      if (d != std::floor(d)) return NumberProblem::NotWhole;
      // The upper bound is max + 1, built from a power of two that a double holds exactly. For int
      // it is 2 * 1073741824 = 2147483648. A 64-bit max would itself round up to 2^63 as a double,
      // and a plain comparison with it would let 2^63 through to an overflowing cast.
      if (d < double(std::numeric_limits<T>::min()) || d >= 2.0 * double(std::numeric_limits<T>::max() / 2 + 1))
        return NumberProblem::OutOfRange;
      out = T(d);
      return NumberProblem::None;
    }
    // Read unsigned, since a value of 2^63 or more would not fit int64_t.
    if (v.is_number_unsigned()) {
      auto u = v.get<uint64_t>();
      if (u > uint64_t(std::numeric_limits<T>::max())) return NumberProblem::OutOfRange;
      out = T(u);
      return NumberProblem::None;
    }
    auto i = v.get<int64_t>();
    if constexpr (std::is_signed_v<T>) {
      if (i < int64_t(std::numeric_limits<T>::min()) || i > int64_t(std::numeric_limits<T>::max()))
        return NumberProblem::OutOfRange;
    } else {
      // The sign is tested first: cast to uint64_t, -1 would equal the largest 64-bit value and
      // pass the second test.
      if (i < 0 || uint64_t(i) > uint64_t(std::numeric_limits<T>::max())) return NumberProblem::OutOfRange;
    }
    out = T(i);
  } else {
    // Whole numbers come through here too, so those beyond 2^53 may be rounded.
    double d = v.get<double>();
    if (!std::isfinite(d)) return NumberProblem::NotFinite;
    if (std::fabs(d) > double(std::numeric_limits<T>::max())) return NumberProblem::OutOfRange;
    out = T(d);
  }
  return NumberProblem::None;
}

// The final return serves a value that matches none of the cases.
std::string numberProblemText(NumberProblem p, const char* typeName) {
  switch (p) {
    case NumberProblem::None:
      return "a number";
    case NumberProblem::NotANumber:
      return std::string("not a decimal ") + typeName;
    case NumberProblem::NotFinite:
      return "not a finite number";
    case NumberProblem::NotWhole:
      return std::string("not a whole number (") + typeName + ")";
    case NumberProblem::OutOfRange:
      return std::string("out of range for ") + typeName;
  }
  return "not a number";
}

// long and long long are distinct types even at equal size, so both are tested.
template <class T>
const char* numberTypeName() {
  if constexpr (std::is_same_v<T, float>)
    return "a 32-bit float";
  else if constexpr (std::is_same_v<T, double>)
    return "a number";
  else if constexpr (std::is_same_v<T, int>)
    return "a 32-bit integer";
  else if constexpr (std::is_same_v<T, long> || std::is_same_v<T, long long>)
    return "a 64-bit integer";
  else if constexpr (std::is_same_v<T, unsigned long> || std::is_same_v<T, unsigned long long>)
    return "an unsigned 64-bit integer";
  else if constexpr (std::is_same_v<T, unsigned>)
    return "an unsigned 32-bit integer";
  else
    return "an integer";
}

// max limits the quoted bytes, not the result, which also gets the suffix. When the cut would
// split a character it moves back: seven bytes "ab€cd" with max 3 give "ab... (7 bytes)".
std::string excerpt(std::string_view text, size_t max) {
  if (text.size() <= max) return std::string(text);
  // Cut on a character boundary of UTF-8 so the message stays valid text.
  size_t cut = max;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return std::string(text.substr(0, cut)) + "... (" + std::to_string(text.size()) + " bytes)";
}

// The template bodies are in this source file, so other files can link only against the types
// instantiated here; a new type needs its own line below.
#define ZELK_NUMBER_TYPE(T)                                            \
  template NumberProblem parseNumber<T>(std::string_view, T&);         \
  template NumberProblem numberFromJson<T>(const nlohmann::json&, T&); \
  template const char* numberTypeName<T>();
ZELK_NUMBER_TYPE(int)
ZELK_NUMBER_TYPE(unsigned)
ZELK_NUMBER_TYPE(long)
ZELK_NUMBER_TYPE(unsigned long)
ZELK_NUMBER_TYPE(long long)
ZELK_NUMBER_TYPE(unsigned long long)
ZELK_NUMBER_TYPE(float)
ZELK_NUMBER_TYPE(double)
#undef ZELK_NUMBER_TYPE

}  // namespace zelk
