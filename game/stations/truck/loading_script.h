#pragma once
#include "game/flow/level_script.h"

/// The truck loading station: boxes ride in on the conveyor one at a time and the player
/// drags each into the truck's door; after the last one the station celebrates.
class LoadingScript : public LevelScript {
 public:
  SPUD_LIST_SIZES({"box", 3}, {"wheel", 4}, {"boxLabels", 3}, {"labelSprite", 3});
  LoadingScript()
      : LevelScript({.hidesBanner = true,
                     .armsInterstitial = false,
                     .releaseLayer = SortingLayer::Default,
                     .buttonField = "nextButton"}) {}

  /// The boxes still to load, in arrival order; only the first can be picked up.
  SPUD_FIELD(std::vector<engine::GameObject*>, box);
  SPUD_FIELD(engine::GameObject*, door);
  SPUD_FIELD(std::vector<engine::GameObject*>, wheel);
  SPUD_FIELD(engine::AudioSource*, ConveyerSound);
  SPUD_FIELD(engine::SoundClip, completeSound);
  SPUD_FIELD(engine::ParticleEmitter*, completePS);
  SPUD_FIELD(engine::GameObject*, indicator1);
  /// The packet picture on each box and its look per chips style: the boxes carry the
  /// packets the player made.
  SPUD_OPTIONAL(std::vector<engine::GameObject*>, boxLabels);
  SPUD_OPTIONAL(std::vector<engine::ArtRef>, labelSprite);

  void OnTouchBegin() override;
  void OnTouchMoved() override;
  void OnTouchEnded() override;
  Hint currentHint() const override;

 protected:
  void startLevel() override;

 private:
  void runConveyor(bool on);
  /// The next box rides in to its place and is ready to be carried.
  engine::Task rideIn();
  void load(engine::GameObject& b);
  engine::Task halt();
};
