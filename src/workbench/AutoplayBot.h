#pragma once
// The built-in player of --autoplay: a pointer that decides, each time the frame samples it, what
// a finger would do with the game scene as it stands. It taps the screen while the hand icon
// waits, holds and steers the runner along the course's middle line (from the stage's Start through
// the turns under its Route node, if it has one, to its goal), lifts to shoot when the bag holds
// something and an enemy is ahead, and presses NEXT on the clear screen and CONTINUE on the
// game-over screen. It reads game state only and draws no
// random numbers, so a seed repeats its run; while a piece it reads is missing it waits.
#include <optional>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Ref.h"
#include "platform/input/Pointer.h"
#include "platform/input/ScriptedPointer.h"

namespace App::GameScene::Controllers {
class GameSceneController;
class UiController;
}  // namespace App::GameScene::Controllers
namespace Quillbox::UserInterfaces {
class QuillButton;
}
namespace App::GameScene::Entities {
class Bag;
class Enemy;
class CoursePiece;
class PlayerUnit;
class Stage;
}  // namespace App::GameScene::Entities

class AutoplayBot final : public PointerSource {
 public:
  PointerSample Sample() override;
  // Where the stage's goal stands; none while it has none.
  static std::optional<glm::vec3> GoalOf(const App::GameScene::Entities::Stage& stage);

 private:
  using GameSceneController = App::GameScene::Controllers::GameSceneController;
  using PlayerUnit = App::GameScene::Entities::PlayerUnit;
  using Stage = App::GameScene::Entities::Stage;
  using Enemy = App::GameScene::Entities::Enemy;

  void Decide();
  void PlayState(GameSceneController& scene);
  void Run(const Stage& stage, const PlayerUnit& player);
  // Reads the course's Start, turns and goal once per stage; false while the stage has no goal.
  bool LearnCourse(const Stage& stage);
  // Where the middle line runs near `here`: the point a look-ahead further on, and the direction there.
  struct CourseAim {
    glm::vec2 aim;
    glm::vec2 along;
  };
  CourseAim AlongCourse(glm::vec2 here) const;
  // Toward an enemy close by, else along the course; where a gap cuts the course (a bridge that
  // rises once a zone is clear), toward the nearest enemy on this side, and after it until it is
  // gone or out of reach; on into a fallen board's gap, which stays open; none while nothing is
  // reachable.
  std::optional<float> Heading(const Stage& stage, glm::vec3 position);
  std::optional<float> HeadingToQuarry(glm::vec3 position);
  // Toward a living enemy with ground on the way to it.
  static std::optional<float> HeadingToEnemy(const Enemy& enemy, glm::vec3 position);
  struct Sighting {
    const Enemy* enemy;
    float heading;
  };
  // The nearest living enemy within `range` with ground on the way to it.
  static std::optional<Sighting> HeadingToNearestEnemy(const Stage& stage, glm::vec3 position, float range);
  // The heading in the runner's degrees (0 is +Z, 90 is +X) back to the middle line and on.
  float CourseHeading(glm::vec3 position) const;
  // Straight across to the nearest point of the middle line; none when the runner is on it.
  std::optional<float> BackToLine(glm::vec3 position) const;
  // Worth stopping for a shot: an enemy or a tower the bag breaks ahead, or, cut off for good,
  // an enemy as far down the runner's facing as a ball flies.
  bool ShotOpen(const Stage& stage, const PlayerUnit& player, glm::vec3 position) const;
  bool EnemyAhead(const Stage& stage, glm::vec3 position) const;
  // A living enemy less than `far` down the lane along `along`.
  static bool EnemyInLane(const Stage& stage, glm::vec3 position, glm::vec2 along, float far);
  // Within the stretch of course a shot covers from `position`.
  bool InShotLane(glm::vec3 position, glm::vec3 target) const;
  static bool InLane(glm::vec3 position, glm::vec2 along, float far, glm::vec3 target);
  // The course goes on over a piece that is down and leaves a gap (a fallen board): nothing fills
  // it again, so the attempt can only end in it (CONTINUE brings the piece back).
  bool RoadCutForGood(glm::vec3 position) const;
  bool GapOfDownPieceAt(glm::vec2 point) const;
  // A standing set piece in the shot lane that the bag's power now breaks (a watch tower).
  bool PieceToShootAhead(glm::vec3 position, const PlayerUnit& player) const;
  // A standing piece near enough to hold fire by (a board that still holds is under or just before
  // the runner: stopping there to shoot would drop it, so the runner crosses first).
  bool NearPieceToHoldFireBy(glm::vec3 position) const;
  // What the stage's set pieces declare of themselves in their CoursePiece.
  void LearnSetPieces(const Stage& stage);
  const App::GameScene::Entities::Bag* BagOf(const PlayerUnit& player) const;
  bool BagHoldsSomething(const PlayerUnit& player) const;
  // Taps the HUD's button of that role (NextButton, ContinueButton), if it shows.
  using HudButton = Quillbox::UserInterfaces::QuillButton* (App::GameScene::Controllers::UiController::*)();
  void PressButton(HudButton which);
  // Lifts a held finger first; taps are spaced out.
  bool TapReady();
  void Tap(glm::vec2 position);
  void Lift();

  ScriptedPointer _pointer;
  bool _held = false;
  bool _tapping = false;    // the finger is down for a tap and comes up on the next sample
  glm::vec2 _anchor{0.0f};  // where the steering finger went down
  int _frame = 0;
  int _lastTapFrame = -1000;
  int _lastShotFrame = -1000;
  Ref<GameSceneController> _scene;
  Ref<const Enemy> _quarry;  // the enemy a gap sent the runner after
  Ref<const Stage> _courseOf;  // the stage whose course is below
  std::vector<glm::vec2> _course;  // Start, the turns, the goal, seen from above
  struct PiecePlace {
    Ref<const App::GameScene::Entities::CoursePiece> piece;
    glm::vec2 at;  // where the layout laid it, seen from above
  };
  std::vector<PiecePlace> _pieces;  // of the stage above
  mutable Ref<const PlayerUnit> _bagOwner;  // whose bag is below
  mutable Ref<const App::GameScene::Entities::Bag> _bag;
};
