/*
 * Sinks a row of planks at start and raises them when a wired zone reports OnDeactivate. Both
 * positions are computed from the bridge's own transform, so moving the bridge between the two
 * also moves where the planks end up.
 */
#include "props/Bridge.h"

#include "platform/assets/TypeRegistry.h"
#include "platform/physics/Rigidbody.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"
#include "stage/StageZone.h"

namespace App::GameScene::Entities {

using Libs::StageZones::StageZone;
using Libs::StageZones::ZoneEventKind;

void Bridge::Start() {
  const glm::vec3 origin = transform().position();
  for (size_t i = 0; i < _rigidbodies.size(); ++i) {
    // An empty slot is skipped but keeps its index, leaving a one-unit gap in the row.
    if (_rigidbodies[i]) {
      _rigidbodies[i]->transform().SetPosition(origin + glm::vec3(0.0f, -_depth, static_cast<float>(i)));
    }
  }
}

void Bridge::OnGroupEvent(StageZone* /*group*/, ZoneEventKind kind) {
  if (kind == ZoneEventKind::OnDeactivate) Raise();
}

// Physics moves, so a runner already on a plank is carried up with it.
void Bridge::Raise() {
  const glm::vec3 origin = transform().position();
  for (size_t i = 0; i < _rigidbodies.size(); ++i) {
    Rigidbody* plank = _rigidbodies[i].get();
    if (!plank) continue;
    const glm::vec3 end = origin + glm::vec3(0.0f, 0.0f, static_cast<float>(i));
    auto rise = Tween::To(
        plank, [plank] { return plank->position(); }, [plank](const glm::vec3& p) { plank->MovePosition(p); }, end,
        _duration);
    rise->SetEase(Ease::OutQuad);
    // Each plank has its own sequence, so the rises overlap: plank 3 waits 3 * 0.2 = 0.6 s and, at
    // the default duration, arrives after 1.6 s.
    Sequence::Create(this)->AppendInterval(PlankInterval * static_cast<float>(i)).Append(rise);
  }
}

void Bridge::Describe(TypeBuilder<Bridge>& t) {
  t.Field("_depth", &Bridge::_depth)
      .Field("_duration", &Bridge::_duration)
      .Field("_rigidbodies", &Bridge::_rigidbodies)
      .Method("OnGroupEvent", &Bridge::OnGroupEvent);
}

}  // namespace App::GameScene::Entities
