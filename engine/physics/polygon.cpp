#include "engine/physics/polygon.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
float cross(b2Vec2 o, b2Vec2 a, b2Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// A point on a polygon's edge or inside it, for the circle query.
float segmentDistance(Vec2 p, Vec2 a, Vec2 b) {
  Vec2 ab = b - a, ap = p - a;
  float len2 = ab.x * ab.x + ab.y * ab.y;
  float t = len2 > 0 ? std::clamp((ap.x * ab.x + ap.y * ab.y) / len2, 0.0f, 1.0f) : 0.0f;
  return (p - (a + ab * t)).length();
}
}  // namespace

// Box2D asserts on polygons that collapse (an object scaled to 0 height is common here:
// soil heaps grow from nothing), so such a shape simply gets no fixture. Like Box2D, weld
// corners closer than half a slop, then ask for some area.
bool usablePolygon(const b2Vec2* p, int n) {
  if (n > b2_maxPolygonVertices) return false;
  b2Vec2 kept[b2_maxPolygonVertices];
  int m = 0;
  for (int i = 0; i < n; ++i) {
    bool unique = true;
    for (int j = 0; j < m && unique; ++j)
      unique = b2DistanceSquared(p[i], kept[j]) >= 0.25f * b2_linearSlop * b2_linearSlop;
    if (unique) kept[m++] = p[i];
  }
  if (m < 3) return false;
  float widest = 0;
  for (int i = 1; i < m; ++i)
    for (int j = i + 1; j < m; ++j) widest = std::max(widest, std::fabs(cross(kept[0], kept[i], kept[j])));
  return widest * 0.5f > 1e-5f;
}

bool circleTouchesPolygon(Vec2 c, float r, const std::vector<Vec2>& poly) {
  bool inside = false;
  for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    Vec2 a = poly[i], b = poly[j];
    if ((a.y > c.y) != (b.y > c.y) && c.x < (b.x - a.x) * (c.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    if (segmentDistance(c, a, b) <= r) return true;
  }
  return inside;
}

}  // namespace engine
