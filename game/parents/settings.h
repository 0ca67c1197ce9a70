#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Engine;
}

/// The grown-ups' switches. Each is one stored preference read and written here only. A
/// new switch is a value here, a row of `table()`, what it does at once (if anything) in
/// settings.cpp, and a row with a ParentsSwitch in the parents' corner; its users read
/// Settings::on().
enum class Setting { Music, Effects, PersonalisedAds, FullScreen, EasyCarry };

/// The numbers the game keeps beside the switches, each one stored preference read and
/// written through Settings only: the shelf of packets made, where the factory was left,
/// and the grown-ups' play-time limit with the time played today.
enum class Kept {
  Shelf,           ///< one bit for each packet made: style * 3 + flavour
  ShelfGold,       ///< 1 once the full shelf has been celebrated
  FactoryAt,       ///< the scene number of the factory station to carry on at
  FactoryStyle,    ///< the chips style chosen in the factory run being carried on
  FactoryFlavour,  ///< and its flavour, once chosen
  PlayLimit,       ///< minutes a day, 0 for no limit
  PlaySeconds,     ///< seconds played on PlayDay
  PlayDay,         ///< the latest day the device's clock has shown (days since 1970)
  PlayBreak,       ///< 1 while the break screen holds the game
};

class Settings {
 public:
  struct Row {
    Setting setting;
    std::string_view name;  ///< how scene files name it
    std::string_view key;   ///< its preference key
    bool byDefault;         ///< while the key is absent
  };
  static const std::vector<Row>& table();
  /// The row a scene file names; null when there is none.
  static const Row* named(std::string_view name);

  struct KeptRow {
    Kept what;
    std::string_view key;
    int byDefault;  ///< while the key is absent or out of range
    int lo, hi;
    bool progress;  ///< forgotten by startAgain()
  };
  static const std::vector<KeptRow>& keptTable();
  /// A kept number; its default when absent or outside its range (an old or a hand-edited
  /// file), which is never written back until the game stores a new value.
  static int kept(Kept k);
  static void keep(Kept k, int value);
  /// Whether a kept number is stored (in range); forget() takes it out.
  static bool isKept(Kept k);
  static void forget(Kept k);

  static bool on(Setting s);
  /// Stores the switch and applies it at once to the running engine.
  static void set(Setting s, bool on);
  /// Puts the stored switches into effect: the mixer's buses (every scene opened calls it).
  static void apply(engine::Engine& eng);

  /// Forgets the progress (the unlocked stage and styles, the farm done, the shelf, where
  /// the factory was left); the ads answer, the switches and the play-time limit stay.
  static void startAgain();
  /// Preference keys of the progress that startAgain() forgets.
  static const std::vector<std::string>& progressKeys();

  /// Told of every change a grown-up makes (a switch or starting again); one at a time.
  static void setOnChanged(std::function<void()> hook);
};
