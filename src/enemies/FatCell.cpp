/*
 * Makes the cells for one catch and flies each of them to the intake on its own. Create picks the
 * template by enemy kind, scatters the copies and hands each its destination and the aspirator to
 * report to. From then on Update moves a cell frame by frame until it arrives or its destination
 * is gone, and either way the cell destroys itself.
 */
#include "enemies/FatCell.h"

#include <algorithm>
#include <string>

#include <glm/geometric.hpp>

#include "platform/assets/Instantiate.h"
#include "platform/assets/Resources.h"
#include "platform/core/Debug.h"
#include "platform/core/Objects.h"
#include "platform/core/Random.h"
#include "game_common/IAspirator.h"

namespace App::GameScene::Entities {

namespace {
constexpr int kCellsPerCatch = 3;
constexpr float kScatter = 0.5f;
constexpr float kMinScale = 0.1f;
constexpr float kShrink = 0.99f;
}  // namespace

void FatCell::Create(Enemy& enemy, Libs::IAspirator& aspirator, Transform& position) {
  const std::shared_ptr<Prefab> prefab = LoadPrefab(enemy.Kind());
  if (!prefab) return;
  for (int i = 0; i < kCellsPerCatch; ++i) {
    GameObject* object = Instantiate(*prefab, enemy.transform().parent(), true);
    auto* cell = object ? object->GetComponent<FatCell>() : nullptr;
    if (!cell) {
      Debug::LogError("The fat cell template for enemy '" + enemy.name() + "' has no FatCell");
      Destroy(object);
      // Gives up on the remaining cells too, since they would come from the same template.
      return;
    }
    cell->CopyTransform(enemy.transform(), position);
    cell->_aspirator = &aspirator;
  }
}

std::shared_ptr<Prefab> FatCell::LoadPrefab(Enemy::EnemyKind kind) {
  const std::string path =
      kind == Enemy::EnemyKind::ExtraLarge ? "Prefabs/Humans/FatCellExtraLarge" : "Prefabs/Humans/FatCell";
  std::shared_ptr<Prefab> prefab = Resources::Load<Prefab>(path);
  if (!prefab) Debug::LogError("Fat cell template '" + path + "' is missing or broken");
  return prefab;
}

void FatCell::CopyTransform(const Transform& origin, Transform& aspirator) {
  const glm::vec3 from = origin.position();
  // Braces keep the three draws in order, so a seed repeats the scatter.
  const glm::vec3 scatter{Random::Range(-kScatter, kScatter), Random::Range(-kScatter, kScatter),
                          Random::Range(-kScatter, kScatter)};
  // For an enemy at x 4, z 10 and an intake at height 1.2, x falls between 3.5 and 4.5, height
  // between 0.7 and 1.7, and z between 9.5 and 10.5.
  transform().SetPosition(glm::vec3(from.x, aspirator.position().y, from.z) + scatter);
  _position = &aspirator;
}

void FatCell::Update() {
  if (!_position) {
    Destroy(&gameObject());  // nothing left to fly into
    return;
  }
  const glm::vec3 d = _position->position() - transform().position();
  const float distance = glm::length(d);
  // Besides ending the flight, this keeps the division below from meeting a zero distance.
  if (distance <= Step) {
    if (_aspirator) _aspirator->Vacuum(*this);
    Destroy(&gameObject());
    return;
  }
  // Starting from 0.3, the scale reaches its floor of 0.1 after about 110 frames, or some 33 units
  // of flight.
  _scale = std::max(kMinScale, _scale * kShrink);
  transform().Translate(d / distance * Step);
  transform().SetLocalScale(glm::vec3(_scale));
}

}  // namespace App::GameScene::Entities
