#pragma once
#include "engine/script_api.h"
#include "game/flow/run_static.h"

/// The main menu: the mascot, the title and the play button arrive in turn, the music
/// starts for the whole run, and three packets ride to the filling machine without end.
class MainMenu : public engine::Script {
 public:
  SPUD_LIST_SIZES({"packets", 3}, {"packetSprites", 3}, {"packetSpriteR", 3}, {"wheel", 3});
  SPUD_FIELD(engine::GameObject*, title);
  SPUD_FIELD(engine::GameObject*, character);
  SPUD_FIELD(engine::GameObject*, packetParent);
  SPUD_FIELD(std::vector<engine::GameObject*>, packets);
  SPUD_FIELD(std::vector<engine::ArtRef>, packetSprites);
  SPUD_FIELD(std::vector<engine::ArtRef>, packetSpriteR);
  SPUD_FIELD(engine::GameObject*, stopper);
  SPUD_FIELD(engine::GameObject*, conveyer);
  SPUD_FIELD(std::vector<engine::GameObject*>, wheel);
  SPUD_FIELD(engine::GameObject*, button);
  SPUD_FIELD(engine::GameObject*, bgMusicInstance);
  SPUD_FIELD(engine::GameObject*, privacyPolicy);
  SPUD_FIELD(engine::GameObject*, exit);
  SPUD_FIELD(engine::GameObject*, ppbutton);
  SPUD_FIELD(engine::SoundClip, machineSound);
  SPUD_FIELD(engine::AudioSource*, conveyerSound);
  SPUD_FIELD(engine::ParticleEmitter*, potatoSticksPS);
  SPUD_FIELD(engine::ParticleEmitter*, potatoChipsPS);
  SPUD_FIELD(engine::ParticleEmitter*, traingleChipsPS);
  SPUD_FIELD(std::string, websiteLink);
  /// A whoosh as the title swoops in.
  SPUD_OPTIONAL(engine::SoundClip, arrivalSound);

  /// The background music object kept across scenes; replaced on each entry.
  SPUD_RUN_STATIC(engine::GameObject*, bgMusic, nullptr);

  /// Where the character and the title come to rest.
  static constexpr engine::Vec3 kCharacterSpot{3.45f, -1.44f, 0};
  static constexpr engine::Vec3 kTitleSpot{1.65f, 0.8f, 0};
  /// The belt's speed when it runs again after a filling.
  static constexpr float kBeltSpeed = 2.0f;

  void init() override;
  void start() override;
  void update() override;

  // Button operations (ButtonCall binds them in the scene).
  /// The play button was pressed: nothing of the menu may be used while the scene changes.
  void click();
  /// Opens or closes the privacy policy panel.
  void OnClickPP();
  void WebsiteButtonPressed();
  /// One filling at the stopper: pour, fill, fade, and back to the start of the belt.
  engine::Task proceed();

  engine::Vec3 previousPosition;
  bool opened = false;
  bool once = false;

 private:
  void keepMusic();
  /// The character walks in, the title drops into place, the play button fades in.
  engine::Task arrive();
  /// A tap on the play button while it is still fading in: the show ends at once and the
  /// tap plays, as it would a moment later.
  void playEarly();
  void runBelt(bool on);
  void pour(bool on);
  void restartShow();

  bool buttonShowing_ = false;  ///< the play button has begun to fade in
  bool played_ = false;         ///< play was pressed
};
