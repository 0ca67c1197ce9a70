#pragma once
#include <box2d/box2d.h>

#include <vector>

#include "engine/math/vec.h"

namespace engine {

/// Whether the n corners at p (world units) make a polygon Box2D takes without asserting: at
/// most b2_maxPolygonVertices of them and, once corners closer than half a linear slop are
/// welded, at least three that span some area.
bool usablePolygon(const b2Vec2* p, int n);

/// Whether a circle at c of radius r (world units) meets the polygon poly (corners in
/// order, at least one): it touches an edge or lies inside.
bool circleTouchesPolygon(Vec2 c, float r, const std::vector<Vec2>& poly);

}  // namespace engine
