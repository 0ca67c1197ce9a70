/*
 * Registers one callback with the scene loader for each built-in component key. A callback passes
 * its permitted key names to checkKeys, adds the component to the object, then fills the fields
 * from the JSON, with fallbacks for absent keys. A refused value leaves as a SceneError thrown by
 * bindFail, after the component has been added. Box colliders and buttons may take their size from
 * a sprite or UI image, so the outcome depends on what the object already holds when the callback
 * runs. The number, vector and colour readers at the top also serve the script field binders.
 */
#include "engine/scene/builtin_components.h"

#include <cmath>
#include <limits>

#include "engine/core/config.h"
#include "engine/scene/field_binders.h"
#include "engine/scene/json_keys.h"
#include "engine/scene/scene_loader.h"

namespace engine {
using nlohmann::json;

float readFloat(const json& j) {
  if (!j.is_number()) bindFail("expected a number");
  double d = j.get<double>();
  // The test is written as a negated "fits", so that NaN, for which each comparison is false, is
  // refused too. A double such as 1e39 is finite but above the float limit of about 3.4e38, so it
  // stops here instead of turning into infinity.
  if (!(std::fabs(d) <= std::numeric_limits<float>::max())) bindFail("number out of range");
  return float(d);
}

// minCount sets only the lower bound; three entries are accepted whatever it is. Callers that need
// two take .xy() and so drop a z that was given, while a missing z reads as 0.
Vec3 readVec(const json& j, int minCount) {
  if (!j.is_array() || int(j.size()) < minCount || j.size() > 3) bindFail("expected [x, y] or [x, y, z]");
  // Checked ahead of readFloat so that the error speaks of a vector rather than of a lone number.
  for (auto& v : j)
    if (!v.is_number()) bindFail("expected numbers in [x, y]");
  return {readFloat(j[0]), readFloat(j[1]), j.size() > 2 ? readFloat(j[2]) : 0.0f};
}

Color readColor(const json& j) {
  Color c;
  // A string that parseColor refuses is not an array either, so it drops through to the error at
  // the end, which lists the accepted forms.
  if (j.is_string() && parseColor(j.get<std::string>().c_str(), c)) return c;
  if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
    // Alpha starts at 1 and is overwritten only by a fourth entry: [1, 0, 0] gives opaque red.
    float ch[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < j.size(); ++i) {
      if (!j[i].is_number()) bindFail("expected numbers in a colour");
      ch[i] = readFloat(j[i]);
    }
    return {ch[0], ch[1], ch[2], ch[3]};
  }
  bindFail("expected a colour \"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a]");
}

namespace {
using jsonkey::flag;
using jsonkey::num;
using jsonkey::str;
using jsonkey::vec2;

// An empty name means no picture and skips the lookup. Any other name must be found now, so a
// misspelt one fails while the scene is read.
std::string art(const json& j, const char* key) {
  std::string a = str(j, key);
  if (!a.empty() && !Assets::find(Assets::Kind::Art, a)) bindFail(Assets::whyMissing(Assets::Kind::Art, a));
  return a;
}

// A clip reference "room/name" or an inline clip.
std::shared_ptr<const AnimClip> clipOf(const json& v, const std::string& what) {
  try {
    if (v.is_string()) return AnimClip::load(v.get<std::string>());
    if (v.is_object()) return std::make_shared<const AnimClip>(AnimClip::parse(v));
    // This throws inside the try, so the handler below catches it as well and puts `what` in
    // front, as it does for errors from loading or parsing.
    bindFail("expected a clip reference or an inline clip");
  } catch (const SceneError& e) {
    bindFail(what + ": " + e.what());
  }
}

// Reads the keys that both collider shapes share. Friction and bounciness fall back on the
// component's current values, which keeps their defaults in the Collider class alone.
void colliderCommon(const json& j, Collider& c) {
  c.enabled = flag(j, "enabled", true);
  c.sensor = flag(j, "trigger", false);
  c.friction = num(j, "friction", c.friction);
  c.bounciness = num(j, "bounciness", c.bounciness);
  if (j.contains("conveyor")) {
    // A belt that a script switches on later keeps its speed in the scene.
    c.conveyor = flag(j, "conveyorOn", true);
    c.conveyorSpeed = num(j, "conveyor", 0);
  } else if (j.contains("conveyorOn")) {
    bindFail("\"conveyorOn\" goes with \"conveyor\"");
  }
}
}  // namespace

