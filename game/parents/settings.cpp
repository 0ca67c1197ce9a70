#include "game/parents/settings.h"

#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/core/text_catalogue.h"
#include "engine/engine.h"

using engine::Prefs;
using engine::TextCatalogue;

namespace {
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
const Settings::Row& rowOf(Setting s) {
  for (const Settings::Row& r : Settings::table())
    if (r.setting == s) return r;
  return Settings::table().front();
}
}  // namespace

bool Settings::on(Setting s) {
  const Row& r = rowOf(s);
  std::string key(r.key);
  return Prefs::hasKey(key) ? Prefs::getInt(key) == 1 : r.byDefault;
}

void Settings::set(Setting s, bool value) {
  const Row& r = rowOf(s);
  Prefs::setInt(std::string(r.key), value ? 1 : 0);
  engine::Log::info("grown-ups' corner: " + std::string(r.name) + (value ? " on" : " off"));
  if (engine::Engine::exists()) applyTo(engine::Engine::current(), s, value);
  if (onChanged()) onChanged()();
}

void Settings::apply(engine::Engine& eng) {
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

namespace {
// The chosen language's place in languages(); absent until a grown-up chooses.
const char* const kLanguageKey = "Language";
}  // namespace

const std::vector<std::string>& Settings::languages() {
  static const std::vector<std::string> codes{"en", "de", "fr", "es"};
  return codes;
}

void Settings::chooseLanguage(const std::vector<std::string>& preferred) {
  const auto& codes = languages();
  if (auto chosen = Prefs::getIn(kLanguageKey, 0, int(codes.size()) - 1))
    TextCatalogue::setLanguage(codes[size_t(*chosen)]);
  else TextCatalogue::setLanguage(TextCatalogue::match(preferred));
  engine::Log::debug("text in " + TextCatalogue::nameOf(TextCatalogue::language()));
}

void Settings::nextLanguage() {
  const auto& codes = languages();
  size_t at = 0;
  while (at < codes.size() && codes[at] != TextCatalogue::language()) ++at;
  at = (at + 1) % codes.size();
  TextCatalogue::setLanguage(codes[at]);
  Prefs::setInt(kLanguageKey, int(at));
  engine::Log::info("grown-ups' corner: text in " + TextCatalogue::nameOf(codes[at]));
  if (onChanged()) onChanged()();
}
