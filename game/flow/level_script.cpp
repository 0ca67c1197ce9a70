/*
 * Runs a station frame by frame: the pointer, or easy carry in its place, drives the touch calls,
 * then updateLevel() runs. A carried object is found by pickAt(), taken by pickUp(), follows the
 * pointer in dragSelected(), and leaves through dragOnto() when it lands or putBack() when it does
 * not. selectedItem, stop, previousPosition and lastPosition hold that state between calls. A miss
 * starts a glide and a shake that run on as tasks, while returning_ remembers the object and its
 * home.
 */
#include "game/flow/level_script.h"

#include "game/audio/sound_manager.h"
#include "game/flow/factory_run.h"
#include "game/flow/game_manager.h"
#include "game/flow/loading_scene.h"
#include "game/flow/reach.h"

using namespace engine;

namespace {
const SoundClip kTryAgain{"common/try-again"};
const SoundClip kNotYet{"common/not-yet"};
// Let go closer than this to where it was picked up, a carried object was only tapped.
constexpr float kMissDistance = 0.3f;
constexpr float kGlideSeconds = 0.25f;
constexpr float kShakeDegrees = 8.0f;
constexpr float kShakeSeconds = 0.08f;
}  // namespace

LevelScript::LevelScript(LevelSetup setup) : setup_(setup) {
  // The scene-file name comes from the setup, so this field is registered by hand.
  FieldReg(this, setup_.buttonField, &button, true);
  if (setup_.stepBursts) {
    FieldReg(this, "completeSound", &completeSound, true);
    FieldReg(this, "completePS", &completePS, true);
  }
}

void LevelScript::start() {
  mainCamera().setAspect(engine::config().aspect);
  if (setup_.hidesBanner) GameManager::hideBannerAndRecord();
  if (setup_.armsInterstitial) GameManager::showAds = true;
  if (button) button->setActive(false);
  factory_run::entered(LoadingScene::numberOf(World::current().sceneName()));
  startLevel();
}

void LevelScript::update() {
  // Both lists describe one frame only; pickAt() and touches() refill them during the dispatch and
  // updateLevel().
  offered_.clear();
  tried_.clear();
  if (setup_.pointerPlay && EasyCarry::on()) {
    carry_.update(*this);
  } else if (setup_.pointerPlay) {
    // At most one touch call runs per frame, and a press wins over a release.
    if (Input::pointerDown()) OnTouchBegin();
    else if (Input::pointerUp()) OnTouchEnded();
    else if (Input::pointerHeld()) OnTouchMoved();
  }
  updateLevel();
}

void LevelScript::TaskComplete() {
  sounds::effect(endSound);
  if (endPS) endPS->play();
  sounds::cheer();
}

void LevelScript::celebrateStep(Vec3 at) {
  completePS->gameObject().setPosition(at);
  completePS->play();
  sounds::effect(completeSound);
}

Task LevelScript::nextScene() {
  co_await wait(1.0);
  if (button) button->setActive(true);
}

void LevelScript::refreshLocation() {
  Vec2 p = carry_.pointer() ? *carry_.pointer() : Input::pointerWorld().xy();
  location = {p.x, p.y, 0};
}

GameObject* LevelScript::pickAt(const std::vector<GameObject*>& candidates) const {
  for (GameObject* c : candidates)
    if (c) offered_.push_back(c);
  // A press on an object's own art takes that one, even where a neighbour's wider touch
  // area reaches over it.
  for (GameObject* c : candidates)
    if (c && c->collider() && c->collider()->bounds().contains(location.xy())) return c;
  // The wider reach counts only when no collider was hit directly, and then the order of the
  // candidates decides.
  for (GameObject* c : candidates)
    if (reaches(c, location.xy())) return c;
  return nullptr;
}

void LevelScript::pickUp(GameObject& item, GameObject* hint) {
  // The finger that took it carries it, whatever other fingers rest on the screen.
  Input::keepPointer();
  selectedItem = &item;
  stop = true;
  if (hint) hint->setActive(true);
  sounds::click();
  setIdle(&item, false);
  setLayer(item, setup_.pickUpLayer);
  previousPosition = item.position();
  // Caught in mid-glide, its current position is not its home. The glide is stopped and the home
  // saved by answerMiss() is used, so a further miss still returns it to the right spot.
  if (returning_ == &item) {
    tweens().kill(item);
    previousPosition = returningHome_;
    returning_ = nullptr;
  }
  lastPosition = previousPosition;
}

