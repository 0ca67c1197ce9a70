#pragma once
#include <vector>

#include "engine/script_api.h"

class FryChipsAndAddFlavour;

/// The flavouring belt: the power button sends the fried chips to the flavouring place, a
/// flavour button sprinkles its flavour, and the power button sends them on to the end of
/// the belt, where the station ends. The belt stands when the per-frame check finds the
/// chips at the next stop.
class FlavouringBelt : public engine::ScriptPart {
 public:
  explicit FlavouringBelt(FryChipsAndAddFlavour& station);

  SPUD_LIST_SIZES({"flavours", 3}, {"wheel", 3}, {"stoppers", 2}, {"flavourButtons", 3}, {"flavourPS", 3},
                  {"flavourOnChips", 12});
  SPUD_FIELD(engine::GameObject*, powerButton);
  SPUD_FIELD(engine::GameObject*, redLight);
  SPUD_FIELD(engine::GameObject*, greenLight);
  SPUD_FIELD(engine::AudioSource*, conveyerSound);
  /// The belt's surface, which carries the tray while the belt runs.
  SPUD_FIELD(engine::GameObject*, belt);
  SPUD_FIELD(std::vector<engine::GameObject*>, wheel);
  /// The tray that the chips ride on.
  SPUD_FIELD(engine::GameObject*, cookedPotatoChips);
  SPUD_FIELD(std::vector<engine::GameObject*>, stoppers);
  SPUD_FIELD(std::vector<engine::GameObject*>, flavourButtons);
  SPUD_FIELD(std::vector<engine::ParticleEmitter*>, flavourPS);
  /// The coating on each chip on the tray, and its look per chips style.
  SPUD_FIELD(std::vector<engine::GameObject*>, flavourOnChips);
  SPUD_FIELD(std::vector<engine::ArtRef>, flavours);
  /// What the player hears as a flavour is sprinkled.
  SPUD_OPTIONAL(engine::SoundClip, sprinkleSound);

  /// Where the belt is, in play order.
  enum class Phase {
    Loading,    ///< the spoon still fills the tray: the power button is dead
    Loaded,     ///< the power button starts the belt
    ToFlavour,  ///< riding to the flavouring place
    AtFlavour,  ///< standing there: a flavour button is the step
    Coating,    ///< the flavour goes on
    Flavoured,  ///< the power button sends the chips on
    ToEnd,      ///< riding to the end of the belt
    Done,       ///< the station is over
  };
  Phase phase() const { return phase_; }

  /// The scene starts: the buttons answer their presses.
  void reset();
  /// The coatings take the look of the chips style.
  void dress(int style);
  /// The last spoonful is on the tray: the power button comes on.
  void loaded();
  /// Stands the belt where the chips have reached the next stop.
  void update();
  /// The button that is the step now, if any.
  engine::GameObject* liveButton() const;
  /// The power button: starts the conveyor towards the next stop.
  void PowerButtonPressed();
  /// A flavour button: sprinkles flavour i and lets the coating fade in.
  void FlavourButtonPressed(int i);

 private:
  /// A second of sprinkling, then the coating fades in and the power button comes on.
  engine::Task coatWith(int flavour);
  void atFlavourStop();
  void atEndOfBelt();
  void standAtStop();
  void startConveyor();
  void stopConveyor();
  bool chipsAtStop() const;
  void setButtonLive(engine::GameObject& b, bool on);

  FryChipsAndAddFlavour& station_;
  Phase phase_ = Phase::Loading;
};
