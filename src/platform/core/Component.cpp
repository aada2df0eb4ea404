/*
 * Forwards to the owning GameObject, so nothing here may be called before the component is
 * attached, for instance in its constructor.
 */
#include "platform/core/Component.h"

#include "platform/core/GameObject.h"

Transform& Component::transform() const { return _gameObject->transform(); }
const std::string& Component::name() const { return _gameObject->name(); }
const std::string& Component::tag() const { return _gameObject->tag(); }
bool Component::CompareTag(const std::string& tag) const { return _gameObject->CompareTag(tag); }
