/*
 * Maps switches and kept numbers to preference keys through two static tables, so key, default
 * and, for kept numbers, range are stated once. Reads fall back to the row's default. set stores a
 * switch, applies it to a running engine and calls the change hook, whereas keep only stores.
 * startAgain deletes the keys that progressKeys gathers, then calls the same hook.
 */
#include "game/parents/settings.h"

#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/core/text_catalogue.h"
#include "engine/engine.h"
#include "game/flow/factory_run.h"

using engine::Prefs;
using engine::TextCatalogue;

namespace {
// A function-local static exists from its first use, whatever order other static objects are built
// in.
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

const std::vector<Settings::KeptRow>& Settings::keptTable() {
  // 1 << 30 is 1,073,741,824, which still fits a 32-bit int.
  static constexpr int kDays = 1 << 30;
  // The ranges are inclusive: the shelf's nine bits end at 511, the limit at 1,440 minutes and the
  // seconds at 86,400, one whole day.
  static const std::vector<KeptRow> rows{
      {Kept::Shelf, "Shelf", 0, 0, (1 << 9) - 1, true},
      {Kept::ShelfGold, "ShelfGold", 0, 0, 1, true},
      {Kept::FactoryAt, "FactoryAt", factory_run::firstCarryOn(), factory_run::firstCarryOn(),
       factory_run::lastCarryOn(), true},
      {Kept::FactoryStyle, "FactoryStyle", 0, 0, 2, true},
      {Kept::FactoryFlavour, "FactoryFlavour", 0, 0, 2, true},
      {Kept::PlayLimit, "PlayLimit", 0, 0, 24 * 60, false},
      {Kept::PlaySeconds, "PlaySeconds", 0, 0, 24 * 3600, false},
      {Kept::PlayDay, "PlayDay", 0, 0, kDays, false},
      {Kept::PlayBreak, "PlayBreak", 0, 0, 1, false},
      {Kept::Language, "Language", 0, 0, 3, false},  // a place in languages()
  };
  return rows;
}

namespace {
const Settings::KeptRow& keptRow(Kept k) {
  for (const Settings::KeptRow& r : Settings::keptTable())
    if (r.what == k) return r;
  // Every Kept value needs a row: one without would read and write the first row's key, the shelf.
  return Settings::keptTable().front();
}
}  // namespace

int Settings::kept(Kept k) {
  const KeptRow& r = keptRow(k);
  // A stored shelf of 900 lies outside 0 to 511 and reads as 0, while the preference itself stays
  // untouched.
  return Prefs::getIn(std::string(r.key), r.lo, r.hi).value_or(r.byDefault);
}

void Settings::keep(Kept k, int value) {
  const KeptRow& r = keptRow(k);
  // A value out of range is refused, not clamped, so what was stored before remains.
  if (value < r.lo || value > r.hi) {
    engine::Log::error("kept \"" + std::string(r.key) + "\": " + std::to_string(value) + " is out of range");
    return;
  }
  // An unchanged value is not written again. The key is checked too, so a first value is stored
  // even when it equals the default and isKept then turns true.
  if (Prefs::hasKey(std::string(r.key)) && Prefs::getInt(std::string(r.key)) == value) return;
  Prefs::setInt(std::string(r.key), value);
}

bool Settings::isKept(Kept k) {
  const KeptRow& r = keptRow(k);
  return Prefs::getIn(std::string(r.key), r.lo, r.hi).has_value();
}

void Settings::forget(Kept k) { Prefs::deleteKey(std::string(keptRow(k).key)); }

// The pointer stays valid for the whole run, as the table is static and constant.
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
  // Only 1 counts as on: a stored 2 reads as off, and the default applies only while the key is
  // absent.
  return Prefs::hasKey(key) ? Prefs::getInt(key) == 1 : r.byDefault;
}

void Settings::set(Setting s, bool value) {
  const Row& r = rowOf(s);
  Prefs::setInt(std::string(r.key), value ? 1 : 0);
  engine::Log::info("grown-ups' corner: " + std::string(r.name) + (value ? " on" : " off"));
  // Without a running engine the switch is only stored.
  if (engine::Engine::exists()) applyTo(engine::Engine::current(), s, value);
  // Tested first because calling an empty std::function throws.
  if (onChanged()) onChanged()();
}

void Settings::apply(engine::Engine& eng) {
  for (Setting s : {Setting::Music, Setting::Effects}) applyTo(eng, s, on(s));
}

const std::vector<std::string>& Settings::progressKeys() {
  // The farm done, the factory stage's door, the two chips styles won by a video, and the
  // kept progress.
  static const std::vector<std::string> keys = [] {
    std::vector<std::string> k{"level1Completed", "DoorUnlocked", "FactoryStage", "TortillaChips", "RoundChips"};
    // Kept rows join by their progress flag, so a new kept number needs no entry in the list
    // above.
    for (const KeptRow& r : keptTable())
      if (r.progress) k.emplace_back(r.key);
    return k;
  }();
  return keys;
}

void Settings::startAgain() {
  for (const std::string& k : progressKeys()) Prefs::deleteKey(k);
  engine::Log::info("grown-ups' corner: progress forgotten, starting again");
  if (onChanged()) onChanged()();
}

void Settings::setOnChanged(std::function<void()> hook) { onChanged() = std::move(hook); }

const std::vector<std::string>& Settings::languages() {
  // The stored choice is a place in this list, so reordering it would change what a saved 2 means.
  // The Language row's upper bound of 3 must match the last place.
  static const std::vector<std::string> codes{"en", "de", "fr", "es"};
  return codes;
}

void Settings::chooseLanguage(const std::vector<std::string>& preferred) {
  // kept() alone would not do: its default 0 is "en", which would override the preferred languages
  // before any choice was made.
  const auto& codes = languages();
  // Absent until a grown-up chooses.
  if (isKept(Kept::Language)) TextCatalogue::setLanguage(codes[size_t(kept(Kept::Language)) % codes.size()]);
  else TextCatalogue::setLanguage(TextCatalogue::match(preferred));
  engine::Log::debug("text in " + TextCatalogue::nameOf(TextCatalogue::language()));
}

void Settings::nextLanguage() {
  const auto& codes = languages();
  size_t at = 0;
  while (at < codes.size() && codes[at] != TextCatalogue::language()) ++at;
  // From "es" at place 3, (3 + 1) % 4 = 0 leads back to "en".
  at = (at + 1) % codes.size();
  TextCatalogue::setLanguage(codes[at]);
  keep(Kept::Language, int(at));
  engine::Log::info("grown-ups' corner: text in " + TextCatalogue::nameOf(codes[at]));
  if (onChanged()) onChanged()();
}
