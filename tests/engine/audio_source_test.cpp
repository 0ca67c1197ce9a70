/*
 * Plays sounds through audio sources and reads back what the harness mixer was asked to do. The
 * mixer keeps the sounds started in "heard" and the voices cut in "stopped", while a source's
 * current voice is found by its source id. In the fixture "music" starts with the scene, so it is
 * already the first entry in "heard" when a test body begins. The later tests load scenes of their
 * own for buses and for bad keys.
 */
#include <gtest/gtest.h>

#include "engine/script_api.h"
#include "tests/harness/harness.h"

namespace {
using engine::AudioSource;

const char* kScene = R"({ "scene": "sound", "objects": [
  { "name": "music", "audio": { "clip": "common/sparkle", "loop": true, "volume": 0.5, "playOnStart": true } },
  { "name": "hum", "audio": { "clip": "common/sparkle" } },
  { "name": "hidden", "active": false, "audio": { "clip": "common/sparkle", "playOnStart": true } } ] })";

class Sound : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(h.loadText(kScene)) << h.error(); }
  AudioSource& src(const char* name) { return *h.get(name).audio(); }
  test::Harness h;
};

TEST_F(Sound, PlayOnAwakeSourcesStartWithTheirScene) {
  ASSERT_EQ(h.mixer().heard.size(), 1u) << "only the active playOnStart source";
  auto& first = h.mixer().heard[0];
  EXPECT_EQ(first.clip, "common/sparkle");
  EXPECT_EQ(first.source, src("music").sourceId());
  EXPECT_TRUE(first.loop);
  EXPECT_FLOAT_EQ(first.volume, 0.5f);
  // Ids must differ from source to source, even for one on a hidden object, because the mixer
  // finds voices by them.
  EXPECT_NE(src("music").sourceId(), src("hum").sourceId());
  EXPECT_NE(src("hum").sourceId(), src("hidden").sourceId());
}

TEST_F(Sound, AVoiceThatDoesNotLoopEndsWithItsClip) {
  src("hum").play();
  // 0.3 s is inside the 0.6 s clip, and the next run brings the total to 0.8 s, past its end.
  h.run(0.3f);
  EXPECT_TRUE(src("hum").isPlaying());
  h.run(0.5f);  // the clip is 0.6 s long
  EXPECT_FALSE(src("hum").isPlaying());
  EXPECT_TRUE(src("music").isPlaying()) << "a loop goes on";
  src("music").stop();
  EXPECT_FALSE(src("music").isPlaying());
  // Only the explicit stop is recorded. The voice of "hum" ran out by itself and adds no entry.
  ASSERT_EQ(h.mixer().stopped.size(), 1u);
  EXPECT_EQ(h.mixer().stopped[0].source, src("music").sourceId());
}

TEST_F(Sound, OneShotsOverlapAndNeverCutTheVoice) {
  h.step();
  // Neither call replaces the looping voice. The first asks for a scale of 0.5, while the second
  // gives none and so plays at the source's own volume.
  src("music").playOneShot({"common/sparkle"}, 0.5f);
  src("music").playOneShot({"common/sparkle"});
  h.step();
  EXPECT_TRUE(src("music").isPlaying());
  auto& heard = h.mixer().heard;
  // The entries are the voice started with the scene, then the two one-shots in call order.
  ASSERT_EQ(heard.size(), 3u);
  // A one-shot is recorded with -1 in place of a source id, which keeps it apart from the source's
  // voice.
  EXPECT_EQ(heard[1].source, -1);
  EXPECT_FLOAT_EQ(heard[1].volume, 0.25f) << "source volume 0.5 times the scale";
  EXPECT_FLOAT_EQ(heard[2].volume, 0.5f);
  EXPECT_TRUE(h.mixer().stopped.empty());
}

