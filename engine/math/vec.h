#pragma once
#include <cmath>

namespace engine {

/// A 2D vector in world units (y up) or pixels, as the caller says.
struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr bool operator==(const Vec2&) const = default;
  /// Euclidean length, in the vector's units.
  float length() const { return std::sqrt(x * x + y * y); }
};

/// A position with z; the game keeps z at 0 but scene data and scripts speak in 3-vectors.
struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0) {}
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr bool operator==(const Vec3&) const = default;
  /// The position without its z.
  constexpr Vec2 xy() const { return {x, y}; }
  /// Euclidean length, z included.
  float length() const { return std::sqrt(x * x + y * y + z * z); }
};

/// Distance between two points, z included.
inline float distance(Vec3 a, Vec3 b) { return (a - b).length(); }
/// a at t = 0, b at t = 1, on the line through them otherwise (t is not clamped).
inline Vec3 lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
inline float lerp(float a, float b, float t) { return a + (b - a) * t; }

/// Linear RGBA colour, each channel 0..1.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr bool operator==(const Color&) const = default;
  /// Each channel from p (t = 0) to q (t = 1), alpha too.
  static Color lerp(Color p, Color q, float t) {
    return {p.r + (q.r - p.r) * t, p.g + (q.g - p.g) * t, p.b + (q.b - p.b) * t, p.a + (q.a - p.a) * t};
  }
};

/// Parses "#rrggbb" or "#rrggbbaa"; false on anything else.
bool parseColor(const char* text, Color& out);

/// A 2D affine map: (x, y) -> (a*x + c*y + tx, b*x + d*y + ty).
struct Affine {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  /// Scales by s, turns by `degrees` counter-clockwise, then moves by t.
  static Affine trs(Vec2 t, float degrees, Vec2 s);
  /// This map after scaling by s first (the same as `*this * trs({0, 0}, 0, s)`).
  Affine scaled(Vec2 s) const { return {a * s.x, b * s.x, c * s.y, d * s.y, tx, ty}; }
  Affine operator*(const Affine& o) const;
  /// The map applied to a point.
  Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  /// The map back; a map that flattens everything to a line (determinant 0) gives the identity.
  Affine inverse() const;
  bool operator==(const Affine&) const = default;
};

/// World-space axis-aligned box; an empty box contains and intersects nothing.
struct Bounds {
  Vec2 min, max;
  bool empty = true;
  /// Edges included.
  bool contains(Vec2 p) const { return !empty && p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
  /// Touching edges count.
  bool intersects(const Bounds& o) const {
    return !empty && !o.empty && min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y;
  }
  /// The middle; (0, 0) for an empty box.
  Vec2 center() const { return (min + max) * 0.5f; }
  /// Grows the box to hold p (an empty box becomes the point).
  void add(Vec2 p);
};

constexpr float kPi = 3.14159265358979323846f;
/// Degrees to radians and back: the engine speaks degrees, Box2D and <cmath> radians.
inline float degToRad(float d) { return d * kPi / 180.0f; }
inline float radToDeg(float r) { return r * 180.0f / kPi; }

}  // namespace engine
