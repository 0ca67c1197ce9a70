/*
 * Keeps the game's rooms in one table and answers from it which number a scene name has, which
 * room a number has, and which scene files and scripts the engine has to know. A room's number is
 * not stored: it is the room's place among the rows whose stop is not Unnumbered, so the order of
 * the rows is itself data. Lookup, insertion and removal work on the same list, and a change shows
 * in the next lookup. catalogueRooms walks the list as it stands at the call, so a room inserted
 * afterwards is not catalogued by it.
 */
#include "game/rooms.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/text_catalogue.h"
#include "engine/scene/scene_catalogue.h"
#include "game/ads/ads_calling_script.h"
#include "game/ads/concent_and_policy.h"
#include "game/ads/mob_ads_network.h"
#include "game/ads/rate_us_script.h"
#include "game/ads/rewarded_video_script.h"
#include "game/audio/exit_pop_up.h"
#include "game/audio/sound_manager.h"
#include "game/audio/ui_effect_and_ads_script.h"
#include "game/flow/animation_script.h"
#include "game/flow/back_key_button.h"
#include "game/flow/belt_script.h"
#include "game/flow/button_call.h"
#include "game/flow/game_manager.h"
#include "game/flow/go_to_next_scene_with_loading_script.h"
#include "game/flow/home_button.h"
#include "game/flow/idle_hint.h"
#include "game/flow/leave_question.h"
#include "game/flow/load_ad_scene.h"
#include "game/flow/loading_ad_script.h"
#include "game/flow/loading_bar_player.h"
#include "game/flow/loading_scene.h"
#include "game/flow/main_menu_belt_script.h"
#include "game/flow/picture_card.h"
#include "game/flow/pop_up.h"
#include "game/flow/re_spawn_potatoes.h"
#include "game/flow/respawn_player.h"
#include "game/flow/screen_fader.h"
#include "game/flow/stopper_script.h"
#include "game/menus/chips_player.h"
#include "game/menus/final_player.h"
#include "game/menus/final_script.h"
#include "game/menus/main_menu.h"
#include "game/menus/main_menu_player.h"
#include "game/menus/select_chips.h"
#include "game/menus/selection_player.h"
#include "game/menus/selection_script.h"
#include "game/menus/shelf.h"
#include "game/menus/style_picture.h"
#include "game/parents/language_button.h"
#include "game/parents/parental_gate.h"
#include "game/parents/parents_corner.h"
#include "game/parents/parents_switch.h"
#include "game/parents/play_limit_choice.h"
#include "game/parents/settings.h"
#include "game/parents/storage_notice.h"
#include "game/stations/claw/claw_player.h"
#include "game/stations/claw/mini_game_script.h"
#include "game/stations/cutting/cutting_player.h"
#include "game/stations/cutting/cutting_script.h"
#include "game/stations/cutting/handle_rotation.h"
#include "game/stations/farm/farm_player.h"
#include "game/stations/farm/planting_potato.h"
#include "game/stations/frying/fry_chips_and_add_flavour.h"
#include "game/stations/frying/frying_player.h"
#include "game/stations/packing/filling_scene.h"
#include "game/stations/packing/packing_player.h"
#include "game/stations/peeling/dustbin_script.h"
#include "game/stations/peeling/peeling_player.h"
#include "game/stations/peeling/peeling_potatoes_script.h"
#include "game/stations/truck/loading_script.h"
#include "game/stations/truck/truck_player.h"
#include "game/stations/washing/cleaning_script.h"
#include "game/stations/washing/washing_player.h"

