#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/script_registry.h"
#include "game/autoplay/autoplay_player.h"

/// A script class under the name scene files give it, which is the class's own name.
struct ScriptClass {
  const char* name;
  engine::ScriptRegistry::Factory make;
};
/// The script class T, its name written once.
// clang-format off
#define SPUD_SCRIPT(T) \
  ScriptClass { #T, [] { return std::unique_ptr<engine::Script>(std::make_unique<T>()); } }
// clang-format on

/// The player class T, for a room's entry.
template <class T>
AutoplayRegistry::Factory playedBy() {
  return [] { return std::make_unique<T>(); };
}

/// What a room is on the way through the game: whether the loading screen gives it a
/// scene number, whether the factory map shows it, whether a child who leaves carries on
/// there.
enum class Stop {
  Unnumbered,  ///< reached by name only: the loading screen, the developers' panel
  Menu,        ///< numbered, off the map: the menus and the ad scene
  Farm,        ///< the map's first place, a stage of its own: never where the factory carries on
  Station,     ///< a factory station: a place on the map, carried on at
  Interlude,   ///< in the factory but off the map (the chips selection): carried on at, shown as the
               ///< station after it
  Final,       ///< past the last station: every place on the map done
};

/// One scene of the game and everything that belongs to it.
struct Room {
  const char* sceneFile;             ///< under the game folder
  const char* scene;                 ///< the name the scene file gives itself
  ScriptClass script;                ///< the script that runs the scene
  AutoplayRegistry::Factory player;  ///< plays it in autoplay; none for the developers' panel
  const char* soundScript;           ///< makes the room's sounds, under tools/; none without
  Stop stop;
  /// The loading screen on the way here readies an interstitial at its 20 % point whether
  /// or not a button asked (in this game only a log line).
  bool interstitialAhead = false;
};

/// The scene names that code asks for by name.
namespace scenes {
inline constexpr const char* kLoading = "LoadingScene";
inline constexpr const char* kMainMenu = "1. MainMenu Scene";
inline constexpr const char* kStages = "2. Selection Scene";
inline constexpr const char* kChipsStyles = "7. PotatoSelection";
inline constexpr const char* kAd = "Fb Ad";
}  // namespace scenes

/// Every room: the loading screen first, then the numbered ones in the order of their
/// scene numbers (the order of play, the ad scene after the final scene), the developers'
/// panel last.
const std::vector<Room>& rooms();
/// The scene number of a scene name: its place among the numbered rooms; -1 for none.
int sceneNumberOf(const std::string& scene);
/// The room of a scene number, or null outside the catalogue.
const Room* roomOfNumber(int number);
/// Puts a room into the list before the room of `before` (a test's throwaway room). The
/// caller lists its scene file and registers its script and player; removeRoom undoes it.
void insertRoom(const Room& room, const std::string& before);
void removeRoom(const std::string& scene);
/// The script classes that rooms share or that play a part beside a room's own script,
/// sorted (case aside).
const std::vector<ScriptClass>& sharedScripts();

/// Lists every room's scene in the engine's scene catalogue, its file under `gameDir`, and
/// reads the game's text in every language (`gameDir`/text). False with the error (naming
/// the file) when a file is missing, broken or names another scene.
bool catalogueRooms(const std::string& gameDir, std::string& error);
