#pragma once
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

namespace detail {
/// What a subscription sees of its event's list: enough to leave it.
class SubscriberList {
 public:
  virtual ~SubscriberList() = default;
  virtual void remove(int id) = 0;
};
}  // namespace detail

/// One callback's place on an event, held by the subscriber: it unsubscribes when it goes
/// (or on reset), so a callback never runs after its owner is gone. It may outlive its
/// event. Move-only; an empty one (default or moved from) holds nothing.
class Subscription {
 public:
  Subscription() = default;
  // A weak_ptr moved from is empty, so the one moved from holds nothing.
  Subscription(Subscription&& other) noexcept : list_(std::move(other.list_)), id_(other.id_) {}
  Subscription& operator=(Subscription&& other) noexcept {
    if (this != &other) {
      reset();
      list_ = std::move(other.list_);
      id_ = other.id_;
    }
    return *this;
  }
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  ~Subscription() { reset(); }

  /// Unsubscribes now: from here on the callback does not run, not even later in a raise
  /// under way. Does nothing when empty or when the event has gone.
  void reset() {
    if (auto list = list_.lock()) list->remove(id_);
    list_.reset();
  }
  /// Whether it still holds a place on a living event.
  bool active() const { return !list_.expired(); }

 private:
  template <class... Args>
  friend class EventOf;
  Subscription(std::weak_ptr<detail::SubscriberList> list, int id) : list_(std::move(list)), id_(id) {}

  std::weak_ptr<detail::SubscriberList> list_;
  int id_ = 0;
};

/// A list of callbacks, raised in subscription order with the event's arguments. Not
/// copyable: its subscriptions point at this one event.
template <class... Args>
class EventOf {
 public:
  using Callback = std::function<void(Args...)>;

  EventOf() = default;
  EventOf(const EventOf&) = delete;
  EventOf& operator=(const EventOf&) = delete;

  /// Appends a callback; it stays subscribed while the returned subscription is held.
  [[nodiscard]] Subscription subscribe(Callback fn) {
    list_->subs.push_back(std::make_shared<Sub>(Sub{++lastId_, std::move(fn), true}));
    return Subscription(list_, lastId_);
  }
  /// Calls the subscribers of the moment it was raised, each unless it unsubscribed in the
  /// meantime; with none it does nothing. A callback may destroy the event.
  void raise(Args... args) const {
    std::shared_ptr<List> keep = list_;
    auto due = keep->subs;
    for (auto& s : due)
      if (s->live) s->fn(args...);
  }
  /// True while nobody is subscribed.
  bool empty() const { return list_->subs.empty(); }

 private:
  struct Sub {
    int id;
    Callback fn;
    bool live;
  };
  struct List final : detail::SubscriberList {
    std::vector<std::shared_ptr<Sub>> subs;
    void remove(int id) override {
      for (auto it = subs.begin(); it != subs.end(); ++it)
        if ((*it)->id == id) {
          (*it)->live = false;
          subs.erase(it);
          return;
        }
    }
  };
  std::shared_ptr<List> list_ = std::make_shared<List>();
  int lastId_ = 0;
};

/// An event without arguments.
using Event = EventOf<>;

}  // namespace engine
