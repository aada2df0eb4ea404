/*
 * Feeds the active objects and then the run state into one running hash. Pending animator poses
 * are applied first, because the walk reads the joints' transforms. The order of the additions is
 * part of the result, so reordering them changes the fingerprint of an unchanged scene.
 */
#include "game_flow/StateHash.h"

#include "game_common/GlobalVar.h"
#include "platform/animation/Animator.h"
#include "platform/core/Fnv1a.h"
#include "platform/core/Objects.h"
#include "platform/services/BannerStrip.h"
#include "player/Bag.h"

namespace App::Libs {

namespace {

// The strip is recognised by a component on the topmost ancestor, so everything under that root is
// left out.
bool InBanner(const GameObject& object) {
  const Transform* root = &object.transform();
  while (root->parent()) root = root->parent();
  return root->gameObject().GetComponent<Services::Ads::BannerStrip>() != nullptr;
}

void AddObject(Fnv1a& hash, const GameObject& object) {
  const Transform& t = object.transform();
  hash.Add(object.name());
  hash.AddValue(t.localPosition());
  hash.AddValue(t.localRotation());
  hash.AddValue(t.localScale());
  // Objects without a bag add nothing here, not a zero.
  if (const auto* bag = object.GetComponent<GameScene::Entities::Bag>()) hash.AddValue(bag->Amount());
}

}  // namespace

uint64_t StateHash::OfScene() {
  using GameScene::Libs::GlobalVar;
  Fnv1a hash;
  Animator::ApplyPendingPoses();  // headless, the figures' joints are placed only when read
  ForEachActiveObject([&](GameObject& object) {
    if (!InBanner(object)) AddObject(hash, object);
    return true;
  });
  hash.AddValue(GlobalVar::StageNo);
  hash.AddValue(GlobalVar::Score);
  hash.AddValue(GlobalVar::NumCoins);
  // Names are added in list order, so the same enemies in another order give another hash.
  if (GlobalVar::LivingEnemies) {
    for (const std::string& name : *GlobalVar::LivingEnemies) hash.Add(name);
  }
  return hash.value();
}

}  // namespace App::Libs
