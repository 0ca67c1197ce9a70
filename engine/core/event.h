#pragma once
#include <functional>
#include <vector>

namespace engine {

/// A list of callbacks without arguments, raised in subscription order.
class Event {
 public:
  using Callback = std::function<void()>;
  /// Appends a callback; the returned id unsubscribes it.
  int subscribe(Callback fn) {
    subs_.push_back({++lastId_, std::move(fn)});
    return lastId_;
  }
  void unsubscribe(int id) {
    for (auto it = subs_.rbegin(); it != subs_.rend(); ++it)
      if (it->id == id) {
        subs_.erase(std::next(it).base());
        return;
      }
  }
  /// Calls every subscriber; with none it does nothing.
  void raise() const {
    auto copy = subs_;
    for (auto& s : copy) s.fn();
  }

 private:
  struct Sub {
    int id;
    Callback fn;
  };
  std::vector<Sub> subs_;
  int lastId_ = 0;
};

}  // namespace engine