void registerBuiltinComponents() {
  // "sprite" is the first key registered below, so its presence stands for the whole set and a
  // repeated call adds nothing.
  if (SceneLoader::hasComponent("sprite")) return;
  SceneLoader::addComponent("sprite", [](const json& j, GameObject& o) {
    checkKeys(j, {"art", "size", "tint", "flipY", "layer", "order", "visible", "backdrop"});
    Sprite& s = o.addSprite();
    s.art = art(j, "art");
    // The art has to be read before this line, because an absent "size" falls back on the
    // picture's own size, or on 1 by 1 when there is no picture.
    s.size = j.contains("size") ? readVec(j["size"], 2).xy() : (s.art.empty() ? Vec2{1, 1} : Assets::artSize(s.art));
    if (j.contains("tint")) s.tint = readColor(j["tint"]);
    s.flipY = flag(j, "flipY", false);
    s.visible = flag(j, "visible", true);
    s.backdrop = flag(j, "backdrop", false);
    std::string layer = str(j, "layer");
    // parseSortingLayer writes straight into the sprite. Without a "layer" key the sprite keeps
    // the layer it was created with.
    if (!layer.empty() && !parseSortingLayer(layer, s.layer)) bindFail("unknown sorting layer \"" + layer + "\"");
    s.order = jsonkey::whole(j, "order", 0);
  });
  SceneLoader::addComponent("boxCollider", [](const json& j, GameObject& o) {
    checkKeys(j, {"size", "offset", "enabled", "trigger", "friction", "bounciness", "conveyor", "conveyorOn"});
    BoxCollider& c = o.addBoxCollider();
    if (j.contains("size")) c.size = readVec(j["size"], 2).xy();
    else if (o.sprite()) c.size = o.sprite()->size;
    if (j.contains("offset")) c.offset = readVec(j["offset"], 2).xy();
    colliderCommon(j, c);
  });
  SceneLoader::addComponent("polygonCollider", [](const json& j, GameObject& o) {
    checkKeys(j, {"points", "enabled", "trigger", "friction", "bounciness", "conveyor", "conveyorOn"});
    PolygonCollider& c = o.addPolygonCollider();
    if (!j.contains("points") || !j["points"].is_array() || j["points"].size() < 3 || j["points"].size() > 8)
      bindFail("\"points\" needs 3 to 8 [x, y] points");
    for (auto& p : j["points"]) c.points.push_back(readVec(p, 2).xy());
    colliderCommon(j, c);
  });
  SceneLoader::addComponent("uiImage", [](const json& j, GameObject& o) {
    checkKeys(j, {"art", "size", "color", "fill", "catchesInput"});
    UIImage& im = o.addUIImage();
    im.art = art(j, "art");
    im.size = j.contains("size") ? readVec(j["size"], 2).xy() : (im.art.empty() ? Vec2{1, 1} : Assets::artSize(im.art));
    if (j.contains("color")) im.color = readColor(j["color"]);
    im.fill = num(j, "fill", 1);
    im.catchesInput = flag(j, "catchesInput", false);
  });
  SceneLoader::addComponent("uiText", [](const json& j, GameObject& o) {
    checkKeys(j, {"text", "height", "color"});
    UIText& t = o.addUIText();
    t.text = str(j, "text");
    t.height = num(j, "height", t.height);
    if (j.contains("color")) t.color = readColor(j["color"]);
  });
  SceneLoader::addComponent("button", [](const json& j, GameObject& o) {
    checkKeys(j, {"size", "interactable"});
    UIButton& b = o.addButton();
    // The first source present wins: the key, then the UI image, then the sprite. An object with a
    // 3 by 1 image and a 1 by 1 sprite gets a 3 by 1 button.
    if (j.contains("size")) b.size = readVec(j["size"], 2).xy();
    else if (o.uiImage()) b.size = o.uiImage()->size;
    else if (o.sprite()) b.size = o.sprite()->size;
    b.interactable = flag(j, "interactable", true);
  });
  SceneLoader::addComponent("body", [](const json& j, GameObject& o) {
    checkKeys(j, {"freezeX", "freezeY", "freezeRotation", "freezeAll", "gravityScale", "velocity"});
    Body& b = o.addBody();
    b.freezeX = flag(j, "freezeX", false);
    b.freezeY = flag(j, "freezeY", false);
    b.freezeRotation = flag(j, "freezeRotation", false);
    // Comes after the three single flags, since their assignments, false when the key is absent,
    // would otherwise overwrite what this call sets in them.
    if (flag(j, "freezeAll", false)) b.freezeAll(true);
    b.gravityScale = num(j, "gravityScale", 1);
    if (j.contains("velocity")) b.setVelocity(vec2(j, "velocity"));
  });
  SceneLoader::addComponent("animator", [](const json& j, GameObject& o) {
    checkKeys(j, {"clip", "states", "default", "enabled", "speed"});
    Animator& a = o.addAnimator();
    a.enabled = flag(j, "enabled", true);
    a.speed = num(j, "speed", 1);
    if (a.speed < 0) bindFail("\"speed\" is negative");
    // The two sides are equal when both keys are present or both are absent, so this demands
    // exactly one of them.
    if (j.contains("clip") == j.contains("states")) bindFail("needs either \"clip\" or \"states\"");
    if (j.contains("clip")) {
      if (j.contains("default")) bindFail("\"default\" goes with \"states\"");
      const json& c = j["clip"];
      // The state is named after the part behind the last slash: "hub/walk" gives "walk". With no
      // slash, rfind returns npos, adding 1 wraps to 0, and the whole string is the name. An
      // inline clip has no name to use and becomes "default".
      std::string name = c.is_string() ? c.get<std::string>().substr(c.get<std::string>().rfind('/') + 1) : "default";
      a.addState(name, clipOf(c, "\"clip\""));
      return;
    }
    const json& states = j["states"];
    if (!states.is_object() || states.empty()) bindFail("\"states\" needs a JSON object of named clips");
    std::string first = str(j, "default");
    if (first.empty() && states.size() > 1) bindFail("\"default\" must name the state that plays first");
    if (!first.empty() && !states.contains(first)) bindFail("\"default\": no state \"" + first + "\"");
    // Reached with an empty name only when there is a single state, so begin() is that state.
    if (first.empty()) first = states.begin().key();
    // The default state is added ahead of the others, whatever its place in the JSON. With "idle",
    // "run" and "walk" and the default "walk", the order of adding is walk, idle, run.
    a.addState(first, clipOf(states[first], "state \"" + first + "\""));
    for (auto it = states.begin(); it != states.end(); ++it)
      if (it.key() != first) a.addState(it.key(), clipOf(it.value(), "state \"" + it.key() + "\""));
  });
  SceneLoader::addComponent("particles", [](const json& j, GameObject& o) {
    checkKeys(j, {"effect", "playOnStart", "seed", "layer", "order"});
    ParticleEmitter& pe = o.addParticles();
    if (!j.contains("effect")) bindFail("needs an \"effect\"");
    const json& e = j["effect"];
    try {
      if (e.is_string()) pe.setEffect(ParticleEffect::load(e.get<std::string>()));
      else if (e.is_object()) pe.setEffect(std::make_shared<const ParticleEffect>(ParticleEffect::parse(e)));
      else bindFail("expected an effect reference or an inline effect");
    } catch (const SceneError& err) {
      // Prefixes the key, so that an error from deep inside an effect still tells which entry of
      // the component it came from.
      bindFail(std::string("\"effect\": ") + err.what());
    }
    pe.playOnStart = flag(j, "playOnStart", false);
    if (j.contains("seed")) {
      // The JSON parser stores whole numbers without a minus sign as unsigned, so -1 and 1.5 both
      // fail this test.
      if (!j["seed"].is_number_unsigned()) bindFail("\"seed\" needs a whole number from 0");
      pe.setSeed(uint32_t(j["seed"].get<uint64_t>()));
    }
    std::string layer = str(j, "layer");
    if (!layer.empty() && !parseSortingLayer(layer, pe.layer)) bindFail("unknown sorting layer \"" + layer + "\"");
    pe.order = jsonkey::whole(j, "order", pe.order);
  });
  SceneLoader::addComponent("audio", [](const json& j, GameObject& o) {
    checkKeys(j, {"clip", "loop", "volume", "playOnStart", "bus"});
    AudioSource& a = o.addAudio();
    a.clip.path = str(j, "clip");
    // A source without a clip is allowed; only a name that was given has to exist.
    if (!a.clip.empty() && !Assets::find(Assets::Kind::Sound, a.clip.path))
      bindFail(Assets::whyMissing(Assets::Kind::Sound, a.clip.path));
    a.loop = flag(j, "loop", false);
    float volume = num(j, "volume", 1);
    if (volume < 0 || volume > 1) bindFail("\"volume\" runs from 0 to 1");
    a.setVolume(volume);
    a.playOnStart = flag(j, "playOnStart", false);
    std::string bus = str(j, "bus");
    // "effects" and an absent key both leave the bus as the component has it; other names are
    // refused.
    if (bus == "music") a.bus = Bus::Music;
    else if (!bus.empty() && bus != "effects") bindFail("\"bus\" is \"music\" or \"effects\"");
  });
}

}  // namespace engine
