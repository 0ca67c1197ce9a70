// The picture of a frame: what is drawn, in which order, and where.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/script_api.h"
#include "tests/engine/scene_test.h"

namespace {

// Opens one scene whose sprites differ in layer, order, parent and visibility, steps it and reads
// the draw list of the last frame. World sprites and UI items are kept in separate lists, so their
// orders are checked apart. The scene is then changed and stepped again to see the next frame
// follow.
class FramePicture : public test::SceneTest {};

TEST_F(FramePicture, SpritesByLayerThenOrderThenHierarchyAndOnlyShownOnes) {
  for (const char* a : {"r/a", "r/b", "r/c", "r/d", "r/e", "r/f", "r/g", "r/h", "r/ui"}) game.art(a, 1, 1);
  open(R"({ "scene": "Draw", "objects": [
      { "name": "Back", "sprite": { "art": "r/a", "order": 5 } },
      { "name": "Front", "sprite": { "art": "r/b", "layer": "Drag_Layer", "order": -3 } },
      { "name": "Mid1", "sprite": { "art": "r/c", "layer": "Default_Layer", "order": -2 } },
      { "name": "Mid2", "sprite": { "art": "r/d", "layer": "Default_Layer", "order": -2 } },
      { "name": "Neg", "sprite": { "art": "r/e", "order": -100000 } },
      { "name": "Hidden", "active": false, "children": [ { "name": "Inner", "sprite": { "art": "r/f" } } ] },
      { "name": "Clear", "sprite": { "art": "r/g", "tint": "#ffffff00" } },
      { "name": "P", "position": [1, 0], "rotation": 90, "children": [
          { "name": "C", "position": [1, 0], "sprite": { "art": "r/h", "size": [2, 1] } } ] },
      { "name": "Panel", "uiImage": { "art": "r/ui" } },
      { "name": "Label", "uiText": { "text": "Go" } } ] })");
  h.step();
  const engine::DrawList& f = h.engine().lastFrame();
  std::vector<std::string> arts;
  for (auto& it : f.world) arts.push_back(it.art);
  // Sprites without a layer come first, sorted by order: -100000, none given, then 5. The layer
  // outweighs the order, so "r/b" is last despite its -3. "r/c" and "r/d" tie and keep their scene
  // order, while the hidden and the fully transparent sprite are left out.
  EXPECT_EQ(arts, (std::vector<std::string>{"r/e", "r/h", "r/a", "r/c", "r/d", "r/b"}));

  // The unit square's right edge lands where the object's pose puts it.
  engine::Vec2 edge = f.world[1].xf.apply({0.5f, 0});
  // The parent's quarter turn puts the child at (1, 1), and half of its width of 2 now points up,
  // which ends at (1, 2).
  EXPECT_NEAR(edge.x, 1, 1e-4f);
  EXPECT_NEAR(edge.y, 2, 1e-4f);

  ASSERT_EQ(f.ui.size(), 2u);
  EXPECT_EQ(f.ui[0].art, "r/ui");
  EXPECT_EQ(f.ui[1].text, "Go");

  // Once shown, "r/f" ties with "r/h" on layer and order and goes first because its parent stands
  // earlier in the scene.
  h.get("Hidden").setActive(true);
  h.get("Neg").destroy();
  h.step();
  arts.clear();
  for (auto& it : f.world) arts.push_back(it.art);
  EXPECT_EQ(arts, (std::vector<std::string>{"r/f", "r/h", "r/a", "r/c", "r/d", "r/b"}));
}

}  // namespace
