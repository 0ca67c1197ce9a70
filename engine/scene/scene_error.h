#pragma once
#include <stdexcept>
#include <string>

namespace engine {

/// A fault in a scene file; the loader catches it and reports one line.
class SceneError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace engine
