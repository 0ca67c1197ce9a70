/*
 * Decides who a press belongs to and remembers that owner for the release. dispatchPointer asks
 * screen layers first, then UI, then scene colliders, and stores the winner in gesture_ and the
 * pressed pointers; runScripts then reads the scene's share from the input state and
 * pressedObject_. buttonReached and veiled answer related questions without starting a gesture.
 */
#include "engine/scene/world.h"

#include <algorithm>

#include "engine/scene/collider.h"
#include "engine/scene/game_object.h"
#include "engine/scene/screen_layer.h"
#include "engine/scene/sprite.h"
#include "engine/scene/ui_button.h"
#include "engine/scene/ui_image.h"

namespace engine {

bool World::uiAt(Vec3 w, UIButton*& button) const {
  // The last in hierarchy order draws on top: a veil or pop-up over a button takes the
  // press, a button on a panel gets it.
  bool caught = false;
  button = nullptr;
  // Later hits overwrite earlier ones: a panel, then its button, gives the button; a button, then
  // a veil, gives true with a null button, so the press stops there.
  forEachObject([&](GameObject& o) {
    if (!o.activeInTree()) return;
    if (o.button() && o.button()->rect().contains(w.xy())) {
      caught = true;
      button = o.button();
    } else if (o.uiImage() && o.uiImage()->catchesInput && o.uiImage()->rect().contains(w.xy())) {
      caught = true;
      button = nullptr;
    }
  });
  return caught;
}

UIButton* World::buttonReached(Vec2 w) const {
  Vec2 s = camera_.worldToScreen(w);
  Vec2 s01 = {camera_.screen().x > 0 ? s.x / camera_.screen().x : 0,
              camera_.screen().y > 0 ? s.y / camera_.screen().y : 0};
  for (ScreenLayer* l : layers_)
    if (l->catchesPointer(s01)) return nullptr;
  UIButton* b = nullptr;
  if (leaving_ || !uiAt({w.x, w.y, 0}, b) || !b || !b->interactable) return nullptr;
  return b;
}

bool World::veiled() const {
  for (ScreenLayer* l : layers_)
    if (l->takesAllInput()) return true;
  bool veil = false;
  forEachActiveObject([&](GameObject& o) { veil = veil || (o.uiImage() && o.uiImage()->catchesInput); });
  return veil;
}

GameObject* World::objectAt(Vec3 w) const {
  GameObject* best = nullptr;
  int bestLayer = -1, bestOrder = 0;
  forEachObject([&](GameObject& o) {
    if (!o.collider() || !o.collider()->bounds().contains(w.xy()) || o.scripts().empty()) return;
    int layer = o.sprite() ? int(o.sprite()->layer) : 0, order = o.sprite() ? o.sprite()->order : 0;
    // Ranks as the drawing does: layer, then order, then hierarchy. With equal layer and order, >=
    // lets the later object win, the one drawn on top. Without a sprite an object counts as layer
    // 0, order 0.
    if (!best || layer > bestLayer || (layer == bestLayer && order >= bestOrder)) {
      best = &o;
      bestLayer = layer;
      bestOrder = order;
    }
  });
  return best;
}

// Keeps the order in which layers began to take all input. With B there first and A joining later,
// the list is B, A and A is on top; when A lets go, B is top again.
void World::updateModal() {
  modal_.erase(std::remove_if(modal_.begin(), modal_.end(), [](ScreenLayer* l) { return !l->takesAllInput(); }),
               modal_.end());
  for (ScreenLayer* l : layers_)
    if (l->takesAllInput() && std::find(modal_.begin(), modal_.end(), l) == modal_.end()) modal_.push_back(l);
}

void World::dispatchPointer(const InputQueue::Frame& in) {
  auto& st = detail::inputState();
  st.screen = in.pos;
  st.world = camera_.screenToWorld(in.pos);
  st.backDown = in.backDown;
  st.backHeld = in.backHeld;
  // The back key and the pointer answer the top-most pop-up only: under it nothing does,
  // the ads' other layers included.
  updateModal();
  ScreenLayer* top = topLayer();
  if (top) {
    if (in.backDown) top->backPressed();
    st.backDown = st.backHeld = false;
  }
  st.down = st.up = st.held = false;
  Vec2 s01 = {camera_.screen().x > 0 ? in.pos.x / camera_.screen().x : 0,
              camera_.screen().y > 0 ? in.pos.y / camera_.screen().y : 0};

  if (in.down) {
    // A finger that takes over from one resting on nothing starts afresh.
    pressedLayer_ = nullptr;
    pressedObject_ = nullptr;
    gesture_ = Gesture::Scene;
    st.kept = false;
    if (top) {
      if (top->catchesPointer(s01)) gesture_ = Gesture::Layer, pressedLayer_ = top;
    } else {
      for (auto it = layers_.rbegin(); it != layers_.rend(); ++it)
        if ((*it)->catchesPointer(s01)) {
          gesture_ = Gesture::Layer;
          pressedLayer_ = *it;
          break;
        }
    }
    if (pressedLayer_) pressedLayer_->pointer(true, s01);
    UIButton* b = nullptr;
    if (gesture_ == Gesture::Scene && uiAt(st.world, b)) {
      gesture_ = Gesture::UI;
      pressedButton_ = b;
      if (b) b->pressed = true;
    }
    if (gesture_ == Gesture::Scene) pressedObject_ = objectAt(st.world);
    // True when something took the press: a layer, UI or a scripted object; bare scene leaves it
    // false.
    st.kept = gesture_ != Gesture::Scene || pressedObject_;
  }

  // Scripts see pointer flags only for a gesture that began on the scene; one owned by UI or a
  // layer leaves them false.
  if (gesture_ == Gesture::Scene) {
    st.down = in.down;
    st.up = in.up;
    st.held = in.held;
  }

  if (in.up) {
    if (gesture_ == Gesture::Layer && pressedLayer_) pressedLayer_->pointer(false, s01);
    if (gesture_ == Gesture::UI && pressedButton_) {
      UIButton* b = pressedButton_;
      // Let go of the button before its handlers run, as they may load a scene or destroy it; a
      // release off the button only ends the pressed look.
      b->pressed = false;
      pressedButton_ = nullptr;
      if (!leaving_ && b->gameObject().activeInTree() && b->rect().contains(st.world.xy())) {
        if (b->interactable) b->click();
        else b->refuseTap();
      }
    }
    st.kept = false;
  }
}

}  // namespace engine
