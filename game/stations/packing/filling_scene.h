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

  /// Where the packet is in its cycle, in play order; after the box it starts again.
  enum class Phase {
    ToFiller,  ///< riding to the filler
    AtFiller,  ///< standing under it: the filling lever is the step
    Filling,   ///< the chips pour in
    ToSealer,  ///< riding on to the sealer
    AtSealer,  ///< the sealing lever lowers the head
    Sealing,   ///< the head comes down and steams the packet shut
    Sealed,    ///< the sealing lever lifts the head
    Lifting,   ///< the head goes up
    ToBox,     ///< the sealed packet is carried into the box
    Done,      ///< every place in the box holds a packet
  };
  Phase phase() const { return phase_; }

  // Run-time state.
  std::vector<engine::Vec3> packetsStartingPosition;
  std::vector<engine::GameObject*> colliders;
  std::vector<engine::GameObject*> collidersR;
  engine::ParticleEmitter* selectedPS = nullptr;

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
  bool hit(engine::GameObject* o) const;
  /// The chips pour in, the lever springs back, and the packet rides on to the sealer.
  engine::Task fillPacket();
  /// Steam seals the packet; then the sealing lever may lift the head.
  engine::Task steamSeal();

  Phase phase_ = Phase::ToFiller;
};
