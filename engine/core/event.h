#pragma once
#include <functional>
#include <vector>

namespace engine {

/// A list of callbacks, raised in subscription order with the event's arguments.
template <class... Args>
class EventOf {
 public:
  using Callback = std::function<void(Args...)>;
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
  /// Calls every subscriber (those of the moment it was raised); with none it does nothing.
  void raise(Args... args) const {
    auto copy = subs_;
    for (auto& s : copy) s.fn(args...);
  }
  bool empty() const { return subs_.empty(); }

 private:
  struct Sub {
    int id;
    Callback fn;
  };
  std::vector<Sub> subs_;
  int lastId_ = 0;
};

/// An event without arguments.
using Event = EventOf<>;

}  // namespace engine
