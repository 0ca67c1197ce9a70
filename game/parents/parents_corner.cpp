/*
 * Shows and hides the corner's panels, whose active flags are the only state it keeps. Open hands
 * the gate a callback that reveals the corner, and both links go through the gate again. The
 * constructor registers the methods under operation names, start adds the input layer and
 * onDestroy takes it out.
 */
#include "game/parents/parents_corner.h"

#include "game/parents/parental_gate.h"
#include "game/parents/settings.h"

using namespace engine;

ParentsCorner::ParentsCorner() {
  operation("Open", [this] { Open(); });
  operation("Close", [this] { Close(); });
  operation("StartAgain", [this] { StartAgain(); });
  operation("ConfirmStartAgain", [this] { ConfirmStartAgain(); });
  operation("KeepProgress", [this] { KeepProgress(); });
  operation("ShowKept", [this] { ShowKept(); });
  operation("HideKept", [this] { HideKept(); });
  operation("WebsiteButtonPressed", [this] { WebsiteButtonPressed(); });
  operation("PrivacyPageButtonPressed", [this] { PrivacyPageButtonPressed(); });
}

void ParentsCorner::start() {
  panel->setActive(false);
  confirmPanel->setActive(false);
  keptPanel->setActive(false);
  fullScreenRow->setActive(Engine::current().platform().canFullScreen());
  World::current().addScreenLayer(this);
}

void ParentsCorner::onDestroy() { World::current().removeScreenLayer(this); }

// The gate asked from inside the corner sits over it and takes the key first.
bool ParentsCorner::takesAllInput() const {
  return isOpen() && !(ParentalGate::instance && ParentalGate::instance->isOpen());
}

void ParentsCorner::backPressed() {
  // Tested from the top down, so one press closes one pop-up and leaves those beneath it open.
  if (confirmPanel->activeOwn()) KeepProgress();
  else if (keptPanel->activeOwn()) HideKept();
  else Close();
}

void ParentsCorner::Open() {
  if (!ParentalGate::instance) {
    Log::error("no parental gate in \"" + World::current().sceneName() + "\": the parents' corner stays closed");
    return;
  }
  // No onClosed is passed: after a wrong key or a closed gate the corner simply stays hidden.
  ParentalGate::instance->ask([this] {
    confirmPanel->setActive(false);
    panel->setActive(true);
  });
}

void ParentsCorner::Close() {
  // All three are hidden, so no question or list is left standing when the corner opens again.
  confirmPanel->setActive(false);
  keptPanel->setActive(false);
  panel->setActive(false);
}

void ParentsCorner::StartAgain() { confirmPanel->setActive(true); }

void ParentsCorner::ConfirmStartAgain() {
  // Only the question closes afterwards; the corner stays open.
  Settings::startAgain();
  confirmPanel->setActive(false);
}

void ParentsCorner::KeepProgress() { confirmPanel->setActive(false); }

// The corner stays open beneath the gate, and gets the back key again once the gate closes.
void ParentsCorner::WebsiteButtonPressed() { ParentalGate::openLink(websiteLink); }

void ParentsCorner::PrivacyPageButtonPressed() { ParentalGate::openLink(privacyLink); }

void ParentsCorner::ShowKept() { keptPanel->setActive(true); }

void ParentsCorner::HideKept() { keptPanel->setActive(false); }
