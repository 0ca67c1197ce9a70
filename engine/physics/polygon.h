#pragma once
#include <box2d/box2d.h>

#include <vector>

#include "engine/math/vec.h"

namespace engine {

/// Whether the n corners at p (in order) make a polygon Box2D accepts: at most
/// b2_maxPolygonVertices of them, at least three apart by half a linear slop, with some area.
bool usablePolygon(const b2Vec2* p, int n);

/// Whether a circle at c of radius r (world units) meets the polygon poly (corners in
/// order, at least one): it touches an edge or lies inside.
bool circleTouchesPolygon(Vec2 c, float r, const std::vector<Vec2>& poly);

}  // namespace engine
