/*
 * Turns a compiled prefab or scene tree into live objects in stages: Build creates objects and
 * components and queues their field appliers, ApplyFields runs the queue, and activating the root
 * comes last. References resolve through an ApplyContext made for each prefab instance, so a path
 * written in a nested prefab is searched below that nested root. A scope's resolve can only be set
 * once its tree exists, and must be set before ApplyFields. Queue entries are plain pointers into
 * the prefab and the Builder's scopes, so both have to outlive that call.
 */
#include "platform/assets/Instantiate.h"

#include <memory>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/assets/FieldCodec.h"

namespace {

std::string JoinPath(const std::vector<std::string>& segments) {
  std::string out;
  for (const auto& s : segments) {
    if (!out.empty()) out += '/';
    out += s;
  }
  return out;
}

// An empty path means the starting object itself; a path that leads nowhere gives null.
GameObject* FindBelow(GameObject& from, const std::vector<std::string>& segments) {
  if (segments.empty()) return &from;
  Transform* t = from.transform().Find(JoinPath(segments));
  return t ? &t->gameObject() : nullptr;
}

// Builds objects with the instance root held inactive, then sets fields, then activates.
class Builder {
 public:
  // Resets the root state but keeps the queue, so several roots can be built before one
  // ApplyFields. Read rootActive() before the next call, which overwrites it.
  GameObject* BuildRoot(const PrefabNode& node, Transform* parent, const ApplyContext& scope) {
    _root = nullptr;
    _rootActive = true;
    return Build(node, parent, scope);
  }
  // Queue order decides who wins: a nested prefab's own fields were queued before the overrides on
  // it, so a field set to 1 inside and overridden with 2 ends as 2.
  void ApplyFields() {
    for (const Pending& p : _pending) {
      for (const FieldApplier& f : *p.fields) f(*p.target, *p.scope);
    }
    _pending.clear();
  }
  bool rootActive() const { return _rootActive; }

  ApplyContext& NewScope(const std::string& file) {
    // Scopes are allocated one by one because queue entries and callers keep their addresses while
    // the vector grows.
    _scopes.push_back(std::make_unique<ApplyContext>());
    _scopes.back()->file = file;
    return *_scopes.back();
  }

 private:
  struct Pending {
    Object* target;
    const std::vector<FieldApplier>* fields;
    const ApplyContext* scope;
  };

  // For a nested prefab the inner root is built first and this node's settings are then laid over
  // it, so a name or position given here replaces the inner one and anything left unset keeps the
  // inner value. Components added here use the outer scope, since their references were written in
  // the outer file.
  GameObject* Build(const PrefabNode& node, Transform* parent, const ApplyContext& scope) {
    GameObject* go;
    if (node.nested) {
      ApplyContext& inner = NewScope(node.nested->path() + ".json");
      go = Build(node.nested->root, parent, inner);
      inner.resolve = [go](const ObjectPath& path) { return FindBelow(*go, path.segments); };
    } else {
      go = GameObject::Create(node.EffectiveName(), parent);
      // Only the first object created per root gets here, even when the root is itself a nested
      // prefab. It is switched off before any component is added, so nothing below it wakes during
      // the build.
      if (!_root) {
        _root = go;
        go->SetActive(false);
      }
    }
    ApplySettings(node, *go);
    for (const ComponentSpec& spec : node.components) {
      _pending.push_back({spec.type->addComponent(*go), &spec.fields, &scope});
    }
    for (const PrefabNode& child : node.children) Build(child, &go->transform(), scope);
    // Overrides come after the children because their paths are looked up in the live tree, which
    // must be complete by then.
    for (const OverrideSpec& o : node.overrides) AddOverride(o, *go, scope);
    return go;
  }

