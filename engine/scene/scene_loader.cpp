/*
 * Turns scene JSON into a LoadedScene in two phases. Builder::build first makes the objects,
 * components and scripts, from the scene and then from its parts, and queues a PendingBind for
 * each script. When the last root stands, loadText binds the queued fields, so a reference may
 * name an object that comes later in the file. Faults found on the way start as SceneError or
 * ObjectError and end as the one line in Result::error. Component parsers and script classes must
 * be registered before a scene that uses them is loaded.
 */
#include "engine/scene/scene_loader.h"

#include <deque>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/core/read_file.h"
#include "engine/scene/field_binders.h"
#include "engine/scene/script_registry.h"

namespace engine {
using nlohmann::json;

namespace {
// In the order they were taught: a component may default from one parsed before it (a
// collider takes its sprite's size), whatever order the file lists them in.
std::vector<std::pair<std::string, SceneLoader::ComponentParser>>& parsers();
const SceneLoader::ComponentParser* parserOf(const std::string& key);

// Work put off until all roots exist. fields points into the parsed scene or part, which must
// outlive the bind loop, and is null when the script entry has no "fields".
struct PendingBind {
  Script* script;
  std::string objectPath, className;
  const json* fields;
};

class Builder : public BindContext {
 public:
  explicit Builder(std::vector<std::unique_ptr<GameObject>>& roots) : roots_(roots) {}
  // Splits off the root's name: "Room/Door/Knob" looks for a root "Room" and asks it for
  // "Door/Knob", while "Room" alone gives the root itself. When a root matches but lacks the
  // child, the search goes on to later roots of the same name.
  GameObject* resolve(const std::string& path) override {
    if (path.empty()) bindFail("empty object path");
    size_t slash = path.find('/');
    std::string head = path.substr(0, slash);
    for (auto& r : roots_)
      if (r->name() == head) {
        GameObject* o = slash == std::string::npos ? r.get() : r->findChild(path.substr(slash + 1));
        if (o) return o;
      }
    bindFail("no object \"" + path + "\" in the scene");
  }
  std::unique_ptr<GameObject> build(const json& j, const std::string& parentPath, int depth = 0);
  std::vector<PendingBind> binds;

