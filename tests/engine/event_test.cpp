// Events and the subscriptions that leave them when their holder goes.
#include "engine/core/event.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace {
using engine::Event;
using engine::EventOf;
using engine::Subscription;

TEST(Event, ASubscriptionHeldIsCalledInOrderAndOneDroppedOrResetIsNot) {
  EventOf<const std::string&> said;
  std::string heard;
  Subscription a = said.subscribe([&](const std::string& s) { heard += "a" + s; });
  std::optional<Subscription> b = said.subscribe([&](const std::string& s) { heard += "b" + s; });
  Subscription c = said.subscribe([&](const std::string& s) { heard += "c" + s; });
  said.raise("1");
  EXPECT_EQ(heard, "a1b1c1");
  b.reset();  // its holder goes
  c.reset();
  said.raise("2");
  EXPECT_EQ(heard, "a1b1c1a2");
  EXPECT_FALSE(c.active());
  a = Subscription();
  EXPECT_TRUE(said.empty());
}

TEST(Event, AMovedSubscriptionKeepsItsPlaceAndTheOneMovedFromLetsGoOfNothing) {
  Event e;
  int calls = 0;
  Subscription kept;
  {
    Subscription first = e.subscribe([&] { ++calls; });
    kept = std::move(first);
  }  // the moved-from one goes here
  e.raise();
  EXPECT_EQ(calls, 1);
  Subscription other = e.subscribe([&] { calls += 10; });
  kept = std::move(other);  // the place it held before is given up
  e.raise();
  EXPECT_EQ(calls, 11);
}

// A subscriber that goes while an event is being raised is not called after it went, even
// by that raise; one that joins waits for the next raise.
TEST(Event, DuringARaiseOneThatLeavesIsNotCalledAndOneThatJoinsWaits) {
  Event e;
  std::string heard;
  auto later = std::make_unique<Subscription>();
  Subscription joined;
  Subscription first = e.subscribe([&] {
    heard += "first ";
    later.reset();
    if (!joined.active()) joined = e.subscribe([&] { heard += "joined "; });
  });
  *later = e.subscribe([&] { heard += "later "; });
  e.raise();
  EXPECT_EQ(heard, "first ");
  e.raise();
  EXPECT_EQ(heard, "first first joined ");
}

TEST(Event, ASubscriptionMayOutliveItsEventAndAnEventMayGoInItsOwnRaise) {
  Subscription outlives;
  {
    Event e;
    outlives = e.subscribe([] {});
    EXPECT_TRUE(outlives.active());
  }
  EXPECT_FALSE(outlives.active());
  outlives.reset();  // nothing to leave

  auto owner = std::make_unique<Event>();
  int after = 0;
  Subscription ends = owner->subscribe([&] { owner.reset(); });
  Subscription next = owner->subscribe([&] { ++after; });
  owner->raise();
  EXPECT_EQ(owner, nullptr);
  EXPECT_EQ(after, 1) << "the raise under way goes on";
}

}  // namespace