namespace {
// The one list behind rooms(), built on the first call and kept until the program ends. It is
// returned by plain reference so that insertRoom and removeRoom can change it, while callers
// outside this file get the const view. Moving or adding a numbered row changes the scene number
// of the numbered rows behind it, whatever figure their names begin with.
std::vector<Room>& roomList() {
  using enum Stop;
  // Gives the bare bool at the end of a row a readable name. Rows that leave it out take the
  // default of Room::interstitialAhead, which is false.
  constexpr bool kInterstitialAhead = true;
  // clang-format off
  static std::vector<Room> all = {
    {"flow/loading.scene.json",             scenes::kLoading,               SPUD_SCRIPT(LoadingScene),          playedBy<LoadingBarPlayer>(), "make_flow_sounds.sh",    Unnumbered},
    {"menus/main_menu.scene.json",          scenes::kMainMenu,              SPUD_SCRIPT(MainMenu),              playedBy<MainMenuPlayer>(),   "make_menus_sounds.sh",   Menu},
    {"menus/selection.scene.json",          scenes::kStages,                SPUD_SCRIPT(SelectionScript),       playedBy<SelectionPlayer>(),  "make_menus_sounds.sh",   Menu},
    {"stations/farm/farm.scene.json",       "3. FarmingPotatoes",           SPUD_SCRIPT(PlantingPotato),        playedBy<FarmPlayer>(),       "make_farm_sounds.sh",    Farm,      kInterstitialAhead},
    {"stations/washing/washing.scene.json", "4. Washing Potatoes(Factory)", SPUD_SCRIPT(CleaningScript),        playedBy<WashingPlayer>(),    "make_washing_sounds.sh", Station},
    {"stations/claw/claw.scene.json",       "5. MiniGame",                  SPUD_SCRIPT(MiniGameScript),        playedBy<ClawPlayer>(),       "make_claw_sounds.sh",    Station,   kInterstitialAhead},
    {"stations/peeling/peeling.scene.json", "6. PeelingPotatoesScene",      SPUD_SCRIPT(PeelingPotatoesScript), playedBy<PeelingPlayer>(),    "make_peeling_sounds.sh", Station},
    {"menus/potato_selection.scene.json",   "7. PotatoSelection",           SPUD_SCRIPT(SelectChips),           playedBy<ChipsPlayer>(),      "make_menus_sounds.sh",   Interlude, kInterstitialAhead},
    {"stations/cutting/cutting.scene.json", "8. Cutting Scene",             SPUD_SCRIPT(CuttingScript),         playedBy<CuttingPlayer>(),    "make_cutting_sounds.sh", Station},
    {"stations/frying/frying.scene.json",   "9. Frying Scene",              SPUD_SCRIPT(FryChipsAndAddFlavour), playedBy<FryingPlayer>(),     "make_frying_sounds.sh",  Station},
    {"stations/packing/packing.scene.json", "10. PackingScene",             SPUD_SCRIPT(FillingScene),          playedBy<PackingPlayer>(),    "make_packing_sounds.sh", Station},
    {"stations/truck/truck.scene.json",     "11. LoadingPackage Scene",     SPUD_SCRIPT(LoadingScript),         playedBy<TruckPlayer>(),      "make_truck_sounds.sh",   Station},
    {"menus/final.scene.json",              "12. Final Scene",              SPUD_SCRIPT(FinalScript),           playedBy<FinalPlayer>(),      "make_menus_sounds.sh",   Final},
    {"flow/fb_ad.scene.json",               scenes::kAd,                    SPUD_SCRIPT(LoadingAdScript),       playedBy<LoadingBarPlayer>(), nullptr,                  Menu},
    {"ads/ads_test.scene.json",             "Ads Test",                     SPUD_SCRIPT(AdsCallingScript),      nullptr,                      nullptr,                  Unnumbered},
  };
  // clang-format on
  return all;
}
}  // namespace

// Returns the live list, not a copy. References and pointers to its rooms hold only until the next
// insertRoom or removeRoom, which may move the entries.
const std::vector<Room>& rooms() { return roomList(); }

// Counts the numbered rooms in front of the match. "5. MiniGame" gives 4, because the main menu is
// 0, the selection 1, the farm 2 and washing 3; the result is one less than the figure in that
// name.
int sceneNumberOf(const std::string& scene) {
  int number = 0;
  for (const Room& room : rooms()) {
    // Skipped before the name is compared, so the loading screen neither matches nor uses up a
    // number, and the main menu behind it gets 0.
    if (room.stop == Stop::Unnumbered) continue;
    if (scene == room.scene) return number;
    ++number;
  }
  // An unknown name ends here, and so does the name of a room that exists but is unnumbered.
  return -1;
}

