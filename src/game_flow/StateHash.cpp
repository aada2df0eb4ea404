#include "game_flow/StateHash.h"

#include <cstring>
#include <string_view>

#include "game_flow/GlobalVar.h"
#include "platform/animation/Animator.h"
#include "platform/core/Objects.h"
#include "player/Bag.h"

namespace App::Libs {

namespace {

class Fnv1a {
 public:
  void Add(std::string_view bytes) {
    for (const char c : bytes) _hash = (_hash ^ static_cast<uint8_t>(c)) * 0x100000001b3ull;
  }
  template <class T>
  void AddValue(const T& value) {
    char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    Add(std::string_view(bytes, sizeof(T)));
  }
  uint64_t value() const { return _hash; }

 private:
  uint64_t _hash = 0xcbf29ce484222325ull;
};

void AddObject(Fnv1a& hash, const GameObject& object) {
  const Transform& t = object.transform();
  hash.Add(object.name());
  hash.AddValue(t.localPosition());
  hash.AddValue(t.localRotation());
  hash.AddValue(t.localScale());
  if (const auto* bag = object.GetComponent<GameScene::Entities::Bag>()) hash.AddValue(bag->Amount());
}

}  // namespace

uint64_t StateHash::OfScene() {
  using GameScene::Libs::GlobalVar;
  Fnv1a hash;
  Animator::ApplyPendingPoses();  // headless, the figures' joints are placed only when read
  ForEachActiveObject([&](GameObject& object) {
    AddObject(hash, object);
    return true;
  });
  hash.AddValue(GlobalVar::StageNo);
  hash.AddValue(GlobalVar::Score);
  hash.AddValue(GlobalVar::NumCoins);
  if (GlobalVar::LivingEnemies) {
    for (const std::string& name : *GlobalVar::LivingEnemies) hash.Add(name);
  }
  return hash.value();
}

}  // namespace App::Libs
