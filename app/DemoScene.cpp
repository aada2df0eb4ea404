/*
 * Plays a named animator state at start and counts button clicks into a label. Describe exposes
 * the fields and OnClick by name, and RegisterDemoTypes adds both types to the registry under the
 * names data files use.
 */
#include "DemoScene.h"

#include "platform/animation/Animator.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/ui/Text.h"

void DemoPose::Start() {
  if (Animator* animator = GetComponentInChildren<Animator>()) animator->Play(_state);
}

void DemoPose::Describe(TypeBuilder<DemoPose>& t) { t.Field("_state", &DemoPose::_state); }

void DemoClickCounter::OnClick() {
  ++_clicks;
  if (_label) _label->SetText("Tapped " + std::to_string(_clicks) + (_clicks == 1 ? " time" : " times"));
}

void DemoClickCounter::Describe(TypeBuilder<DemoClickCounter>& t) {
  t.Field("_label", &DemoClickCounter::_label).Method("OnClick", &DemoClickCounter::OnClick);
}

void RegisterDemoTypes() {
  TypeRegistry& registry = TypeRegistry::Instance();
  registry.Add<DemoPose>("DemoPose");
  registry.Add<DemoClickCounter>("DemoClickCounter");
}
