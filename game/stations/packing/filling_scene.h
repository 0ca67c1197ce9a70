#pragma once
#include "game/flow/level_script.h"

/// The packing station: an open packet of the chosen chips style rides the conveyor to the
/// filling place, is filled in the chosen flavour, rides on to be sealed (the sealing lever
/// lowers the head, then lifts it), and is carried into the box; the same packet comes
/// back open for the next cycle until every place in the box holds a packet.
class FillingScene : public LevelScript {
 public:
  SPUD_LIST_SIZES({"packets", 3}, {"packetOpenSprite", 3}, {"packetCloseSprite", 3}, {"lever", 3},
                  {"leverIndicator", 3}, {"stopperCollider", 3}, {"packetsInBox", 4}, {"wheels", 4},
                  {"potatoSticksPS", 3}, {"tortillaChipsPS", 3}, {"potatoChipsPS", 3});
  FillingScene() : LevelScript({.hidesBanner = true, .armsInterstitial = true}) {}

  // One entry per chips style, in style order.
  SPUD_FIELD(std::vector<engine::GameObject*>, packets);
  SPUD_FIELD(std::vector<engine::ArtRef>, packetOpenSprite);
  SPUD_FIELD(std::vector<engine::ArtRef>, packetCloseSprite);
  SPUD_FIELD(std::vector<engine::GameObject*>, lever);
  SPUD_FIELD(std::vector<engine::GameObject*>, leverIndicator);
  SPUD_FIELD(std::vector<engine::GameObject*>, stopperCollider);

  SPUD_FIELD(engine::GameObject*, sealCollider);
  SPUD_FIELD(engine::GameObject*, sealingMachineLever);
  SPUD_FIELD(engine::GameObject*, sealingMachine);
  SPUD_FIELD(engine::GameObject*, sealingIndicator);
  SPUD_FIELD(engine::GameObject*, Box);
  SPUD_FIELD(engine::GameObject*, boxIndicator);
  SPUD_FIELD(std::vector<engine::GameObject*>, packetsInBox);
  SPUD_FIELD(engine::GameObject*, conveyer);
  SPUD_FIELD(std::vector<engine::GameObject*>, wheels);

  // The chips pouring into the packet, one per flavour number, for each chips style.
  SPUD_FIELD(std::vector<engine::ParticleEmitter*>, potatoSticksPS);
  SPUD_FIELD(std::vector<engine::ParticleEmitter*>, tortillaChipsPS);
  SPUD_FIELD(std::vector<engine::ParticleEmitter*>, potatoChipsPS);
  SPUD_FIELD(engine::ParticleEmitter*, steamPS);
  SPUD_FIELD(engine::SoundClip, leverSound);
  SPUD_FIELD(engine::SoundClip, machineLowerSound);
  SPUD_FIELD(engine::SoundClip, steamSound);
  SPUD_FIELD(engine::SoundClip, conveyerSound);

  void OnTouchBegin() override;
  void OnTouchMoved() override;
  void OnTouchEnded() override;
  Hint currentHint() const override;
  /// Starts the conveyor for a new cycle.
  void restart();
  /// Both stopping places lie ahead of the packet again.
  void resetColliders();

  /// The chips style this scene packs (a style outside the lists packs style 0).
  size_t style() const;
  engine::GameObject* packet() const { return packets[style()]; }

  // Run-time state.
  std::vector<engine::Vec3> packetsStartingPosition;
  std::vector<engine::GameObject*> colliders;
  std::vector<engine::GameObject*> collidersR;
  engine::ParticleEmitter* selectedPS = nullptr;
  bool collided = false;
  bool collided1 = false;
  bool pullLever = false;
  bool pullSealingLever = false;
  bool retract = false;
  bool dragPacket = false;

 protected:
  void startLevel() override;
  void updateLevel() override;

 private:
  void pullFillingLever();
  void pullSealing();
  engine::Task headDown();
  engine::Task headUp();
  void runConveyor();
  void stopConveyor();
  void deliver(engine::GameObject& p);
  void cue(engine::Vec3 at);
  bool hit(engine::GameObject* o) const;
  engine::Task halt();
  engine::Task halt1();
};
