/*
 * Stores the grown-ups' on/off switches as integer preferences and puts them into effect. One
 * table ties each Setting to its scene name, key and default, and named(), on() and set() look
 * their rows up there. set() writes the preference, applies it to the running engine and then
 * calls the one change hook, in that order. startAgain() deletes the progress keys, none of which
 * belongs to a switch, and calls the same hook.
 */
#include "game/parents/settings.h"

#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/engine.h"

using engine::Prefs;

namespace {
// Returned by reference so that setOnChanged() can replace it. The hook is empty until then, which
// is why callers test it before the call.
std::function<void()>& onChanged() {
  static std::function<void()> hook;
  return hook;
}

void applyTo(engine::Engine& eng, Setting s, bool on) {
  switch (s) {
    case Setting::Music: eng.mixer().setBusOn(engine::Bus::Music, on); break;
    case Setting::Effects: eng.mixer().setBusOn(engine::Bus::Effects, on); break;
    // Requests read the answer as they are made; the mediation partner is told now.
    case Setting::PersonalisedAds: eng.ads().setMediationConsent(on); break;
    case Setting::FullScreen: eng.platform().setFullScreen(on); break;
    // The stations read it with every touch.
    case Setting::EasyCarry: break;
  }
}
}  // namespace

const std::vector<Settings::Row>& Settings::table() {
  // "ConsentSet" is the first launch's answer too: 1 personalised, 0 or absent not.
  static const std::vector<Row> rows{
      {Setting::Music, "music", "MusicOn", true},
      {Setting::Effects, "effects", "EffectsOn", true},
      {Setting::PersonalisedAds, "personalisedAds", "ConsentSet", false},
      {Setting::FullScreen, "fullScreen", "FullScreen", false},
      {Setting::EasyCarry, "easyCarry", "EasyCarry", false},
  };
  return rows;
}

const Settings::Row* Settings::named(std::string_view name) {
  for (const Row& r : table())
    if (r.name == name) return &r;
  return nullptr;
}

namespace {
// A Setting with no row would get the first one and so share the music key; each new value needs
// its own row.
const Settings::Row& rowOf(Setting s) {
  for (const Settings::Row& r : Settings::table())
    if (r.setting == s) return r;
  return Settings::table().front();
}
}  // namespace

bool Settings::on(Setting s) {
  const Row& r = rowOf(s);
  std::string key(r.key);
  // Only a stored 1 means on. With no key the row decides: music starts on, full screen off.
  return Prefs::hasKey(key) ? Prefs::getInt(key) == 1 : r.byDefault;
}

void Settings::set(Setting s, bool value) {
  const Row& r = rowOf(s);
  Prefs::setInt(std::string(r.key), value ? 1 : 0);
  engine::Log::info("grown-ups' corner: " + std::string(r.name) + (value ? " on" : " off"));
  // With no engine running the value is only stored.
  if (engine::Engine::exists()) applyTo(engine::Engine::current(), s, value);
  if (onChanged()) onChanged()();
}

void Settings::apply(engine::Engine& eng) {
  // Only the two sound buses are set here; the other switches are not sent again when a scene
  // opens.
  for (Setting s : {Setting::Music, Setting::Effects}) applyTo(eng, s, on(s));
}

const std::vector<std::string>& Settings::progressKeys() {
  // The farm done, the factory stage's door and the two chips styles won by a video.
  static const std::vector<std::string> keys{"level1Completed", "DoorUnlocked", "FactoryStage", "TortillaChips",
                                             "RoundChips"};
  return keys;
}

void Settings::startAgain() {
  for (const std::string& k : progressKeys()) Prefs::deleteKey(k);
  engine::Log::info("grown-ups' corner: progress forgotten, starting again");
  if (onChanged()) onChanged()();
}

void Settings::setOnChanged(std::function<void()> hook) { onChanged() = std::move(hook); }
