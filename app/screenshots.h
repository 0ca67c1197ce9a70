#pragma once
// Frames drawn offscreen and written as PNG files, with no display: --screenshot's one
// picture and the gallery's contact sheets. A build without SDL writes none.
#include <string>
#include <vector>

#include "engine/render/draw_list.h"

/// One frame at `size` pixels; logs the file written, false when it could not be.
bool saveScreenshot(const engine::DrawList& frame, engine::Vec2 size, const std::string& file);
/// Frames side by side on a dark card, `columns` a row, each at `tile` pixels; logs the
/// file written, false when it could not be (or there is no frame).
bool saveContactSheet(const std::vector<engine::DrawList>& frames, engine::Vec2 tile, int columns,
                      const std::string& file);
