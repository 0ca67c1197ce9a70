#include "game/flow/level_script.h"

#include "game/audio/sound_manager.h"
#include "game/flow/game_manager.h"

using namespace engine;

LevelScript::LevelScript(LevelSetup setup) : setup_(setup) { FieldReg(this, setup_.buttonField, &button, true); }

void LevelScript::start() {
  mainCamera().setAspect(1.5f);
  if (setup_.hidesBanner) GameManager::hideBannerAndRecord();
  if (setup_.armsInterstitial) GameManager::showAds = true;
  if (button) button->setActive(false);
  startLevel();
}

void LevelScript::update() {
  offered_.clear();
  tried_.clear();
  if (setup_.pointerPlay) {
    if (Input::pointerDown()) OnTouchBegin();
    else if (Input::pointerUp()) OnTouchEnded();
    else if (Input::pointerHeld()) OnTouchMoved();
  }
  updateLevel();
}

void LevelScript::TaskComplete() {
  playEffect(endSound);
  if (endPS) endPS->play();
  if (SoundManager::instance) SoundManager::instance->PlayCheer();
}

Task LevelScript::nextScene() {
  co_await wait(1.0);
  if (button) button->setActive(true);
}

void LevelScript::refreshLocation() {
  Vec3 p = Input::pointerWorld();
  location = {p.x, p.y, 0};
}

GameObject* LevelScript::pickAt(const std::vector<GameObject*>& candidates) const {
  for (GameObject* c : candidates)
    if (c) offered_.push_back(c);
  for (GameObject* c : candidates)
    if (c && c->collider() && c->collider()->bounds().contains(location.xy())) return c;
  return nullptr;
}

void LevelScript::pickUp(GameObject& item, GameObject* hint) {
  selectedItem = &item;
  stop = true;
  if (hint) hint->setActive(true);
  if (SoundManager::instance) SoundManager::instance->PlayEffect(SoundManager::instance->buttonClick);
  setIdle(&item, false);
  setLayer(item, setup_.pickUpLayer);
  previousPosition = item.position();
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

bool LevelScript::touches(const GameObject& target) const {
  return selectedItem && touches(*selectedItem, target);
}

bool LevelScript::touches(const GameObject& part, const GameObject& target) const {
  tried_.push_back(&target);
  if (!part.boxCollider() || !target.boxCollider()) return false;
  return part.boxCollider()->bounds().intersects(target.boxCollider()->bounds());
}

void LevelScript::putBack(GameObject* hint) {
  if (!selectedItem) return;
  selectedItem->setPosition(previousPosition);
  if (hint) hint->setActive(false);
  setLayer(*selectedItem, setup_.releaseLayer);
  if (SoundManager::instance) SoundManager::instance->StopLoop();
  selectedItem = nullptr;
  stop = false;
}

void LevelScript::setLayer(GameObject& item, SortingLayer layer) {
  item.forEachSprite([layer](Sprite& s) { s.layer = layer; });
}

void LevelScript::setIdle(GameObject* item, bool on) {
  if (item && item->animator()) item->animator()->enabled = on;
}

void LevelScript::playEffect(const SoundClip& clip) const {
  if (SoundManager::instance) SoundManager::instance->PlayEffect(clip);
}
