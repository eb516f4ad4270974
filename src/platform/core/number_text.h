#pragma once
// Checked numbers from outside input: scene and template files, the command line, input scripts
// and the preference commands all read numbers through here, so every one of them is decimal,
// finite, within the range of the type it lands in (and any narrower range the caller gives), and
// nothing is left over. A failure says what was wrong and names where the text came from.
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace zelk {

enum class NumberProblem {
  None,
  NotANumber,  // empty, hexadecimal, trailing characters, a sign or spaces around it
  NotFinite,   // nan, inf, or a decimal too large for any double
  OutOfRange,  // finite, but outside the target type or the caller's bounds
  NotWhole,    // a fraction where a whole number is needed (scene files only)
};

// Reads the whole of `text` as T (a standard integer or floating type). Integers take decimal
// digits with an optional leading '-'; floating types also take a fraction and an exponent.
template <class T>
NumberProblem parseNumber(std::string_view text, T& out);

// A JSON number as T: an integral T takes whole numbers within its range; a floating T takes any
// finite number within its range (one too small for a float becomes 0, the nearest it can say).
template <class T>
NumberProblem numberFromJson(const nlohmann::json& v, T& out);

// "not a number", "not a finite number", "out of range for a 32-bit integer", ...
std::string numberProblemText(NumberProblem p, const char* typeName);
template <class T>
const char* numberTypeName();

// A piece of outside text fit to quote in a message: at most `max` bytes, marked when cut, so a
// huge value never ends up whole in the log.
std::string excerpt(std::string_view text, size_t max = 64);

// `source`: "<what> \"<text>\" is <problem>" on failure, e.g.
//   --dt: "nan" is not a finite number
// `lo`/`hi` narrow the type's range (both inclusive).
template <class T>
bool readNumber(std::string_view text, T& out, std::string& error, std::string_view source,
                T lo = std::numeric_limits<T>::lowest(), T hi = std::numeric_limits<T>::max()) {
  T v{};
  NumberProblem p = parseNumber(text, v);
  if (p == NumberProblem::None && (v < lo || v > hi)) p = NumberProblem::OutOfRange;
  if (p != NumberProblem::None) {
    error = std::string(source) + ": \"" + excerpt(text) + "\" is " + numberProblemText(p, numberTypeName<T>());
    if (p == NumberProblem::OutOfRange &&
        (lo != std::numeric_limits<T>::lowest() || hi != std::numeric_limits<T>::max()))
      error += " (" + nlohmann::json(lo).dump() + " to " + nlohmann::json(hi).dump() + ")";
    return false;
  }
  out = v;
  return true;
}

}  // namespace zelk
