#include "engine/scene/scene_loader.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/scene/field_binders.h"
#include "engine/scene/script_registry.h"

namespace engine {
using nlohmann::json;

namespace {
std::map<std::string, SceneLoader::ComponentParser>& parsers();

struct PendingBind {
  Script* script;
  std::string objectPath, className;
  const json* fields;
};

class Builder : public BindContext {
 public:
  explicit Builder(std::vector<std::unique_ptr<GameObject>>& roots) : roots_(roots) {}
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
  std::unique_ptr<GameObject> build(const json& j, const std::string& parentPath);
  std::vector<PendingBind> binds;

 private:
  std::vector<std::unique_ptr<GameObject>>& roots_;
};

// Context is added as the error travels out: object, then file.
struct ObjectError {
  std::string path, message;
};

std::unique_ptr<GameObject> Builder::build(const json& j, const std::string& parentPath) {
  if (!j.is_object()) throw ObjectError{parentPath, "an object entry is not a JSON object"};
  if (!j.contains("name") || !j["name"].is_string())
    throw ObjectError{parentPath, "an object has no \"name\" string"};
  auto obj = std::make_unique<GameObject>(j["name"].get<std::string>());
  std::string path = parentPath.empty() ? obj->name() : parentPath + "/" + obj->name();
  std::string key;
  try {
    // JSON objects come back in key order, which puts "boxCollider" and "button" before
    // the pictures they take their size from: pictures go first.
    std::vector<std::string> keys;
    for (auto it = j.begin(); it != j.end(); ++it) keys.push_back(it.key());
    std::stable_partition(keys.begin(), keys.end(), [](const std::string& k) { return k == "sprite" || k == "uiImage"; });
    for (const std::string& k : keys) {
      key = k;
      const json& v = j[k];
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
        obj->setLocalRotation(v.get<float>());
      } else if (key == "scale") {
        if (v.is_number()) obj->setLocalScale({v.get<float>(), v.get<float>()});
        else obj->setLocalScale(readVec(v, 2).xy());
      } else if (key == "children" || key == "scripts") {
        if (!v.is_array()) bindFail("expected a list");
      } else if (auto p = parsers().find(key); p != parsers().end()) {
        if (!v.is_object()) bindFail("expected a JSON object");
        p->second(v, *obj);
      } else {
        bindFail("unknown key");
      }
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
        binds.push_back({&added, path, cls, fields});
      }
  } catch (const SceneError& e) {
    throw ObjectError{path, "field \"" + key + "\": " + e.what()};
  }
  if (j.contains("children"))
    for (const json& c : j["children"]) obj->addChild(build(c, path));
  return obj;
}
}  // namespace

namespace {
std::map<std::string, SceneLoader::ComponentParser>& parsers() {
  static std::map<std::string, SceneLoader::ComponentParser> p;
  return p;
}
}  // namespace

void SceneLoader::addComponent(const std::string& key, ComponentParser parser) { parsers()[key] = std::move(parser); }
bool SceneLoader::hasComponent(const std::string& key) { return parsers().count(key) != 0; }

void checkKeys(const json& j, std::initializer_list<const char*> allowed) {
  for (auto it = j.begin(); it != j.end(); ++it) {
    bool ok = false;
    for (const char* a : allowed) ok = ok || it.key() == a;
    if (!ok) bindFail("unknown key \"" + it.key() + "\"");
  }
}

SceneLoader::Result SceneLoader::loadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Result r;
    r.error = path + ": cannot read the file";
    return r;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  return loadText(ss.str(), path);
}

SceneLoader::Result SceneLoader::loadText(const std::string& text, const std::string& file) {
  Result r;
  json doc;
  try {
    doc = json::parse(text);
  } catch (const json::parse_error& e) {
    r.error = file + ": bad JSON at byte " + std::to_string(e.byte) + ": " + e.what();
    return r;
  }
  if (!doc.is_object()) {
    r.error = file + ": the top level is not a JSON object";
    return r;
  }
  try {
    try {
      checkKeys(doc, {"scene", "camera", "objects"});
      if (!doc.contains("scene") || !doc["scene"].is_string()) bindFail("no \"scene\" name");
      r.scene.name = doc["scene"].get<std::string>();
      r.scene.file = file;
      if (doc.contains("camera")) {
        const json& c = doc["camera"];
        if (!c.is_object()) bindFail("\"camera\" is not a JSON object");
        checkKeys(c, {"halfHeight", "background", "center"});
        if (c.contains("halfHeight")) {
          if (!c["halfHeight"].is_number() || c["halfHeight"].get<float>() <= 0)
            bindFail("camera \"halfHeight\" must be a positive number");
          r.scene.halfHeight = c["halfHeight"].get<float>();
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
            try {
              info->bind(it.value(), b);
            } catch (const SceneError& e) {
              bindFail(std::string(e.what()) + " (" + pb.className + "." + field + " is a " + info->typeName + ")");
            }
          }
      } catch (const SceneError& e) {
        throw ObjectError{pb.objectPath, "field \"" + field + "\": " + e.what()};
      }
      for (auto& f : pb.script->fields())
        if (f.required && (!pb.fields || !pb.fields->contains(f.name)))
          r.unbound.push_back(pb.objectPath + ": " + pb.className + "." + f.name);
    }
  } catch (const ObjectError& e) {
    r.error = file + (e.path.empty() ? "" : ": object \"" + e.path + "\"") + ": " + e.message;
    r.scene = LoadedScene{};
    return r;
  }
  r.ok = true;
  return r;
}

}  // namespace engine