// The inverse of sceneNumberOf. The pointer leads into the live list, so it must not be kept
// across a change to that list.
const Room* roomOfNumber(int number) {
  // The && leaves number-- untouched for unnumbered rooms, so the count falls by one per numbered
  // room. For 2, the main menu sees 2, the selection 1 and the farm 0, and the farm is returned.
  for (const Room& room : rooms())
    if (room.stop != Stop::Unnumbered && number-- == 0) return &room;
  // Reached by a number past the last room, and by a negative one, which starts below 0 and only
  // moves further away from it.
  return nullptr;
}

// A numbered room pushes up those behind it: put before "5. MiniGame" it takes number 4 and the
// claw machine becomes 5. Room holds its texts as plain pointers, so the strings behind them must
// live as long as the entry does.
void insertRoom(const Room& room, const std::string& before) {
  auto& all = roomList();
  auto at = std::find_if(all.begin(), all.end(), [&](const Room& r) { return before == r.scene; });
  // If no room bears the name `before`, `at` is the end of the list and the room is added last.
  all.insert(at, room);
}

// Erases each entry with this name, so a throwaway room needs a name that no real room has. An
// unknown name changes nothing.
void removeRoom(const std::string& scene) {
  std::erase_if(roomList(), [&](const Room& r) { return scene == r.scene; });
}

// Fixed once built, unlike the room list. SPUD_SCRIPT turns the class name into the text that
// scene files must use, so the small first letters of beltScript and handleRotation count, and
// renaming a class means changing the scene files with it.
const std::vector<ScriptClass>& sharedScripts() {
  // One a line, in name order.
  // clang-format off
  static const std::vector<ScriptClass> all = {
      SPUD_SCRIPT(AnimationScript),
      SPUD_SCRIPT(BackKeyButton),
      SPUD_SCRIPT(beltScript),
      SPUD_SCRIPT(ButtonCall),
      SPUD_SCRIPT(ConcentAndPolicy),
      SPUD_SCRIPT(DustbinScript),
      SPUD_SCRIPT(ExitPopUp),
      SPUD_SCRIPT(FactoryMap),
      SPUD_SCRIPT(GameManager),
      SPUD_SCRIPT(GoToNextSceneWithLoadingScript),
      SPUD_SCRIPT(handleRotation),
      SPUD_SCRIPT(HomeButton),
      SPUD_SCRIPT(IdleHint),
      SPUD_SCRIPT(LeaveQuestion),
      SPUD_SCRIPT(LoadAdScene),
      SPUD_SCRIPT(MainMenuBeltScript),
      SPUD_SCRIPT(MobAdsNetwork),
      SPUD_SCRIPT(ParentalGate),
      SPUD_SCRIPT(ParentsCorner),
      SPUD_SCRIPT(ParentsSwitch),
      SPUD_SCRIPT(LanguageButton),
      SPUD_SCRIPT(PictureCard),
      SPUD_SCRIPT(PlayLimitChoice),
      SPUD_SCRIPT(PopUp),
      SPUD_SCRIPT(RateUsScript),
      SPUD_SCRIPT(RespawnPlayer),
      SPUD_SCRIPT(RestScreen),
      SPUD_SCRIPT(ReSpawnPotatoes),
      SPUD_SCRIPT(RewardedVideoScript),
      SPUD_SCRIPT(ScreenFader),
      SPUD_SCRIPT(Shelf),
      SPUD_SCRIPT(SoundManager),
      SPUD_SCRIPT(StopperScript),
      SPUD_SCRIPT(StorageNotice),
      SPUD_SCRIPT(StylePicture),
      SPUD_SCRIPT(UIEffectAndAdsScript),
  };
  // clang-format on
  return all;
}

bool catalogueRooms(const std::string& gameDir, std::string& error) {
  // Starts from an empty catalogue, so a repeated call does not add to the scenes of an earlier
  // one.
  engine::SceneCatalogue::clear();
  // The first file that fails ends the call. The rooms before it stay in the catalogue, as nothing
  // is rolled back.
  for (const Room& room : rooms())
    if (!engine::SceneCatalogue::addFile(room.scene, (std::filesystem::path(gameDir) / room.sceneFile).string(), error,
                                         gameDir))
      return false;
  // Comes after the scenes, so the text is not loaded at all when a scene has failed.
  return engine::TextCatalogue::load((std::filesystem::path(gameDir) / "text").string(), Settings::languages(), error);
}
