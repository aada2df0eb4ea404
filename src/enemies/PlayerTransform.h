#pragma once
// Where the enemies look for the runner they chase and face.
class Transform;

namespace App::GameScene::Libs {

// The scene context's player unit, or null while the scene has no context or no player yet.
Transform* PlayerTransform();

}  // namespace App::GameScene::Libs
