#pragma once
#include <map>
#include <string>
#include <vector>

namespace engine {

/// The words a game shows, in the languages it has. Every language is a file
/// "<code>.json" in one folder: {"name": "Deutsch", "texts": {"Music": "Musik", ...}}. The
/// keys are the words of the source language (the first of `load`'s codes), so a scene file
/// reads as it shows; a line without a key (a number, a score) is shown as it is.
class TextCatalogue {
 public:
  /// Reads the languages `codes` from `folder`; the first is the source language, whose
  /// file lists every key. False, with a line in `error`, if a file is missing or broken.
  static bool load(const std::string& folder, const std::vector<std::string>& codes, std::string& error);
  /// The codes loaded, the source language first.
  static const std::vector<std::string>& codes();
  /// A language's own name for itself ("Deutsch"); the code when it is not loaded.
  static std::string nameOf(const std::string& code);

  /// The first of `preferred` (language tags such as "de_AT.UTF-8", "fr-CA", "es") that
  /// is loaded; the source language when none is.
  static std::string match(const std::vector<std::string>& preferred);
  /// Shows this language from now on; an unknown code shows the source language.
  static void setLanguage(const std::string& code);
  /// The code shown now (empty before anything is loaded).
  static const std::string& language();

  /// The line for `key` in the language shown. A key the language lacks falls back to the
  /// source language, said once in the debug log; a line that is no key comes back as it is.
  static std::string lookup(const std::string& key);
  /// lookup(key) with its "{}" replaced by `value`.
  static std::string fill(const std::string& key, const std::string& value);
  /// The lines of one language, key to line (empty when it is not loaded).
  static const std::map<std::string, std::string>& lines(const std::string& code);
};

}  // namespace engine
