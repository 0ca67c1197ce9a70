#include "game/stations/cutting/cutting_script.h"

#include <algorithm>

#include "game/audio/sound_manager.h"
#include "game/menus/select_chips.h"
#include "game/stations/cutting/handle_rotation.h"

using namespace engine;

namespace {
const Vec3 kAboveOpening{1.5f, 1.7f, 0};
const Vec3 kInsideMachine{1.5f, 0.52f, 0};
constexpr int kInMachineOrder = 8;
}  // namespace

void CuttingScript::startLevel() {
  itemRemoved = false;
  stop = false;
  putPotatos = true;
  Yscale = 1;
  slicesPosition.clear();
  for (GameObject* s : slices) slicesPosition.push_back(s->position());
  const ArtRef* look = nullptr;
  switch (SelectChips::choice) {
    case 0: look = &potatoSticksSprite; break;
    case 1: look = &tortillaChipsSprite; break;
    case 2: look = &potatoChipsSprite; break;
    default: break;  // an unknown style keeps the pieces as the scene made them
  }
  if (look)
    for (GameObject* s : slices)
      if (s->sprite()) s->sprite()->art = look->path;
}

void CuttingScript::OnTouchBegin() {
  refreshLocation();
  if (stop || potatos.empty() || !putPotatos) return;
  GameObject* potato = pickAt(potatos);
  if (!potato) return;
  setPotatoesIdle(false);
  pickUp(*potato, indicator1);
}

Hint CuttingScript::currentHint() const {
  // The crank turns counter-clockwise about its pivot, from wherever its knob now is.
  if (handle->script<handleRotation>()) return Hint::turn(handle, handle, 1);
  if (stop || !putPotatos) return {};
  // The potatoes already cut stay in the list, hidden.
  for (GameObject* p : potatos)
    if (p->activeInTree()) return Hint::drag(p, openeing);
  return {};
}

void CuttingScript::OnTouchMoved() {
  if (!selectedItem) return;
  bool moved = dragSelected();
  bool candidate = std::find(potatos.begin(), potatos.end(), selectedItem) != potatos.end();
  if (moved && candidate && touches(*openeing)) {
    dropIntoMachine(*selectedItem);
    return;
  }
  lastPosition = selectedItem->position();
}

void CuttingScript::OnTouchEnded() {
  if (!selectedItem) return;
  if (putPotatos) setPotatoesIdle(true);
  putBack(indicator1);
}

void CuttingScript::dropIntoMachine(GameObject& potato) {
  ResetValues();
  itemRemoved = false;
  indicator1->setActive(false);
  selectedItem = nullptr;
  potato.forEachSprite([this](Sprite& s) {
    s.layer = int(setup_.releaseLayer);
    s.order = kInMachineOrder;
  });
  potato.setParent(nullptr);
  GameObject* p = &potato;
  tweens().move(potato, kAboveOpening, 1.0f).onComplete([this, p] {
    tweens().turnBy(*p, -90.0f, 1.0f).onComplete([this, p] {
      tweens().move(*p, kInsideMachine, 1.0f).onComplete([this, p] { potatoEntered(*p); });
    });
  });
}

void CuttingScript::potatoEntered(GameObject& potato) {
  potato.setActive(false);
  GameObject* inside = potatoInMachine.empty() ? nullptr : potatoInMachine.front();
  if (inside) {
    inside->setActive(true);
    if (completePS) {
      completePS->gameObject().setPosition(inside->position());
      completePS->play();
    }
  }
  playEffect(completeSound);
  auto& crank = handle->addScript<handleRotation>();
  crank.rotationSpeed = 1;
  crank.gearSound = gearSound;
  crank.indicator = indicator2;
  crank.ArrowIndicator = arrowIndicator;
  indicator2->setActive(true);
  anticlockwise = true;
  putPotatos = false;
  stop = false;
}

void CuttingScript::GenerateChips() {
  Log::debug("chips pieces left: " + std::to_string(slices.size()));
  GameObject* inside = potatoInMachine.empty() ? nullptr : potatoInMachine.front();
  if (!slices.empty()) {
    // The last entry is never drawn while others remain, so it always comes out last.
    size_t i = size_t(Random::range(0, int(slices.size()) - 1));
    slices[i]->setActive(true);
    slices.erase(slices.begin() + long(i));
    playEffect(chopSound);
    Yscale -= 0.05f;
    if (inside) inside->setLocalScale({1, Yscale});
    return;
  }
  arrowIndicator->setActive(false);
  if (inside) inside->setActive(false);
  if (!itemRemoved && !potatoInMachine.empty()) {
    potatoInMachine.erase(potatoInMachine.begin());
    itemRemoved = true;
  }
  if (auto* crank = handle->script<handleRotation>()) {
    crank->once = false;
    handle->removeScript(crank);
  }
  handle->setRotation(0);
  if (SoundManager::instance) SoundManager::instance->StopLoop();
  Yscale = 1;
  setPotatoesIdle(true);
  if (!potatoInMachine.empty()) {
    stop = false;
    putPotatos = true;
  } else {
    Log::debug("Finished");
    stop = true;
    startSequence(halt());
  }
}

void CuttingScript::ResetValues() {
  slices = slicesR;
  for (size_t i = 0; i < slices.size() && i < slicesPosition.size(); ++i) {
    slices[i]->setActive(false);
    slices[i]->setPosition(slicesPosition[i]);
  }
}

void CuttingScript::setPotatoesIdle(bool on) {
  for (GameObject* p : potatos) setIdle(p, on);
}

Task CuttingScript::halt() {
  co_await wait(4.0);
  if (conveyerSound) conveyerSound->stop();
  for (GameObject* w : wheels) setIdle(w, false);
  if (GameObject* right = find("RIGHT"))
    if (right->collider()) right->collider()->conveyorSpeed = 0;
  TaskComplete();
  startSequence(nextScene());
}
