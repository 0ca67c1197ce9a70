#pragma once
#include <vector>

#include "engine/script_api.h"
#include "game/flow/easy_carry.h"
#include "game/flow/hint.h"
#include "game/flow/sorting_layer.h"

/// What a station sets once about itself.
struct LevelSetup {
  bool hidesBanner = true;        ///< hide the banner at scene start and record it
  bool armsInterstitial = false;  ///< set showAds so the next loading screen shows one
  bool pointerPlay = true;        ///< turn the pointer into the three touch calls
  SortingLayer pickUpLayer = SortingLayer::DragLayer;
  SortingLayer releaseLayer = SortingLayer::DefaultLayer;
  const char* buttonField = "button";  ///< the scene-file name of the next button field
  bool stepBursts = true;              ///< binds completeSound and completePS (celebrateStep)
};

/// The skeleton every station builds on: scene start, pointer dispatch, lifting a carried
/// object onto the drag layer and putting it back, the end of the station and its next
/// button. A station overrides startLevel/updateLevel and the three touch calls.
class LevelScript : public engine::Script {
 public:
  explicit LevelScript(LevelSetup setup);

  SPUD_FIELD(engine::SoundClip, endSound);
  SPUD_FIELD(engine::ParticleEmitter*, endPS);
  engine::GameObject* button = nullptr;           ///< bound under setup.buttonField
  engine::SoundClip completeSound;                ///< bound when setup.stepBursts
  engine::ParticleEmitter* completePS = nullptr;  ///< bound when setup.stepBursts

  void start() final;
  void update() final;

  virtual void OnTouchBegin() {}
  virtual void OnTouchMoved() {}
  virtual void OnTouchEnded() {}
  /// Celebrates the end of the station: end sound, end effect, a random cheer.
  void TaskComplete();
  /// Celebrates one step done: the complete effect played at `at`, and the complete sound.
  void celebrateStep(engine::Vec3 at);
  /// Waits 1 s of game time and shows the next button.
  engine::Task nextScene();
  /// What the child should do now, for the idle hint; nothing while the station is busy.
  virtual Hint currentHint() const { return {}; }

  // Run-time state shared by the stations.
  engine::Vec3 location;
  /// No press is answered: an object is carried, or the station plays out a step (it sets
  /// this around its own steps and clears it when the child may act again).
  bool stop = false;
  engine::GameObject* selectedItem = nullptr;
  engine::Vec3 previousPosition;
  engine::Vec3 lastPosition;
  /// Whether easy carry holds the selected item for a tap (the finger may be up).
  bool heldForATap() const { return carry_.holds(selectedItem); }

  /// The finger path of the stroke that a tap at `at` stands for under easy carry (a press
  /// at its first point, moves along it, a release), or none where a tap there is no stroke.
  virtual std::vector<engine::Vec2> tapStroke(engine::Vec2 /*at*/) const { return {}; }

  /// What a finger could reach in this frame, for the checks of what a child sees: the
  /// objects a press could pick up, and the drop targets the carried object was tried on.
  const std::vector<engine::GameObject*>& offered() const { return offered_; }
  const std::vector<const engine::GameObject*>& targetsTried() const { return tried_; }
  /// How many presses have been answered "not yet" in this scene (the idle hint shows the
  /// waiting after each).
  int notYetPresses() const { return notYetPresses_; }

 protected:
  /// The station's own resets at scene start (after the common ones).
  virtual void startLevel() {}
  /// The station's own per-frame checks (after the pointer dispatch).
  virtual void updateLevel() {}

  /// The pointer in world units, z = 0, into `location` (under easy carry, where its tap
  /// puts the finger).
  void refreshLocation();
  /// The first candidate within reach of `location` (see reachOf), or null.
  engine::GameObject* pickAt(const std::vector<engine::GameObject*>& candidates) const;
  /// The common pick-up: select, set stop, show the hint, click, lift, remember the spot.
  void pickUp(engine::GameObject& item, engine::GameObject* hint);
  /// Moves the carried object to the pointer; true when it moved since the last move
  /// (then run the target test). Updates lastPosition.
  bool dragSelected();
  /// Whether the carried object's box collider bounds touch the target's.
  bool touches(const engine::GameObject& target) const;
  /// Whether a part of the carried object (its blade, its spout) touches the target.
  bool touches(const engine::GameObject& part, const engine::GameObject& target) const;
  /// Whether a carried tool is aimed at the target: its working part touches it, or the
  /// finger holding the tool is on it. A child aims with either.
  bool aimedAt(const engine::GameObject& part, const engine::GameObject& target) const;
  /// The common drop: back to where it was picked up, hint hidden, release layer, loop
  /// stopped, nothing selected, stop cleared. One carried away and let go answers as a miss.
  void putBack(engine::GameObject* hint);
  /// A drag onto one target, in three calls. The press: picks up the first of `candidates`
  /// within reach the common way (see pickUp); the one taken, or null.
  engine::GameObject* pickUpFrom(const std::vector<engine::GameObject*>& candidates, engine::GameObject* hint);
  /// Each move: the carried object follows the pointer, and the move that brings it onto
  /// `target` lands it: its hint goes and the hand lets go of it (stop stays set; the
  /// station's landing clears it). The object that landed, or null.
  engine::GameObject* dragOnto(const engine::GameObject& target, engine::GameObject* hint);
  /// The release where it did not land: put back (see putBack) with its idle animation on
  /// again. The object let go of, or null when nothing was carried.
  engine::GameObject* letGo(engine::GameObject* hint);
  /// A drop that missed: the object glides home from where it was let go, gives a little
  /// shake and a soft "try again" sounds.
  void answerMiss(engine::GameObject& item, engine::Vec3 releasedAt, engine::Vec3 home);
  /// The soft "try again" alone, for a station whose missed drops fall back by themselves.
  void sayTryAgain() const;
  /// A press on something that is not ready yet: it gives a little shake and a soft
  /// "not yet" sounds; the idle hint then shows what is being waited for.
  void answerNotYet(engine::GameObject& item);
  /// Puts every sprite of the hierarchy (inactive ones too) on a layer.
  static void setLayer(engine::GameObject& item, SortingLayer layer);
  /// Whether a button is on screen and takes a press.
  static bool usable(const engine::GameObject* button);
  /// Switches an object's idle animation on or off.
  static void setIdle(engine::GameObject* item, bool on);

  const LevelSetup setup_;

 private:
  /// The glide home of a missed drop and its little shake.
  engine::Task glideHome(engine::GameObject* item, engine::Vec3 home);
  /// A turn one way, twice as far the other, and back: "no" as an object says it.
  engine::Task shake(engine::GameObject* item);

  EasyCarry carry_;
  // The object gliding home after a miss, and its home, so that a child who grabs it
  // again on the way takes it from home, not from mid-glide.
  engine::GameObject* returning_ = nullptr;
  engine::Vec3 returningHome_;
  engine::GameObject* shaking_ = nullptr;
  double shakeEnds_ = 0;
  int notYetPresses_ = 0;
  mutable std::vector<engine::GameObject*> offered_;
  mutable std::vector<const engine::GameObject*> tried_;
};
