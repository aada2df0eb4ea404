/*
 * Turns game events into sound manager calls, choosing the channel kind, the identifier and the
 * loop count for each.
 */
#include "game_common/GameSound.h"

#include <algorithm>
#include <string>

#include "foundation/SoundManager.h"
#include "game_common/SoundIds.h"

namespace App::Libs {

using Quillbase::Sounds::SoundKind;
using Quillbase::Sounds::SoundManager;

void GameSound::Play(const char* id) { SoundManager::Instance().Play(SoundKind::Se, id, 0); }

void GameSound::PlayShot(GameScene::Libs::BulletPower power) {
  using GameScene::Libs::BulletPower;
  // None is -1, which would name "shot_-1"; the clamp raises it to 0, giving "shot_0".
  const int index = std::clamp(static_cast<int>(power), static_cast<int>(BulletPower::Minimum),
                               static_cast<int>(BulletPower::Maximum));
  SoundManager::Instance().Play(SoundKind::Se, SoundIds::ShotPrefix + std::to_string(index), 0);
}

void GameSound::PlayHit(float mass) {
  constexpr float kMediumMass = 2.0f, kHeavyMass = 4.0f;
  // The limits belong to the heavier sound: 1.9 gives Hit1, exactly 2 gives Hit2 and 4 gives Hit3.
  Play(mass < kMediumMass ? SoundIds::Hit1 : mass < kHeavyMass ? SoundIds::Hit2 : SoundIds::Hit3);
}

void GameSound::SetHum(bool on) {
  if (on) {
    SoundManager::Instance().Play(SoundKind::Voice, SoundIds::IntakeHum, SoundManager::LoopInfinite);
  } else if (SoundManager* manager = SoundManager::Find(); manager && manager->IsPlaying(SoundKind::Voice, SoundIds::IntakeHum)) {
    // Stop takes a kind, not an identifier, so the check above keeps another voice sound from
    // being cut.
    manager->Stop(SoundKind::Voice, 0.0f);
  }
}

void GameSound::StartMusic() {
  SoundManager::Instance().Play(SoundKind::Bgm, SoundIds::PlayMusic, SoundManager::LoopInfinite);
}

}  // namespace App::Libs
