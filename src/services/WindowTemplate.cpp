/*
 * Loads a prefab by path and copies it under the parent, with a null result standing for a failed
 * load.
 */
#include "services/WindowTemplate.h"

#include "platform/assets/Instantiate.h"
#include "platform/assets/Resources.h"
#include "platform/core/Debug.h"
#include "platform/core/Objects.h"

namespace App::Libs::WindowTemplate {

GameObject* Instantiate(const std::string& path, Transform* parent) {
  const std::shared_ptr<Prefab> prefab = Resources::Load<Prefab>(path);
  return prefab ? ::Instantiate(*prefab, parent, false) : nullptr;
}

// Serves both failures of Make: no copy at all, or a copy without the component.
void Refuse(GameObject* made, const std::string& what, const std::string& path) {
  Debug::LogError("The " + what + " cannot be made from the template '" + path + "'");
  if (made) Destroy(made);
}

}  // namespace App::Libs::WindowTemplate
