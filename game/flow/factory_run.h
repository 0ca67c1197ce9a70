#pragma once

/// Where the child is in the game's stations, and carrying on where the factory was left.
/// The map shows one place for each station of the rooms: the farm, then the factory's.
namespace factory_run {

/// How many places the map shows.
int places();
/// The map's place of a scene number: the station itself, the next station's place for a
/// room in between (the chips selection before cutting), places() for the final scene
/// (all done), -1 for the menus.
int placeOf(int sceneNumber);
/// The scene number of a map place.
int sceneOf(int place);
/// The scene numbers a child may carry on at: the factory's first room and its last.
int firstCarryOn();
int lastCarryOn();

/// The places to tick on the way to `place`: the farm when it is done, and the factory's
/// stations before it (a bit for each place).
int doneBefore(int place);

/// A station or the chips selection has started: a factory one is where a child who
/// leaves carries on, with the chips style and flavour chosen so far.
void entered(int sceneNumber);
/// The truck is loaded: the next factory run starts at washing (nothing kept).
void finished();
/// The map place to carry on at: the farm until it is done, then the factory's.
int nextPlace();
/// Loads the station of nextPlace() through the loading screen, with the style and the
/// flavour chosen before.
void carryOn();

}  // namespace factory_run
