#pragma once
// 2D geometry of the UI: rectangles, 2D affine maps from an element's local space (canvas units,
// origin at its pivot, y up) to screen pixels (origin bottom-left), and sprite borders.
#include <cmath>

#include "platform/core/field_codec.h"
#include "platform/core/math.h"

namespace zelk {

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;  // x, y: the minimum corner
  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float w_, float h_) : x(x_), y(y_), width(w_), height(h_) {}
  constexpr float xMax() const { return x + width; }
  constexpr float yMax() const { return y + height; }
  constexpr Vec2 min() const { return {x, y}; }
  constexpr Vec2 max() const { return {x + width, y + height}; }
  constexpr Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  constexpr Vec2 size() const { return {width, height}; }
  constexpr bool contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
  constexpr bool operator==(const Rect&) const = default;
};

// Sprite borders for 9-slicing, in texture pixels.
struct Border {
  float left = 0, bottom = 0, right = 0, top = 0;
  constexpr bool operator==(const Border&) const = default;
  bool any() const { return left > 0 || bottom > 0 || right > 0 || top > 0; }
};

// p' = (a*x + c*y + tx, b*x + d*y + ty)
struct Affine2 {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  constexpr bool operator==(const Affine2&) const = default;

  static Affine2 translation(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
  static Affine2 scaling(Vec2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
  static Affine2 rotation(float degrees) {
    float r = degrees * kDegToRad, cs = std::cos(r), sn = std::sin(r);
    return {cs, sn, -sn, cs, 0, 0};
  }
  Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Vec2 applyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  Affine2 operator*(const Affine2& o) const {  // this after o
    return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
            a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  float determinant() const { return a * d - b * c; }
  bool invertible() const { return std::fabs(determinant()) > 1e-12f; }
  Affine2 inverse() const {
    float det = determinant();
    if (std::fabs(det) < 1e-12f) return {0, 0, 0, 0, 0, 0};
    float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
  }
};

// Rectangles in files: [x, y, width, height]; borders: [left, bottom, right, top].
template <>
struct FieldTraits<Rect> : PlainCopy<Rect> {
  static const char* kind() { return "rectangle [x, y, width, height]"; }
  static bool read(Rect* d, const json& v, FieldReadContext& ctx) {
    float f[4];
    if (!detail::readFloats(v, f, 4, kind(), ctx)) return false;
    if (d) *d = {f[0], f[1], f[2], f[3]};
    return true;
  }
};

template <>
struct FieldTraits<Border> : PlainCopy<Border> {
  static const char* kind() { return "border [left, bottom, right, top]"; }
  static bool read(Border* d, const json& v, FieldReadContext& ctx) {
    float f[4];
    if (!detail::readFloats(v, f, 4, kind(), ctx)) return false;
    if (d) *d = {f[0], f[1], f[2], f[3]};
    return true;
  }
};

}  // namespace zelk
