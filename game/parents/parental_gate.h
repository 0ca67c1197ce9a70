#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/script_api.h"
#include "game/parents/back_key_layer.h"

/// A question only a grown-up answers at once: numbers written as words ("tap seven, two,
/// five, one") over a keypad of digits, new numbers each time. A wrong key or a tap beside
/// the panel closes it, and a gate closed or failed does nothing. With four digits, random
/// tapping passes once in 10,000 tries at the very best. While it asks, the back key
/// closes it and nothing else hears that press. It is also the ads' way out of the game.
class ParentalGate : public engine::Script, public BackKeyLayer {
 public:
  static inline ParentalGate* instance = nullptr;

  /// Shown while the gate asks, over the whole screen, holding the panel.
  SPUD_FIELD(engine::GameObject*, veil);
  /// A button under the panel as large as the veil: a tap beside the panel closes the gate.
  SPUD_FIELD(engine::GameObject*, beside);
  SPUD_FIELD(engine::UIText*, question);
  /// The digits tapped so far, shown as they come.
  SPUD_FIELD(engine::UIText*, typed);
  /// The keys of the digits 0 to 9, in that order.
  SPUD_FIELD(std::vector<engine::GameObject*>, keys);
  SPUD_FIELD(engine::GameObject*, closeButton);
  SPUD_OPTIONAL(int, digits, 4);

  static constexpr const char* kWords[10] = {"zero", "one", "two",   "three", "four",
                                             "five", "six", "seven", "eight", "nine"};

  void init() override { instance = this; }
  void onDestroy() override;
  void start() override;

  bool takesAllInput() const override { return isOpen(); }
  void backPressed() override { close(); }

  /// Asks; `onPass` runs once the grown-up has tapped every digit asked, in order, and
  /// `onClosed` whenever this question ends, passed or not (also with its scene).
  void ask(std::function<void()> onPass, std::function<void()> onClosed = {});
  bool isOpen() const;
  /// Opens a web or store address, but only behind this scene's gate.
  static void openLink(const std::string& url);

 private:
  void pressed(int digit);
  void close();
  std::vector<int> wanted_;
  size_t got_ = 0;
  std::function<void()> onPass_, onClosed_;
};
