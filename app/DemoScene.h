#pragma once
// The two small behaviours of the window demo scene: a figure that plays one animator state, and
// a counter that a button's click advances.
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class Text;
template <class T>
class TypeBuilder;

class DemoPose final : public Behaviour {
 public:
  void Start() override;
  static void Describe(TypeBuilder<DemoPose>& t);

 private:
  std::string _state = "Idle";
};

class DemoClickCounter final : public Behaviour {
 public:
  void OnClick();
  int clicks() const { return _clicks; }
  static void Describe(TypeBuilder<DemoClickCounter>& t);

 private:
  Ref<Text> _label;
  int _clicks = 0;
};

void RegisterDemoTypes();