 private:
  std::vector<std::unique_ptr<GameObject>>& roots_;
};

// A required reference is bound to something: null, in the field or among its entries,
// would be dereferenced by the script that requires it.
void requireNoNull(const FieldInfo& info, const json& v) {
  if (!info.required) return;
  if (v.is_null()) bindFail("null for a required field");
  if (v.is_array())
    for (size_t i = 0; i < v.size(); ++i)
      if (v[i].is_null()) bindFail("entry " + std::to_string(i) + " is null in a required list");
}

// The counts a script reaches its lists by position with.
void checkListSizes(const Script& s, const std::string& className, std::string& field) {
  // field is the caller's variable: setting it before the checks lets the caller's catch name the
  // list at fault. Sizes must match exactly, so a list stated as 3 is refused with 2 or 4 entries.
  for (auto& [name, want] : s.listSizes()) {
    field = name;
    const FieldInfo* info = nullptr;
    for (auto& f : s.fields())
      if (f.name == std::string_view(name)) info = &f;
    if (!info || !info->count) bindFail(className + " states a size for a field that is not a list");
    if (size_t got = info->count(); got != want)
      bindFail(className + " needs " + std::to_string(want) + " entries, the file has " + std::to_string(got));
  }
}

// Context is added as the error travels out: object, then file.
struct ObjectError {
  std::string path, message;
};

// Far deeper than any scene needs, far shallower than the stack the building takes.
constexpr int kMaxDepth = 64;

std::unique_ptr<GameObject> Builder::build(const json& j, const std::string& parentPath, int depth) {
  // Roots come in at depth 0, so depth 63 is the last one built and the 64th step down is refused.
  // The object's name is not read yet, so the error carries the parent's path.
  if (depth >= kMaxDepth)
    throw ObjectError{parentPath, "\"children\" nested deeper than " + std::to_string(kMaxDepth) + " levels"};
  if (!j.is_object()) throw ObjectError{parentPath, "an object entry is not a JSON object"};
  if (!j.contains("name") || !j["name"].is_string()) throw ObjectError{parentPath, "an object has no \"name\" string"};
  auto obj = std::make_unique<GameObject>(j["name"].get<std::string>());
  std::string path = parentPath.empty() ? obj->name() : parentPath + "/" + obj->name();
  std::string key;
  try {
    // The first pass checks every key and sets the plain properties. Component keys are only
    // checked for an object value, so an unknown key fails before any parser runs on this object.
    // key follows along for the catch below to name.
    for (auto it = j.begin(); it != j.end(); ++it) {
      key = it.key();
      const json& v = it.value();
      if (key == "name") continue;
      if (key == "tag") {
        if (!v.is_string()) bindFail("expected a string");
        obj->setTag(v.get<std::string>());
      } else if (key == "active") {
        if (!v.is_boolean()) bindFail("expected true or false");
        obj->setActive(v.get<bool>());
      } else if (key == "position") {
        obj->setLocalPosition(readVec(v, 2));
      } else if (key == "rotation") {
        if (!v.is_number()) bindFail("expected degrees");
        obj->setLocalRotation(readFloat(v));
      } else if (key == "scale") {
        if (v.is_number()) obj->setLocalScale({readFloat(v), readFloat(v)});
        else obj->setLocalScale(readVec(v, 2).xy());
      } else if (key == "children" || key == "scripts") {
        if (!v.is_array()) bindFail("expected a list");
      } else if (parserOf(key)) {
        if (!v.is_object()) bindFail("expected a JSON object");
      } else {
        bindFail("unknown key");
      }
    }
    // The second pass walks the parser list instead of the JSON, whose default object type
    // iterates in alphabetical order. key is set again so that a parser's error names its
    // component.
    for (auto& [k, parse] : parsers()) {
      if (!j.contains(k)) continue;
      key = k;
      parse(j[k], *obj);
    }
    key = "scripts";
    if (j.contains("scripts"))
      for (const json& s : j["scripts"]) {
        if (!s.is_object() || !s.contains("class") || !s["class"].is_string())
          bindFail("a script entry needs a \"class\" name");
        checkKeys(s, {"class", "fields", "enabled"});
        std::string cls = s["class"].get<std::string>();
        auto script = ScriptRegistry::global().create(cls);
        if (!script) bindFail("unknown script class \"" + cls + "\"");
        if (s.contains("enabled")) {
          if (!s["enabled"].is_boolean()) bindFail("\"enabled\" of " + cls + " is not true or false");
          script->enabled = s["enabled"].get<bool>();
        }
        Script& added = obj->addScript(std::move(script));
        const json* fields = nullptr;
        if (s.contains("fields")) {
          if (!s["fields"].is_object()) bindFail("\"fields\" of " + cls + " is not a JSON object");
          fields = &s["fields"];
        }
        // Queued even without "fields", because the bind loop must still find required fields left
        // out and lists of the wrong size.
        binds.push_back({&added, path, cls, fields});
      }
  } catch (const SceneError& e) {
    throw ObjectError{path, "field \"" + key + "\": " + e.what()};
  }
  // The first pass has proved this is a list. An ObjectError from a child is thrown outside the
  // try and is no SceneError, so it keeps the child's own, longer path.
  if (j.contains("children"))
    for (const json& c : j["children"]) obj->addChild(build(c, path, depth + 1));
  return obj;
}
}  // namespace

namespace {
std::vector<std::pair<std::string, SceneLoader::ComponentParser>>& parsers() {
  static std::vector<std::pair<std::string, SceneLoader::ComponentParser>> p;
  return p;
}
const SceneLoader::ComponentParser* parserOf(const std::string& key) {
  for (auto& [k, parse] : parsers())
    if (k == key) return &parse;
  return nullptr;
}
}  // namespace

void SceneLoader::addComponent(const std::string& key, ComponentParser parser) {
  for (auto& [k, parse] : parsers())
    if (k == key) {
      parse = std::move(parser);
      return;
    }
  parsers().emplace_back(key, std::move(parser));
}
bool SceneLoader::hasComponent(const std::string& key) { return parserOf(key) != nullptr; }

// j must already be known to be an object: key() on an array element throws the library's own
// exception, which the SceneError handlers do not catch.
void checkKeys(const json& j, std::initializer_list<const char*> allowed) {
  for (auto it = j.begin(); it != j.end(); ++it) {
    bool ok = false;
    for (const char* a : allowed) ok = ok || it.key() == a;
    if (!ok) bindFail("unknown key \"" + it.key() + "\"");
  }
}

namespace {
// A part is a file of objects that several scenes share (the parental gate): its objects
// join the scene's roots after the scene's own, and bind like them, by paths from the root.
// The parts' texts are kept until their fields are bound. Like art, a part is a file of the
// game folder: a path or a link out of it is refused.
void addParts(const json& parts, Builder& b, std::vector<std::unique_ptr<GameObject>>& roots, std::deque<json>& kept) {
  if (!parts.is_array()) throw ObjectError{"", "\"parts\" is not a list"};
  if (parts.size() > SceneLoader::kMaxParts)
    throw ObjectError{"", "\"parts\" lists " + std::to_string(parts.size()) + " files, more than the " +
                              std::to_string(SceneLoader::kMaxParts) + " a scene may share"};
  for (const json& p : parts) {
    if (!p.is_string()) throw ObjectError{"", "a \"parts\" entry is not a string"};
    std::string file = Assets::root() + "/" + p.get<std::string>() + ".part.json";
    FileRead read = readFile(file, SceneLoader::kMaxFileBytes, Assets::root());
    if (!read.ok()) throw ObjectError{"", "part \"" + p.get<std::string>() + "\": " + read.line(file)};
    // A deque leaves its elements where they are as it grows, so the field pointers queued from
    // earlier parts stay valid. Bad JSON gives a discarded value here, which fails the is_object
    // test.
    json& part = kept.emplace_back(json::parse(read.text, nullptr, false));
    if (!part.is_object() || !part.contains("objects") || !part["objects"].is_array() || part.size() != 1)
      throw ObjectError{"",
                        "part \"" + p.get<std::string>() + "\": not a JSON object holding only an \"objects\" list"};
    try {
      for (const json& o : part["objects"]) roots.push_back(b.build(o, ""));
    } catch (const ObjectError& e) {
      throw ObjectError{e.path, "(in part \"" + p.get<std::string>() + "\") " + e.message};
    }
  }
}
}  // namespace

SceneLoader::Result SceneLoader::loadFile(const std::string& path, const std::string& within) {
  FileRead read = readFile(path, kMaxFileBytes, within);
  if (!read.ok()) {
    Result r;
    r.error = read.line(path);
    return r;
  }
  return loadText(read.text, path);
}

SceneLoader::Result SceneLoader::loadText(const std::string& text, const std::string& file) {
  Result r;
  json doc;
  try {
    doc = json::parse(text);
  } catch (const json::parse_error& e) {
    r.error = file + ": bad JSON at byte " + std::to_string(e.byte) + ": " + e.what();
    return r;
  } catch (const json::exception& e) {  // a number too large for a double, and the like
    r.error = file + ": bad JSON: " + e.what();
    return r;
  }
  if (!doc.is_object()) {
    r.error = file + ": the top level is not a JSON object";
    return r;
  }
  try {
    // The inner try covers the top-level keys, which belong to no object: their SceneError becomes
    // an ObjectError with an empty path, so the outer catch handles one type only.
    try {
      checkKeys(doc, {"scene", "camera", "objects", "parts"});
      if (!doc.contains("scene") || !doc["scene"].is_string()) bindFail("no \"scene\" name");
      r.scene.name = doc["scene"].get<std::string>();
      r.scene.file = file;
      if (doc.contains("camera")) {
        const json& c = doc["camera"];
        if (!c.is_object()) bindFail("\"camera\" is not a JSON object");
        checkKeys(c, {"halfHeight", "background", "center"});
        if (c.contains("halfHeight")) {
          if (!c["halfHeight"].is_number() || readFloat(c["halfHeight"]) <= 0)
            bindFail("camera \"halfHeight\" must be a positive number");
          r.scene.halfHeight = readFloat(c["halfHeight"]);
        }
        if (c.contains("background")) r.scene.background = readColor(c["background"]);
        if (c.contains("center")) r.scene.cameraCenter = readVec(c["center"], 2).xy();
      }
      if (doc.contains("objects") && !doc["objects"].is_array()) bindFail("\"objects\" is not a list");
    } catch (const SceneError& e) {
      throw ObjectError{"", e.what()};
    }
    Builder b(r.scene.roots);
    if (doc.contains("objects"))
      for (const json& o : doc["objects"]) r.scene.roots.push_back(b.build(o, ""));
    std::deque<json> parts;
    if (doc.contains("parts")) addParts(doc["parts"], b, r.scene.roots, parts);
    // Nothing binds until the roots of the scene and of its parts are all in place, so a scene
    // object may refer to a part's object and the other way round.
    for (auto& pb : b.binds) {
      std::string field;
      try {
        if (pb.fields)
          for (auto it = pb.fields->begin(); it != pb.fields->end(); ++it) {
            field = it.key();
            const FieldInfo* info = nullptr;
            for (auto& f : pb.script->fields())
              if (field == f.name) info = &f;
            if (!info) bindFail("unknown field of " + pb.className);
            // The inner catch adds the class, field and type to the binder's message and throws
            // again; the outer one then adds the object's path.
            try {
              requireNoNull(*info, it.value());
              info->bind(it.value(), b);
            } catch (const SceneError& e) {
              bindFail(std::string(e.what()) + " (" + pb.className + "." + field + " is a " + info->typeName + ")");
            }
          }
        // The loop above sees only fields the file lists; this one finds required fields it leaves
        // out. A null was refused there already, so here it is enough that the key is present.
        for (auto& f : pb.script->fields()) {
          field = f.name;
          if (f.required && (!pb.fields || !pb.fields->contains(f.name)))
            bindFail(pb.className + " needs it bound (a " + f.typeName + ")");
        }
        // Runs after binding, because the counts come from the bound lists.
        checkListSizes(*pb.script, pb.className, field);
      } catch (const SceneError& e) {
        throw ObjectError{pb.objectPath, "field \"" + field + "\": " + e.what()};
      }
    }
  } catch (const ObjectError& e) {
    // A tag of the wrong type on Door under Room gives: room.json: object "Room/Door": field
    // "tag": expected a string.
    r.error = file + (e.path.empty() ? "" : ": object \"" + e.path + "\"") + ": " + e.message;
    // Drops the objects already built, so a failed Result holds an empty scene with default
    // values.
    r.scene = LoadedScene{};
    return r;
  }
  r.ok = true;
  return r;
}

}  // namespace engine
