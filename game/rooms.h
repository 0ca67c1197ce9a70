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

/// One scene of the game and everything that belongs to it.
struct Room {
  const char* sceneFile;             ///< under the game folder
  const char* scene;                 ///< the name the scene file gives itself
  ScriptClass script;                ///< the script that runs the scene
  AutoplayRegistry::Factory player;  ///< plays it in autoplay; none for the developers' panel
  const char* soundScript;           ///< makes the room's sounds, under tools/; none without
};

/// Every room, in the order of play (the loading screens first, the developers' panel last).
const std::vector<Room>& rooms();
/// The script classes that rooms share or that play a part beside a room's own script,
/// sorted (case aside).
const std::vector<ScriptClass>& sharedScripts();

/// Lists every room's scene in the engine's scene catalogue, its file under `gameDir`, and
/// reads the game's text in every language (`gameDir`/text). False with the error (naming
/// the file) when a file is missing, broken or names another scene.
bool catalogueRooms(const std::string& gameDir, std::string& error);
