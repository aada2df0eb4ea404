/*
 * Adds the player's components to the shared registry. Each string is the name data files use, so
 * changing one breaks the data that refers to it.
 */
#include "player/PlayerTypes.h"

#include "platform/assets/TypeRegistry.h"
#include "player/AspirationArea.h"
#include "player/Bag.h"
#include "player/Bomb.h"
#include "player/Bullet.h"
#include "player/PlayerUnit.h"

void RegisterPlayerTypes() {
  using namespace App::GameScene::Entities;
  TypeRegistry& registry = TypeRegistry::Instance();
  registry.Add<AspirationArea>("AspirationArea");
  registry.Add<Bag>("Bag");
  registry.Add<Bomb>("Bomb");
  registry.Add<Bullet>("Bullet");
  registry.Add<PlayerUnit>("PlayerUnit");
}