bool LevelScript::dragSelected() {
  if (!selectedItem) return false;
  refreshLocation();
  selectedItem->setPosition(location);
  Vec3 now = selectedItem->position();
  bool moved = !(now == lastPosition);
  lastPosition = now;
  return moved;
}

bool LevelScript::touches(const GameObject& target) const { return selectedItem && touches(*selectedItem, target); }

bool LevelScript::touches(const GameObject& part, const GameObject& target) const {
  // Noted before the collider check, so targets without a box are listed too.
  tried_.push_back(&target);
  if (!part.boxCollider() || !target.boxCollider()) return false;
  return part.boxCollider()->bounds().intersects(target.boxCollider()->bounds());
}

bool LevelScript::aimedAt(const GameObject& part, const GameObject& target) const {
  if (touches(part, target)) return true;
  const BoxCollider* box = target.boxCollider();
  return box && box->bounds().contains(location.xy());
}

void LevelScript::putBack(GameObject* hint) {
  if (!selectedItem) return;
  // A station may have set it home already; then the last drag position tells where it was.
  Vec3 released = selectedItem->position() == previousPosition ? lastPosition : selectedItem->position();
  // Let go 0.2 units from its pick-up spot, the object simply snaps back; at 0.5 units it counts
  // as a miss and glides home.
  if (distance(released, previousPosition) > kMissDistance) answerMiss(*selectedItem, released, previousPosition);
  else selectedItem->setPosition(previousPosition);
  if (hint) hint->setActive(false);
  setLayer(*selectedItem, setup_.releaseLayer);
  sounds::stopLoop();
  selectedItem = nullptr;
  stop = false;
}

GameObject* LevelScript::pickUpFrom(const std::vector<GameObject*>& candidates, GameObject* hint) {
  GameObject* item = pickAt(candidates);
  if (item) pickUp(*item, hint);
  return item;
}

GameObject* LevelScript::dragOnto(const GameObject& target, GameObject* hint) {
  // dragSelected() is false while the object has not moved, so a finger at rest lands nothing.
  if (!dragSelected() || !touches(target)) return nullptr;
  GameObject* landed = selectedItem;
  if (hint) hint->setActive(false);
  selectedItem = nullptr;
  return landed;
}

GameObject* LevelScript::letGo(GameObject* hint) {
  // Kept here because putBack() clears selectedItem.
  GameObject* item = selectedItem;
  if (!item) return nullptr;
  putBack(hint);
  setIdle(item, true);
  return item;
}

void LevelScript::sayTryAgain() const { sounds::effect(kTryAgain); }

void LevelScript::answerNotYet(GameObject& item) {
  // The count and the sound come before the early return, so repeated presses still register.
  ++notYetPresses_;
  sounds::effect(kNotYet);
  // A second press while it still shakes does not stack the turns.
  if (shaking_ == &item && Time::time() < shakeEnds_) return;
  shaking_ = &item;
  // One part out, two across and one back make 4 * 0.08 = 0.32 s.
  shakeEnds_ = Time::time() + 4 * kShakeSeconds;
  startSequence(shake(&item));
}

void LevelScript::answerMiss(GameObject& item, Vec3 releasedAt, Vec3 home) {
  sayTryAgain();
  returning_ = &item;
  returningHome_ = home;
  // The object may already stand at home, so it is set back to where it was let go for the glide
  // to start there.
  item.setPosition(releasedAt);
  startSequence(glideHome(&item, home));
}

Task LevelScript::glideHome(GameObject* item, Vec3 home) {
  co_await tweens().move(*item, home, kGlideSeconds);
  // Another object may have become the returning one during the glide; its entry must stay.
  if (returning_ == item) returning_ = nullptr;
  co_await shake(item);
}

Task LevelScript::shake(GameObject* item) {
  // The turns of +8, -16 and +8 degrees add up to zero, which brings the object back to its
  // starting angle.
  co_await tweens().turnBy(*item, kShakeDegrees, kShakeSeconds);
  co_await tweens().turnBy(*item, -2 * kShakeDegrees, 2 * kShakeSeconds);
  tweens().turnBy(*item, kShakeDegrees, kShakeSeconds);
}

void LevelScript::setLayer(GameObject& item, SortingLayer layer) {
  item.forEachSprite([layer](Sprite& s) { s.layer = int(layer); });
}

bool LevelScript::usable(const GameObject* button) {
  return button && button->activeInTree() && button->button() && button->button()->interactable;
}

void LevelScript::setIdle(GameObject* item, bool on) {
  if (item && item->animator()) item->animator()->enabled = on;
}
