#include "props/Goal.h"

#include "platform/assets/Instantiate.h"
#include "platform/assets/TypeRegistry.h"
#include "props/ParticleEffect.h"
#include "stage/StageZone.h"

namespace App::GameScene::Entities {

using Libs::StageZones::StageZone;
using Libs::StageZones::ZoneEventKind;

void Goal::Start() {
  if (_triggerGroup) _triggerGroup->Event().AddListener(&Goal::OnGroupEvent);
}

void Goal::OnGroupEvent(StageZone* /*zone*/, ZoneEventKind /*kind*/) {}

// The confetti is made only now: a goal nobody reaches costs no particle systems.
void Goal::OnRunnerReached() {
  if (_hasCelebrated) return;
  _hasCelebrated = true;
  if (!_confetti) return;
  if (GameObject* confetti = Instantiate(*_confetti, &transform())) {
    if (auto* burst = confetti->GetComponent<App::Libs::ParticleEffect>()) burst->Play();
  }
}

void Goal::Describe(TypeBuilder<Goal>& t) { t.Field("_triggerGroup", &Goal::_triggerGroup).Field("_confetti", &Goal::_confetti); }

}  // namespace App::GameScene::Entities
