/*
 * Forwards each call to the mixer now() picks: the recording one until a device is taken over, the
 * device after that. update() starts the opening on one frame and polls it on later ones, while
 * settle() forces the change at once. Both end in takeOver(), which copies the recorded state
 * across.
 */
#include "app/pending_mixer.h"

#include <map>

#include "engine/core/time.h"

void PendingMixer::playOneShot(const std::string& clip, float volume, engine::Bus bus) {
  now().playOneShot(clip, volume, bus);
}
void PendingMixer::playVoice(int source, const std::string& clip, bool loop, float volume, engine::Bus bus) {
  now().playVoice(source, clip, loop, volume, bus);
}
void PendingMixer::stopVoice(int source) { now().stopVoice(source); }
void PendingMixer::setVoiceVolume(int source, float volume) { now().setVoiceVolume(source, volume); }
bool PendingMixer::voicePlaying(int source) const { return now().voicePlaying(source); }
void PendingMixer::setMutedExcept(const std::vector<int>& sources, bool muted) { now().setMutedExcept(sources, muted); }
void PendingMixer::setBusOn(engine::Bus bus, bool on) { now().setBusOn(bus, on); }
bool PendingMixer::busOn(engine::Bus bus) const { return now().busOn(bus); }

// The engine calls this after each frame is drawn: the first one starts the opening.
void PendingMixer::update(float realDt) {
  now().update(realDt);
  if (settled_) return;
  if (!opening_) opening_.emplace();
  else if (opening_->ready()) takeOver();
}

void PendingMixer::settle() {
  if (settled_) return;
  if (!opening_) opening_.emplace();
  takeOver();
}

void PendingMixer::takeOver() {
  // take() may yield no device; settled_ is set regardless, so nothing is retried and now() stays
  // on waiting_.
  device_ = opening_->take();
  opening_.reset();
  settled_ = true;
  if (!device_) return;
  for (engine::Bus bus : {engine::Bus::Effects, engine::Bus::Music}) device_->setBusOn(bus, waiting_.busOn(bus));
  std::map<int, const headless::RecordingMixer::Heard*> voices;
  // Later entries overwrite earlier ones: a source that played A, then B, goes on with B.
  for (const auto& h : waiting_.heard)
    if (h.source >= 0) voices[h.source] = &h;
  for (auto [source, h] : voices)
    if (waiting_.voicePlaying(source))
      device_->playVoice(source, h->clip, h->loop, waiting_.voiceVolume(source), h->bus);
  // At real time 10.0 a shot from 9.8 still plays, one from 9.7 does not.
  for (const auto& h : waiting_.heard)
    if (h.source < 0 && h.time >= engine::Time::realTime() - kLateShots) device_->playOneShot(h.clip, h.volume, h.bus);
  device_->setMutedExcept(waiting_.unmuted, waiting_.muted);
  // The map's pointers lead into heard, so it is cleared last.
  waiting_.heard.clear();
}
