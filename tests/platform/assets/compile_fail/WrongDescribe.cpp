// Must not compile: each registration below names a type whose Describe the registry cannot call,
// which would otherwise register it with no fields. The suite checks the compiler's message.
#include "platform/assets/TypeRegistry.h"
#include "platform/core/Component.h"

class InstanceDescribe final : public Component {
 public:
  void Describe(TypeBuilder<InstanceDescribe>& t) { t.Field("_speed", &InstanceDescribe::_speed); }
  float _speed = 1.0f;
};

class BaseDescribed : public Component {
 public:
  static void Describe(TypeBuilder<BaseDescribed>& t) { t.Field("_speed", &BaseDescribed::_speed); }
  float _speed = 1.0f;
};

class DerivedWithoutDescribe final : public BaseDescribed {};

void RegisterWrongTypes() {
#if defined(NOZZLE_WRONG_INSTANCE)
  TypeRegistry::Instance().Add<InstanceDescribe>("InstanceDescribe");
#else
  TypeRegistry::Instance().Add<DerivedWithoutDescribe>("DerivedWithoutDescribe");
#endif
}
