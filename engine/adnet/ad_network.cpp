/*
 * Keeps a private clock that moves only in pump, and turns loads, initialisation and reward
 * countdowns into events on one queue. Loads and initialisation set timers; pump moves the due
 * ones to the queue behind events already posted, then runs the batch. The single front slot also
 * drives the global time scale, so every path that empties it must call resumeTime. The queue has
 * a mutex, but the timers, banners and front ad have none.
 */
#include "engine/adnet/ad_network.h"

#include <algorithm>
#include <limits>

#include "engine/core/log.h"
#include "engine/core/time.h"

namespace engine::adnet {
namespace {
// Weak, so this global never keeps a network alive after its owner lets go.
std::weak_ptr<AdNetwork> gCurrent;
constexpr float kRewardSeconds = 5.0f;
}  // namespace

const char* kindName(AdKind kind) {
  switch (kind) {
    case AdKind::Banner: return "banner";
    case AdKind::Interstitial: return "interstitial";
    case AdKind::Rewarded: return "rewarded";
  }
  return "?";
}

AdNetwork::AdNetwork(AdSettings settings) : screen_(*this) { configure(settings); }

// The time scale is global and outlives the network, so a freeze still in force is undone here.
AdNetwork::~AdNetwork() { resumeTime(); }

std::weak_ptr<AdNetwork> AdNetwork::current() { return gCurrent; }
void AdNetwork::setCurrent(const std::shared_ptr<AdNetwork>& network) { gCurrent = network; }

void AdNetwork::configure(const AdSettings& settings) {
  settings_ = settings;
  random_.seed(settings.seed);
}

// Chances at or beyond 0 and 1 return without drawing, so they leave the seeded sequence where it
// was.
bool AdNetwork::roll(double chance) {
  if (chance <= 0) return false;
  if (chance >= 1) return true;
  return std::uniform_real_distribution<double>(0, 1)(random_) < chance;
}

void AdNetwork::after(double seconds, std::function<void()> event) {
  timers_.push_back({clock_ + seconds, std::move(event)});
}

void AdNetwork::post(std::function<void()> event) {
  std::lock_guard<std::mutex> lock(queueMutex_);
  queue_.push_back(std::move(event));
}

void AdNetwork::initialize(std::function<void()> done) {
  Log::info("ad network: initialising");
  after(settings_.latency, [this, done = std::move(done)] {
    initialized_ = true;
    if (done) done();
  });
}

void AdNetwork::load(AdKind kind, const std::string& unit, const AdRequest& request,
                     std::function<void(const std::string&)> done) {
  requests_.push_back({kind, unit, request});
  Log::info(std::string("ad request: ") + kindName(kind) + " unit=" + unit + " " + request.describe());
  // The outcome is drawn now, so a seed gives the same fills whatever the frame rate.
  bool filled = roll(settings_.fill);
  // Reachability is sampled at the request, but initialized_ is read when the timer fires. A load
  // made just after initialize with the same latency therefore passes: both fall due together and
  // the earlier timer runs first.
  bool online = !reachable_ || reachable_();
  after(settings_.latency, [this, filled, online, done = std::move(done)] {
    if (!online) done("no internet connection");
    else if (!initialized_) done("the ad network is not initialised");
    else done(filled ? "" : "No fill");
  });
}

std::string AdNetwork::present(FrontAd ad) {
  // Tested before the roll, so a refusal for a busy screen uses up no random draw.
  if (front_) return "another ad is already on screen";
  if (roll(settings_.failShow)) return "the ad could not be shown";
  if (ad.kind == AdKind::Rewarded) ad.countdown = kRewardSeconds;
  front_ = std::move(ad);
  if (pauseWhileAdInFront_ && !pausedTime_) {
    savedTimeScale_ = Time::timeScale();
    pausedTime_ = true;
    Time::setTimeScale(0);
  }
  return {};
}

void AdNetwork::resumeTime() {
  if (!pausedTime_) return;
  pausedTime_ = false;
  // Only our own freeze is undone: a scale the game set meanwhile is the game's.
  if (Time::timeScale() == 0) Time::setTimeScale(savedTimeScale_);
}

void AdNetwork::sceneOpening() {
  // Overwrites the old scene's scale, so closing an ad that is still in front restores 1.
  savedTimeScale_ = 1;
  Time::setTimeScale(pausedTime_ ? 0 : 1);
}

void AdNetwork::closeFront() {
  if (!front_) return;
  FrontAd ad = std::move(*front_);
  // The slot is emptied before the closed event is queued, so that event can present another ad.
  front_.reset();
  resumeTime();
  if (ad.closed) post(ad.closed);
}

void AdNetwork::dismiss(const void* owner) {
  if (!front_ || front_->owner != owner) return;
  front_.reset();
  resumeTime();
}

void AdNetwork::addBanner(const std::shared_ptr<BannerSlot>& slot) { banners_.push_back(slot); }

std::vector<std::shared_ptr<BannerSlot>> AdNetwork::banners() const {
  std::vector<std::shared_ptr<BannerSlot>> out;
  for (auto& w : banners_)
    if (auto s = w.lock()) out.push_back(std::move(s));
  return out;
}

double AdNetwork::nextDue() const {
  {
    std::lock_guard<std::mutex> lock(queueMutex_);
    if (!queue_.empty()) return 0;
  }
  if (front_ && front_->kind == AdKind::Rewarded && !front_->earned) return 0;
  double due = std::numeric_limits<double>::infinity();
  for (const Timer& t : timers_) due = std::min(due, std::max(0.0, t.due - clock_));
  return due;
}

void AdNetwork::pump(float realDt) {
  clock_ += realDt;
  banners_.erase(std::remove_if(banners_.begin(), banners_.end(), [](auto& w) { return w.expired(); }), banners_.end());
  if (front_ && front_->kind == AdKind::Rewarded && !front_->earned) {
    front_->shownFor += realDt;
    if (front_->shownFor >= front_->countdown) {
      front_->earned = true;
      if (front_->earnedReward) post(front_->earnedReward);
    }
  } else if (front_) {
    front_->shownFor += realDt;
  }
  // Due timers in the order they were set; an event may set new ones for later frames.
  std::vector<Timer> due;
  // Waiting timers stay in front and due ones go to the tail. At clock 2.0, timers due at 3.0, 1.5
  // and 1.0 leave 3.0 waiting, and the sort below queues 1.0 before 1.5.
  auto split = std::stable_partition(timers_.begin(), timers_.end(), [&](const Timer& t) { return t.due > clock_; });
  std::move(split, timers_.end(), std::back_inserter(due));
  timers_.erase(split, timers_.end());
  std::stable_sort(due.begin(), due.end(), [](const Timer& a, const Timer& b) { return a.due < b.due; });
  for (auto& t : due) post(std::move(t.event));

  std::deque<std::function<void()>> run;
  {
    std::lock_guard<std::mutex> lock(queueMutex_);
    // Swapping lets events run without the lock, which post takes again. Anything they post waits
    // for the next pump.
    run.swap(queue_);
  }
  for (auto& e : run) e();
}

}  // namespace engine::adnet