TEST_F(Sound, VolumeReachesAPlayingVoice) {
  src("music").setVolume(0.2f);
  // The new volume reaches the running voice at once, with no step in between.
  EXPECT_FLOAT_EQ(h.mixer().voiceVolume(src("music").sourceId()), 0.2f);
  src("music").setVolume(3);
  // A volume above the range is brought down to 1, not refused.
  EXPECT_FLOAT_EQ(src("music").volume(), 1.0f);
}

TEST_F(Sound, LeavingTheSceneStopsItsVoicesButNotKeptOnes) {
  // Looping keeps this voice from running out by itself, so only the scene change can end it.
  src("hum").loop = true;
  src("hum").play();
  h.get("music").keepAcrossLoads();
  // The ids are read now because "hum" goes away with its scene and could not be asked afterwards.
  int music = src("music").sourceId(), hum = src("hum").sourceId();
  ASSERT_TRUE(h.loadText(R"({ "scene": "next", "objects": [] })")) << h.error();
  EXPECT_TRUE(h.mixer().voicePlaying(music));
  EXPECT_FALSE(h.mixer().voicePlaying(hum));
  // The two starts are "music" with the scene and "hum" by the call above; a third would be the
  // kept source starting over.
  EXPECT_EQ(h.mixer().countOf("common/sparkle"), 2) << "the kept music did not start again";
}

// A source's bus goes with its voice and its one-shots; a bus switched off is still
// asked to play, unheard, so that switching it on again needs nothing restarted.
TEST(SoundScene, EachSoundPlaysOnItsSourcesBus) {
  test::Harness h;
  ASSERT_TRUE(h.loadText(R"({ "scene": "buses", "objects": [
    { "name": "tune", "audio": { "clip": "common/sparkle", "loop": true, "bus": "music", "playOnStart": true } },
    { "name": "ding", "audio": { "clip": "common/click", "bus": "effects" } } ] })"))
      << h.error();
  h.mixer().setBusOn(engine::Bus::Effects, false);
  h.get("tune").audio()->playOneShot({"common/sparkle"});
  h.get("ding").audio()->playOneShot({"common/click"});
  h.get("ding").audio()->play();
  const auto& heard = h.mixer().heard;
  // In order: the voice of "tune" from the scene start, its one-shot, then the one-shot and the
  // voice of "ding". The tables below follow this order.
  ASSERT_EQ(heard.size(), 4u);
  const engine::Bus want[] = {engine::Bus::Music, engine::Bus::Music, engine::Bus::Effects, engine::Bus::Effects};
  const bool audible[] = {true, true, false, false};
  // Sounds on the switched-off bus still have entries here and are only marked as not audible.
  for (size_t i = 0; i < heard.size(); ++i) {
    EXPECT_EQ(heard[i].bus, want[i]) << i;
    EXPECT_EQ(heard[i].audible, audible[i]) << i;
  }
}

TEST(SoundScene, AudioKeysAreChecked) {
  struct Case {
    const char* audio;
    const char* error;
  };
  const Case cases[] = {
      {R"({ "clip": "common/no-such-sound" })", "no sound file for \"common/no-such-sound\""},
      {R"({ "clip": "common/sparkle", "volume": 2 })", "\"volume\" runs from 0 to 1"},
      {R"({ "clip": "common/sparkle", "loops": true })", "unknown key \"loops\""},
      {R"({ "clip": "common/sparkle", "playOnStart": "yes" })", "\"playOnStart\" is not true or false"},
      {R"({ "clip": "common/sparkle", "bus": "loud" })", "\"bus\" is \"music\" or \"effects\""},
  };
  for (const Case& c : cases) {
    test::Harness h;
    std::string scene =
        std::string(R"({ "scene": "s", "objects": [ { "name": "speaker", "audio": )") + c.audio + "} ] }";
    EXPECT_FALSE(h.loadText(scene));
    EXPECT_NE(h.error().find(c.error), std::string::npos) << h.error();
    // The message must name the object too, not just the faulty key.
    EXPECT_NE(h.error().find("speaker"), std::string::npos) << h.error();
  }
}

}  // namespace
