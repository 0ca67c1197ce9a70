/*
 * Holds the loaded languages in one shared state and answers text lookups from it. Loading fills a
 * local list and swaps it in only when every file passed, so a failed load leaves the earlier
 * languages in use. A lookup tries the shown language, then the first one loaded, and finally
 * returns the key itself.
 */
#include "engine/core/text_catalogue.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <set>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/read_file.h"

namespace engine {
namespace {

struct Language {
  std::string code, name;
  std::map<std::string, std::string> lines;
};

struct State {
  std::vector<Language> languages;
  std::vector<std::string> codes;
  // Index into languages; load sets it back to 0, so it never outlasts the list it points into.
  size_t shown = 0;
  std::set<std::pair<std::string, std::string>> told;  // (code, key) fallbacks already logged
};

State& state() {
  static State s;
  return s;
}

// The pointer leads into the shared list, so it holds only until the next successful load.
const Language* find(const std::string& code) {
  for (const Language& l : state().languages)
    if (l.code == code) return &l;
  return nullptr;
}

// "de_AT.UTF-8", "de-AT", "DE" -> "de"
std::string baseCode(const std::string& tag) {
  std::string code;
  for (char c : tag) {
    if (!std::isalpha(static_cast<unsigned char>(c))) break;
    code += char(std::tolower(static_cast<unsigned char>(c)));
  }
  return code;
}

}  // namespace

bool TextCatalogue::load(const std::string& folder, const std::vector<std::string>& codes, std::string& error) {
  std::vector<Language> loaded;
  for (const std::string& code : codes) {
    const std::string path = folder + "/" + code + ".json";
    FileRead file = readFile(path, size_t(1) << 20);
    if (!file.ok()) {
      error = file.line(path);
      return false;
    }
    // With exceptions off, broken JSON yields a discarded value that is no object, so the check
    // below reports it too.
    nlohmann::json j = nlohmann::json::parse(file.text, nullptr, false);
    if (!j.is_object() || !j.contains("name") || !j["name"].is_string() || !j.contains("texts") ||
        !j["texts"].is_object()) {
      error = path + ": wants {\"name\": \"...\", \"texts\": {\"key\": \"line\", ...}}";
      return false;
    }
    Language l{code, j["name"].get<std::string>(), {}};
    for (auto& [key, line] : j["texts"].items()) {
      if (!line.is_string()) {
        error = path + ": \"" + key + "\" is not a line of text";
        return false;
      }
      // An empty line is left out, so lookup treats the key as lacking and falls back.
      if (!line.get<std::string>().empty()) l.lines[key] = line.get<std::string>();
    }
    loaded.push_back(std::move(l));
  }
  State& s = state();
  s.languages = std::move(loaded);
  s.codes = codes;
  s.shown = 0;
  s.told.clear();
  return true;
}

const std::vector<std::string>& TextCatalogue::codes() { return state().codes; }

std::string TextCatalogue::nameOf(const std::string& code) {
  const Language* l = find(code);
  return l ? l->name : code;
}

std::string TextCatalogue::match(const std::vector<std::string>& preferred) {
  // The caller's order decides: with "en" and "de" loaded, "fr-CA" then "de_AT" gives "de".
  for (const std::string& tag : preferred)
    if (find(baseCode(tag))) return baseCode(tag);
  return state().codes.empty() ? std::string() : state().codes.front();
}

void TextCatalogue::setLanguage(const std::string& code) {
  State& s = state();
  s.shown = 0;
  for (size_t i = 0; i < s.languages.size(); ++i)
    if (s.languages[i].code == code) s.shown = i;
}

const std::string& TextCatalogue::language() {
  static const std::string none;
  State& s = state();
  return s.languages.empty() ? none : s.languages[s.shown].code;
}

std::string TextCatalogue::lookup(const std::string& key) {
  State& s = state();
  if (s.languages.empty()) return key;
  const Language& shown = s.languages[s.shown];
  if (auto it = shown.lines.find(key); it != shown.lines.end()) return it->second;
  const Language& source = s.languages.front();
  auto it = source.lines.find(key);
  if (it == source.lines.end()) return key;
  // The insert succeeds only for a new pair, which keeps a line looked up every frame from
  // flooding the log.
  if (s.told.emplace(shown.code, key).second)
    Log::debug("no " + shown.name + " for \"" + key + "\": shown in " + source.name);
  return it->second;
}

std::string TextCatalogue::fill(const std::string& key, const std::string& value) {
  std::string line = lookup(key);
  // Only the first "{}" is replaced; a line without one comes back unchanged and the value is
  // dropped.
  if (size_t at = line.find("{}"); at != std::string::npos) line.replace(at, 2, value);
  return line;
}

const std::map<std::string, std::string>& TextCatalogue::lines(const std::string& code) {
  // A static empty map gives the returned reference something lasting to refer to.
  static const std::map<std::string, std::string> none;
  const Language* l = find(code);
  return l ? l->lines : none;
}

}  // namespace engine
