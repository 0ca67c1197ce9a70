#pragma once
#include <string>

namespace test {

/// A throwaway game folder with the room layout (ROOM/art, ROOM/sounds), for tests that
/// bring their own scene files and fake assets. Removed with the object.
class TempGame {
 public:
  TempGame();
  ~TempGame();
  TempGame(const TempGame&) = delete;
  TempGame& operator=(const TempGame&) = delete;

  const std::string& dir() const { return dir_; }
  /// Writes ROOM/art/NAME.svg for the reference "ROOM/NAME", with a viewBox of w × h.
  void art(const std::string& ref, float w, float h) const;
  /// Writes ROOM/sounds/NAME.wav for the reference "ROOM/NAME" (a short silent clip).
  void sound(const std::string& ref) const;
  /// Writes STEM.scene.json and lists it in the scene catalogue under its "scene" name
  /// (when the text has one); returns the file's path.
  std::string scene(const std::string& stem, const std::string& json) const;

 private:
  std::string dir_;
};

}  // namespace test
