/*
 * Implements colour parsing, the building, combining and inverting of affine maps, and the growing
 * of boxes.
 */
#include "engine/math/vec.h"

#include <algorithm>
#include <cstring>

namespace engine {

static int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Writes out only on success. "#ff8000" gives 1, 128/255 (about 0.502) and 0, with alpha left at
// 1.
bool parseColor(const char* text, Color& out) {
  if (!text || text[0] != '#') return false;
  size_t n = std::strlen(text + 1);
  if (n != 6 && n != 8) return false;
  float ch[4] = {1, 1, 1, 1};
  for (size_t i = 0; i < n / 2; ++i) {
    int hi = hexDigit(text[1 + 2 * i]), lo = hexDigit(text[2 + 2 * i]);
    if (hi < 0 || lo < 0) return false;
    ch[i] = float(hi * 16 + lo) / 255.0f;
  }
  out = {ch[0], ch[1], ch[2], ch[3]};
  return true;
}

Affine Affine::trs(Vec2 t, float degrees, Vec2 s) {
  if (degrees == 0) return {s.x, 0, 0, s.y, t.x, t.y};  // most objects: skip the trigonometry
  float r = degToRad(degrees), cs = std::cos(r), sn = std::sin(r);
  return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
}

// Applies o first, then this map, so a parent's map goes on the left of its child's.
Affine Affine::operator*(const Affine& o) const {
  return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
          b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

Affine Affine::inverse() const {
  float det = a * d - b * c;
  // A map that flattens the plane, such as a scale of 0, has no inverse; the result is then the
  // identity.
  if (det == 0) return {};
  float id = 1.0f / det;
  Affine r{d * id, -b * id, -c * id, a * id, 0, 0};
  // Sends the old translation back to the origin: scale 2 with tx 6 inverts to scale 0.5 with tx
  // -3.
  r.tx = -(r.a * tx + r.c * ty);
  r.ty = -(r.b * tx + r.d * ty);
  return r;
}

void Bounds::add(Vec2 p) {
  if (empty) {
    min = max = p;
    empty = false;
    return;
  }
  min = {std::min(min.x, p.x), std::min(min.y, p.y)};
  max = {std::max(max.x, p.x), std::max(max.y, p.y)};
}

}  // namespace engine
