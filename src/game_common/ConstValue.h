#pragma once
// App-wide constants and the tag names that contact handlers compare.
namespace App::Libs {

struct ConstValue {
  static constexpr int NumStageData = 20;
  static constexpr int MaxStageNo = 1000;
  static constexpr int DebugStage = 9999;
  static constexpr int PromoStageNo = 99999;
  static constexpr float DeathThresholdHeight = -10.0f;
  static constexpr bool UseAnimator = true;

  struct Tags {
    static constexpr const char* Goal = "Goal";
    static constexpr const char* AspirationArea = "AspirationArea";
    static constexpr const char* Aspirator = "Aspirator";
    static constexpr const char* Bullet = "Bullet";
    static constexpr const char* PlayerUnit = "PlayerUnit";
    static constexpr const char* EnemyGroupActivation = "EnemyGroupActivation";
    static constexpr const char* Enemy = "Enemy";
    static constexpr const char* Object = "Object";
    static constexpr const char* EnemyBullet = "EnemyBullet";
    static constexpr const char* WatchTower = "WatchTower";
  };

  // Animator hashes of the state and trigger names, computed once on first use.
  struct Anim {
    static const int Idle;
    static const int Run;
    static const int Clear;
    static const int Walk;
    static const int Appear;
  };
};

}  // namespace App::Libs
