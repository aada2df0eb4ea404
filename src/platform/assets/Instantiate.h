#pragma once
// Copies a prefab, or a live object, into the scene. The copy is built whole first, its fields
// and references set, and only then activated, so every Awake sees a complete object. The
// objects of one copy (or of one scene file) wake together: Awake and OnEnable run by execution
// order, lower first, and in hierarchy order within one order.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/assets/Prefab.h"

class GameObject;
class Scene;
class Transform;

// worldPositionStays: the prefab's root placement is world placement; otherwise local to parent.
GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr, bool worldPositionStays = false);
GameObject* Instantiate(const Prefab& prefab, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent = nullptr);
// Clones the object, its children and their registered fields; references into the cloned
// hierarchy point to the copies, references outside it are kept.
GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr, bool worldPositionStays = false);
GameObject* Instantiate(const GameObject& original, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent = nullptr);
// Makes the children of a scene file's root the roots of `scene` (the active scene).
void InstantiateSceneRoots(const Prefab& sceneFile, Scene& scene);