  void ApplySettings(const PrefabNode& node, GameObject& go) {
    if (node.name) go.SetName(*node.name);
    if (node.tag) go.SetTag(*node.tag);
    if (node.layer) go.SetLayer(*node.layer);
    if (node.active) {
      // The root's wanted state is only remembered, as switching it on here would wake it before
      // its fields are set. With nested prefabs the outermost value is written last and wins.
      if (&go == _root) _rootActive = *node.active;
      else go.SetActive(*node.active);
    }
    Transform& t = go.transform();
    if (node.position) t.SetLocalPosition(*node.position);
    if (node.eulerAngles) t.SetLocalEulerAngles(*node.eulerAngles);
    if (node.scale) t.SetLocalScale(*node.scale);
  }

  void AddOverride(const OverrideSpec& o, GameObject& nestedRoot, const ApplyContext& scope) {
    GameObject* target = FindBelow(nestedRoot, o.target);
    Component* c = target ? FieldCodecs::FindComponent(*target, ObjectPath{o.target, o.type->name}, o.type->isInstance)
                          : nullptr;
    if (c) _pending.push_back({c, &o.fields, &scope});
  }

  GameObject* _root = nullptr;
  bool _rootActive = true;
  std::vector<Pending> _pending;
  std::vector<std::unique_ptr<ApplyContext>> _scopes;
};

GameObject* InstantiateWith(const Prefab& prefab, Transform* parent, const std::function<void(Transform&)>& place) {
  Builder builder;
  ApplyContext& scope = builder.NewScope(prefab.path() + ".json");
  GameObject* root = builder.BuildRoot(prefab.root, parent, scope);
  scope.resolve = [root](const ObjectPath& path) { return FindBelow(*root, path.segments); };
  // Placement precedes the fields and the activation, so Awake already sees the final position.
  place(root->transform());
  builder.ApplyFields();
  root->SetActive(builder.rootActive());
  return root;
}

}  // namespace

GameObject* Instantiate(const Prefab& prefab, Transform* parent, bool worldPositionStays) {
  return InstantiateWith(prefab, parent, [&](Transform& t) {
    if (!parent || !worldPositionStays) return;
    // The prefab's values were stored as local ones and are now written back as world ones. With a
    // parent at x = 10 and a prefab position of x = 1, the object moves from world x = 11 to 1.
    // Scale stays local.
    const glm::vec3 position = t.localPosition();
    const glm::quat rotation = t.localRotation();
    t.SetPosition(position);
    t.SetRotation(rotation);
  });
}

GameObject* Instantiate(const Prefab& prefab, const glm::vec3& position, const glm::quat& rotation, Transform* parent) {
  return InstantiateWith(prefab, parent, [&](Transform& t) { t.SetPositionAndRotation(position, rotation); });
}

void InstantiateSceneRoots(const Prefab& sceneFile, Scene& scene) {
  (void)scene;  // new roots go to the active scene, which the runtime has just made `scene`
  Builder builder;
  ApplyContext& scope = builder.NewScope(sceneFile.path() + ".json");
  std::vector<GameObject*> roots;
  std::vector<bool> active;
  for (const PrefabNode& child : sceneFile.root.children) {
    roots.push_back(builder.BuildRoot(child, nullptr, scope));
    active.push_back(builder.rootActive());
  }
  // A scene has no object for the file's root, so the first segment picks a root by name and the
  // rest is searched below it: "@A/B" finds root A, then B. The first root of that name is used.
  // All roots are built by now, so references between them resolve.
  scope.resolve = [&roots](const ObjectPath& path) -> GameObject* {
    if (path.segments.empty()) return nullptr;
    for (GameObject* r : roots) {
      if (r->name() != path.segments.front()) continue;
      return FindBelow(*r, {path.segments.begin() + 1, path.segments.end()});
    }
    return nullptr;
  };
  builder.ApplyFields();
  Runtime& runtime = Runtime::Current();
  // One batch around all roots lets execution order apply across the whole scene instead of root
  // by root.
  runtime.BeginActivationBatch();
  for (size_t i = 0; i < roots.size(); ++i) roots[i]->SetActive(active[i]);
  runtime.EndActivationBatch();
}
