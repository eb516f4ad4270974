#pragma once
// Ease curves and loop types of the tween facility, numbered as scene files and argument tables
// store them. `ease(type, t)` maps the progress t of one run (0..1) to the fraction of the way
// from start to end; most curves give 0 at t = 0 and 1 at t = 1, overshooting ones (spring, back,
// elastic) leave 0..1 on the way, and punch returns to 0 at the end.
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/core/field_codec.h"

namespace zelk {

enum class EaseType : uint8_t {
  easeInQuad, easeOutQuad, easeInOutQuad,
  easeInCubic, easeOutCubic, easeInOutCubic,
  easeInQuart, easeOutQuart, easeInOutQuart,
  easeInQuint, easeOutQuint, easeInOutQuint,
  easeInSine, easeOutSine, easeInOutSine,
  easeInExpo, easeOutExpo, easeInOutExpo,
  easeInCirc, easeOutCirc, easeInOutCirc,
  linear, spring,
  easeInBounce, easeOutBounce, easeInOutBounce,
  easeInBack, easeOutBack, easeInOutBack,
  easeInElastic, easeOutElastic, easeInOutElastic,
  punch,
};
inline constexpr int kEaseTypeCount = 33;
ZELK_ENUM_NAMES(EaseType, "easeInQuad", "easeOutQuad", "easeInOutQuad", "easeInCubic", "easeOutCubic",
                "easeInOutCubic", "easeInQuart", "easeOutQuart", "easeInOutQuart", "easeInQuint", "easeOutQuint",
                "easeInOutQuint", "easeInSine", "easeOutSine", "easeInOutSine", "easeInExpo", "easeOutExpo",
                "easeInOutExpo", "easeInCirc", "easeOutCirc", "easeInOutCirc", "linear", "spring", "easeInBounce",
                "easeOutBounce", "easeInOutBounce", "easeInBack", "easeOutBack", "easeInOutBack", "easeInElastic",
                "easeOutElastic", "easeInOutElastic", "punch")

// 0: run once; 1: restart from the beginning after each run; 2: run forward, then backward, ...
enum class LoopType : uint8_t { none, loop, pingPong };
ZELK_ENUM_NAMES(LoopType, "none", "loop", "pingPong")

// The default curve of a tween that names none.
inline constexpr EaseType kDefaultEase = EaseType::easeOutExpo;

float ease(EaseType type, float t);

// The punch shape: 0 at t = 0 and t = 1, a decaying swing of the given amplitude in between.
float punchShape(float amplitude, float t);

// Names as above, case-insensitive ("easeOutExpo", "EaseOutExpo", "linear").
std::optional<EaseType> easeTypeFromName(std::string_view name);
std::optional<LoopType> loopTypeFromName(std::string_view name);
const char* easeTypeName(EaseType type);

}  // namespace zelk
