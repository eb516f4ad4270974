/*
 * Turns a curve type and a progress t into the fraction of the way a tween has covered, and
 * converts curve and loop types from and to their names. ease() is one switch: most curves go to
 * Tweeny through run(), while the exponential ones, spring and punch are computed here. The name
 * lookups rely on table position equalling enumerator value. Nothing here keeps state between
 * calls, so order does not matter.
 */
#include "platform/tween/ease.h"

#include <tweeny/easing.h>

#include <cctype>
#include <cmath>

#include "platform/core/math.h"

namespace zelk {

namespace {
using E = tweeny::easing;

// A template because each Tweeny curve is a type of its own.
template <class Curve>
inline float run(const Curve& c, float t) {
  return c.run(t, 0.0f, 1.0f);
}

// Tweeny's exponential curves miss their end points by 2^-10; a tween that ends at 0.999 of its
// target (a fade that never reaches full opacity) would be visibly wrong, so the ends are exact.
inline float expoIn(float t) { return t <= 0 ? 0 : std::pow(2.0f, 10 * (t - 1)); }
inline float expoOut(float t) { return t >= 1 ? 1 : 1 - std::pow(2.0f, -10 * t); }
// Two half-height curves that meet at 0.5: t = 0.25 doubles to 0.5 and gives 0.5 * 2^-5 = 0.0156,
// t = 0.75 doubles to 1.5 and gives the mirrored 0.9844.
inline float expoInOut(float t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  t *= 2;
  if (t < 1) return 0.5f * std::pow(2.0f, 10 * (t - 1));
  return 0.5f * (2 - std::pow(2.0f, -10 * (t - 1)));
}

// A springy overshoot that settles on 1.
inline float spring(float t) {
  // Past 1 the base 1 - t below would be negative, and pow with the exponent 2.2 would return NaN.
  t = clamp01(t);
  return (std::sin(t * kPi * (0.2f + 2.5f * t * t * t)) * std::pow(1 - t, 2.2f) + t) * (1 + 1.2f * (1 - t));
}

bool equalsNoCase(std::string_view a, std::string_view b) {
  // Also keeps b[i] in bounds below.
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}
}  // namespace

float punchShape(float amplitude, float t) {
  // The formula alone would end at about 0.0008 of the amplitude, not 0, since t = 1 falls a third
  // into a swing.
  if (t <= 0 || t >= 1) return 0;
  const float period = 0.3f;  // of the swing, in units of the run
  // With amplitude 1, t = 0.075 is a quarter swing and gives 2^-0.75 = 0.59; t = 0.225 gives -0.21
  // on the other side.
  return amplitude * std::pow(2.0f, -10 * t) * std::sin(t * 2 * kPi / period);
}

float ease(EaseType type, float t) {
  switch (type) {
    case EaseType::easeInQuad: return run(E::quadraticIn, t);
    case EaseType::easeOutQuad: return run(E::quadraticOut, t);
    case EaseType::easeInOutQuad: return run(E::quadraticInOut, t);
    case EaseType::easeInCubic: return run(E::cubicIn, t);
    case EaseType::easeOutCubic: return run(E::cubicOut, t);
    case EaseType::easeInOutCubic: return run(E::cubicInOut, t);
    case EaseType::easeInQuart: return run(E::quarticIn, t);
    case EaseType::easeOutQuart: return run(E::quarticOut, t);
    case EaseType::easeInOutQuart: return run(E::quarticInOut, t);
    case EaseType::easeInQuint: return run(E::quinticIn, t);
    case EaseType::easeOutQuint: return run(E::quinticOut, t);
    case EaseType::easeInOutQuint: return run(E::quinticInOut, t);
    case EaseType::easeInSine: return run(E::sinusoidalIn, t);
    case EaseType::easeOutSine: return run(E::sinusoidalOut, t);
    case EaseType::easeInOutSine: return run(E::sinusoidalInOut, t);
    case EaseType::easeInExpo: return expoIn(t);
    case EaseType::easeOutExpo: return expoOut(t);
    case EaseType::easeInOutExpo: return expoInOut(t);
    case EaseType::easeInCirc: return run(E::circularIn, t);
    case EaseType::easeOutCirc: return run(E::circularOut, t);
    case EaseType::easeInOutCirc: return run(E::circularInOut, t);
    case EaseType::linear: return t;
    case EaseType::spring: return spring(t);
    case EaseType::easeInBounce: return run(E::bounceIn, t);
    case EaseType::easeOutBounce: return run(E::bounceOut, t);
    case EaseType::easeInOutBounce: return run(E::bounceInOut, t);
    case EaseType::easeInBack: return run(E::backIn, t);
    case EaseType::easeOutBack: return run(E::backOut, t);
    case EaseType::easeInOutBack: return run(E::backInOut, t);
    case EaseType::easeInElastic: return run(E::elasticIn, t);
    case EaseType::easeOutElastic: return run(E::elasticOut, t);
    case EaseType::easeInOutElastic: return run(E::elasticInOut, t);
    case EaseType::punch: return punchShape(1, t);
  }
  // Reached only by a number that is no enumerator, which then runs linearly.
  return t;
}

std::optional<EaseType> easeTypeFromName(std::string_view name) {
  static constexpr auto names = zelkEnumNames(static_cast<EaseType*>(nullptr));
  // The index becomes the enum value ("linear" is entry 21), so the name list must keep the
  // enumerators' order.
  for (size_t i = 0; i < names.size(); ++i)
    if (equalsNoCase(name, names[i])) return EaseType(int(i));
  return std::nullopt;
}

std::optional<LoopType> loopTypeFromName(std::string_view name) {
  static constexpr auto names = zelkEnumNames(static_cast<LoopType*>(nullptr));
  for (size_t i = 0; i < names.size(); ++i)
    if (equalsNoCase(name, names[i])) return LoopType(int(i));
  return std::nullopt;
}

const char* easeTypeName(EaseType type) {
  static constexpr auto names = zelkEnumNames(static_cast<EaseType*>(nullptr));
  int i = int(type);
  // The range check keeps a number that is no enumerator from reading past the table.
  return i >= 0 && i < kEaseTypeCount ? names[size_t(i)] : "?";
}

}  // namespace zelk
