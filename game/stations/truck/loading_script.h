#pragma once
#include "game/flow/level_script.h"

/// The truck loading station: boxes ride in on the conveyor one at a time and the player
/// drags each into the truck's door; after the last one the station celebrates.
class LoadingScript : public LevelScript {
 public:
  SPUD_LIST_SIZES({"box", 3}, {"wheel", 4}, {"boxLabels", 6}, {"labelSprite", 3}, {"loads", 3});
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
  SPUD_FIELD(engine::GameObject*, indicator1);
  /// The packet picture on each box (and on each load in the truck) and its look per chips
  /// style: the boxes carry the packets the player made.
  SPUD_OPTIONAL(std::vector<engine::GameObject*>, boxLabels);
  SPUD_OPTIONAL(std::vector<engine::ArtRef>, labelSprite);
  /// The boxes as they stand stacked in the truck, shown one by one as each goes in.
  SPUD_FIELD(std::vector<engine::GameObject*>, loads);
  SPUD_FIELD(engine::GameObject*, truck);
  SPUD_OPTIONAL(engine::SoundClip, engineSound);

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
  /// The box seen going in: its load glides from where it was let go to its place.
  void stowAway(const engine::GameObject& b);
  /// A moment after a box goes in, the next one rides in.
  engine::Task bringNextBox();
  /// Loaded, the truck drives off with its boxes.
  engine::Task driveOff();
  std::vector<engine::Vec3> slots_;
};
