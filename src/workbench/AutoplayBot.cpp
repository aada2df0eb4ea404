/*
 * Plays the game unattended by giving out one pointer sample per frame, chosen from the scene's
 * current state. Each call of Sample either ends the tap begun in the call before or decides anew:
 * tap a waiting screen, press a HUD button, or steer the runner with a held drag. Steering weighs
 * near enemies, the course line and the ground in front, and a shot is made by lifting the drag.
 * The course has to be learned from the stage before a heading is taken, and the frame counter
 * spaces out both taps and shots.
 */
#include "workbench/AutoplayBot.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "enemies/Enemy.h"
#include "foundation/AngleExtensions.h"
#include "game_common/ConstValue.h"
#include "game_common/Context.h"
#include "game_flow/ClearState.h"
#include "game_flow/GameOverState.h"
#include "game_flow/GameSceneController.h"
#include "game_flow/GameState.h"
#include "game_flow/Gesture.h"
#include "game_flow/PrepareState.h"
#include "game_flow/UiController.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Objects.h"
#include "platform/core/Screen.h"
#include "platform/physics/Physics.h"
#include "platform/ui/RectTransform.h"
#include "player/Bag.h"
#include "player/PlayerUnit.h"
#include "stage/Stage.h"
#include "ui_toolkit/QuillButton.h"

namespace {

using namespace App::GameScene::Controllers::States;

constexpr int kTapIntervalFrames = 12;   // buttons throttle repeated clicks; a screen may still be fading in
constexpr int kShotIntervalFrames = 30;  // the runner stops on every shot, so shots are spaced out
constexpr int kLiftFrames = 2;           // a lift spans a physics step whatever the step length
constexpr float kLookAheadMeters = 4.0f;  // how far along the middle line the runner aims
constexpr float kShotNearMeters = 3.0f;   // nearer enemies are left to the intake
constexpr float kShotFarMeters = 14.0f;
constexpr float kShotReachMeters = 30.0f;  // a ball flies 40 m in its two seconds; most of that still hits
// Measured to either side of the lane's axis, so the lane is 4 m across.
constexpr float kShotHalfWidthMeters = 2.0f;
constexpr float kHuntMeters = 6.0f;        // nearer enemies are chased down, which also clears their zone
constexpr float kOnLineMeters = 0.75f;      // nearer the middle line than this, the runner is on it
constexpr float kGroundProbeMeters = 1.5f;  // a gap (a bridge still sunk) this far ahead stops the runner

// Drops the height: world x stays x and world z becomes y, the layout that all the course and lane
// arithmetic here relies on.
glm::vec2 Flat(glm::vec3 v) { return {v.x, v.z}; }

glm::vec2 HeadingVector(float degrees) { return Flat(Quillbase::Extensions::HeadingDirection(degrees)); }

bool GroundAhead(glm::vec3 position, float heading) {
  const glm::vec2 step = HeadingVector(heading) * kGroundProbeMeters;
  // A ball rather than a ray, so the gaps between a bridge's planks still read as ground.
  const glm::vec3 probe = position + glm::vec3(step.x, -0.3f, step.y);
  // With its centre 0.3 m down and a radius of 0.45 m, the ball spans from 0.75 m below the
  // position to 0.15 m above it. Triggers are left out because they carry no one.
  return !Physics::OverlapSphere(probe, 0.45f, LayerMask::GetMask({"Ground"}), QueryTriggerInteraction::Ignore).empty();
}

glm::vec2 ScreenCenter(const Component& component) {
  const RectTransform* rect = component.GetComponent<RectTransform>();
  if (!rect) return glm::vec2(component.transform().position());
  const auto corners = rect->GetWorldCorners();
  // Corners 0 and 2 lie opposite each other, so their mean is the centre wherever the pivot sits.
  return (glm::vec2(corners[0]) + glm::vec2(corners[2])) * 0.5f;
}

}  // namespace

PointerSample AutoplayBot::Sample() {
  ++_frame;
  // A tap spans two calls, pressed in one and lifted in the next, and nothing is decided in the
  // call that lifts.
  if (_tapping) {
    _tapping = false;
    Lift();
  } else {
    Decide();
  }
  return _pointer.Sample();
}

void AutoplayBot::Decide() {
  if (!_scene) _scene = FindObjectOfType<GameSceneController>();
  if (GameSceneController* scene = _scene.get()) {
    PlayState(*scene);
  } else {
    Lift();
  }
}

void AutoplayBot::PlayState(GameSceneController& scene) {
  App::Libs::AbstractState* state = scene.CurrentState();
  const App::GameScene::Libs::Context* ctx = App::GameScene::Libs::Context::Instance();
  const Stage* stage = ctx ? ctx->Stage.get() : nullptr;
  const PlayerUnit* player = ctx ? ctx->Player.get() : nullptr;
  const auto* clear = dynamic_cast<ClearState*>(state);
  // The runner is still steered during the first wait of the clear state; the button is pressed
  // only once that state waits for a touch.
  const bool steering = dynamic_cast<GameState*>(state) || (clear && clear->CurrentState() == ClearState::State::WaitSec);
  if (steering && stage && player) {
    Run(*stage, *player);
  } else if (const auto* prepare = dynamic_cast<PrepareState*>(state)) {
    if (prepare->CurrentState() == PrepareState::State::WaitFirstTouch) Tap(glm::vec2(Screen::width(), Screen::height()) * 0.5f);
  } else if (clear && clear->CurrentState() == ClearState::State::WaitTouch) {
    PressButton(&App::GameScene::Controllers::UiController::NextButton);
  } else if (const auto* over = dynamic_cast<GameOverState*>(state); over && over->CurrentState() == GameOverState::State::WaitInput) {
    PressButton(&App::GameScene::Controllers::UiController::ContinueButton);
  } else {
    Lift();
  }
}

void AutoplayBot::Run(const Stage& stage, const PlayerUnit& player) {
  if (!LearnCourse(stage)) {
    Lift();
    return;
  }
  const glm::vec3 position = player.transform().position();
  if (!_held) {
    // Pressing waits until there is a heading, since a press with nowhere to go would only be
    // lifted again. After a shot at frame 100, frame 101 stays lifted and frame 102 may press.
    if (_frame - _lastShotFrame < kLiftFrames || !Heading(stage, position)) return;
    _anchor = glm::vec2(Screen::width() * 0.5f, Screen::height() * 0.3f);
    _pointer.Down(_anchor);
    _held = true;
    return;
  }
  // Lifting the drag is the shot, and its frame number also starts the pause before the next
  // press. After a shot at frame 100 the next can come at 130 at the earliest.
  if (_frame - _lastShotFrame >= kShotIntervalFrames && BagHoldsSomething(player) && ShotOpen(stage, player, position)) {
    _lastShotFrame = _frame;
    Lift();
    return;
  }
  const std::optional<float> heading = Heading(stage, position);
  if (!heading) {
    Lift();
    return;
  }
  // The drag has full length every time; only its direction from the anchor changes.
  _pointer.MoveTo(_anchor + HeadingVector(*heading) * App::GameScene::Libs::Gesture::MaxDistance);
}

// Tries the choices in a fixed order: an enemy within hunting range, the quarry, the course, the
// way back to the line, then the nearest enemy at any distance. With nullopt the caller lifts and
// the runner waits, for example until a bridge has risen.
std::optional<float> AutoplayBot::Heading(const Stage& stage, glm::vec3 position) {
  if (const std::optional<Sighting> hunt = HeadingToNearestEnemy(stage, position, kHuntMeters)) return hunt->heading;
  // Once a gap has sent the runner after an enemy, it keeps after that one: turning back to the
  // course whenever a step away from the edge shows ground again would rock it on the edge for good.
  if (const std::optional<float> chase = HeadingToQuarry(position)) return chase;
  const float course = CourseHeading(position);
  if (GroundAhead(position, course)) return course;
  // Off the line on a side pad, the way on may lead off its corner: back across to the line first.
  if (const std::optional<float> back = BackToLine(position); back && GroundAhead(position, *back)) return back;
  if (const std::optional<Sighting> nearest = HeadingToNearestEnemy(stage, position, Physics::kInfinity)) {
    _quarry = nearest->enemy;
    return nearest->heading;
  }
  // Standing at a gap that stays open would be for good; falling in, the stage starts again.
  if (RoadCutForGood(position)) return course;
  return std::nullopt;
}

std::optional<float> AutoplayBot::HeadingToQuarry(glm::vec3 position) {
  const Enemy* quarry = _quarry.get();
  const std::optional<float> heading = quarry ? HeadingToEnemy(*quarry, position) : std::nullopt;
  // Forgets the quarry once it is dead, disabled, reached or cut off by a gap, which lets the
  // course take over again.
  if (!heading) _quarry = nullptr;
  return heading;
}

std::optional<float> AutoplayBot::HeadingToEnemy(const Enemy& enemy, glm::vec3 position) {
  if (!enemy.IsAlive() || !enemy.isActiveAndEnabled()) return std::nullopt;
  const glm::vec2 offset = Flat(enemy.transform().position()) - Flat(position);
  if (glm::length(offset) <= 1e-3f) return std::nullopt;
  // With x as the first argument the angle is measured from +z: an offset of (0, 1) gives 0
  // degrees and (1, 0) gives 90.
  const float toEnemy = glm::degrees(std::atan2(offset.x, offset.y));
  if (!GroundAhead(position, toEnemy)) return std::nullopt;
  return toEnemy;
}

std::optional<AutoplayBot::Sighting> AutoplayBot::HeadingToNearestEnemy(const Stage& stage, glm::vec3 position, float range) {
  // Nearest first, so the ground is probed for as few as it takes.
  std::vector<std::pair<float, const Enemy*>> inRange;
  for (const Enemy* enemy : stage.GetActiveEnemies()) {
    if (!enemy) continue;
    const float distance = glm::length(Flat(enemy->transform().position()) - Flat(position));
    if (distance < range) inRange.emplace_back(distance, enemy);
  }
  // A stable sort keeps the stage's order among equal distances, so the choice between them does
  // not flicker.
  std::stable_sort(inRange.begin(), inRange.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [distance, enemy] : inRange) {
    // The nearest may be refused: with one enemy 2 m off across a gap and another 5 m off over
    // ground, the second is chosen.
    if (const std::optional<float> heading = HeadingToEnemy(*enemy, position)) return Sighting{enemy, *heading};
  }
  return std::nullopt;
}

std::optional<glm::vec3> AutoplayBot::GoalOf(const Stage& stage) {
  std::optional<glm::vec3> goal;
  stage.gameObject().Walk([&](GameObject& go) {
    // Testing goal first keeps the first match, even if the walk visits further objects.
    if (!goal && go.CompareTag(App::Libs::ConstValue::Tags::Goal)) goal = go.transform().position();
    return !goal;
  });
  return goal;
}

// Builds the line from the start, the route's children in their order and the goal, once per
// stage. Without a goal nothing is remembered, so the next frame tries again.
bool AutoplayBot::LearnCourse(const Stage& stage) {
  if (_courseOf == &stage) return true;
  const std::optional<glm::vec3> goal = GoalOf(stage);
  if (!goal) return false;
  const Transform* start = stage.transform().Find("Start");
  _course = {Flat(start ? start->position() : stage.transform().position())};
  if (const Transform* route = stage.transform().Find("Route")) {
    for (int i = 0; i < route->childCount(); ++i) _course.push_back(Flat(route->GetChild(i)->position()));
  }
  _course.push_back(Flat(*goal));
  LearnSetPieces(stage);
  _courseOf = &stage;
  return true;
}

// Finds the nearest point of the line and walks kLookAheadMeters on from it, round corners if need
// be. For the course (0,0), (0,10), (10,10) and a runner at (1,8), the nearest point is 8 m along
// the first segment; 12 m overruns its 10 by 2, so the aim is (2,10) while along stays (0,1).
AutoplayBot::CourseAim AutoplayBot::AlongCourse(glm::vec2 here) const {
  // The nearest point of the line, as a segment and a distance along it.
  size_t segment = 0;
  float at = 0.0f, nearest = Physics::kInfinity;
  for (size_t i = 0; i + 1 < _course.size(); ++i) {
    const glm::vec2 axis = _course[i + 1] - _course[i];
    const float length = glm::length(axis);
    // Two points in the same place have no direction, and dividing by their distance would spoil
    // the comparison.
    if (length <= 1e-3f) continue;
    const float t = glm::clamp(glm::dot(here - _course[i], axis / length), 0.0f, length);
    if (const float distance = glm::length(_course[i] + axis / length * t - here); distance < nearest) {
      nearest = distance;
      segment = i;
      at = t;
    }
  }
  if (_course.size() < 2 || nearest == Physics::kInfinity) return {_course.back(), glm::vec2(0.0f, 1.0f)};
  const glm::vec2 along = glm::normalize(_course[segment + 1] - _course[segment]);
  float ahead = at + kLookAheadMeters;
  for (size_t i = segment; i + 1 < _course.size(); ++i) {
    const float length = glm::length(_course[i + 1] - _course[i]);
    // The last segment takes whatever distance is left, so near the end the aim lies beyond the
    // goal and does not shrink onto the runner.
    if (ahead <= length || i + 2 == _course.size()) {
      return {_course[i] + glm::normalize(_course[i + 1] - _course[i]) * ahead, along};
    }
    ahead -= length;
  }
  return {_course.back(), along};
}

float AutoplayBot::CourseHeading(glm::vec3 position) const {
  const glm::vec2 toAim = AlongCourse(Flat(position)).aim - Flat(position);
  return glm::degrees(std::atan2(toAim.x, toAim.y));
}

std::optional<float> AutoplayBot::BackToLine(glm::vec3 position) const {
  const CourseAim course = AlongCourse(Flat(position));
  // On a straight stretch, stepping back from the aim by the look-ahead gives the nearest point of
  // the line. For a line along +z and a runner at (3,5), the aim (0,9) leads back to (0,5), which
  // is a heading of -90 degrees.
  const glm::vec2 toLine = course.aim - course.along * kLookAheadMeters - Flat(position);
  if (glm::length(toLine) < kOnLineMeters) return std::nullopt;
  return glm::degrees(std::atan2(toLine.x, toLine.y));
}

bool AutoplayBot::RoadCutForGood(glm::vec3 position) const {
  // Tests the same spot, 1.5 m along the course heading, that GroundAhead probes for the course.
  return GapOfDownPieceAt(Flat(position) + HeadingVector(CourseHeading(position)) * kGroundProbeMeters);
}

bool AutoplayBot::ShotOpen(const Stage& stage, const PlayerUnit& player, glm::vec3 position) const {
  // Comes first because a piece that calls for holding fire outweighs any target.
  if (NearPieceToHoldFireBy(position)) return false;
  if (EnemyAhead(stage, position) || PieceToShootAhead(position, player)) return true;
  // Nothing comes nearer any more; what a shot fells now stays down after CONTINUE.
  const glm::vec2 facing = Flat(player.transform().forward());
  // The length test must precede normalize, since a facing that points straight up or down has no
  // flat direction.
  return RoadCutForGood(position) && glm::length(facing) > 1e-3f &&
         EnemyInLane(stage, position, glm::normalize(facing), kShotReachMeters);
}

bool AutoplayBot::EnemyAhead(const Stage& stage, glm::vec3 position) const {
  // The lane starts at the runner but follows the line's direction, not the way the runner is
  // heading at the moment.
  return EnemyInLane(stage, position, AlongCourse(Flat(position)).along, kShotFarMeters);
}

bool AutoplayBot::EnemyInLane(const Stage& stage, glm::vec3 position, glm::vec2 along, float far) {
  for (const Enemy* enemy : stage.GetActiveEnemies()) {
    if (!enemy || !enemy->IsAlive() || !enemy->isActiveAndEnabled()) continue;
    if (InLane(position, along, far, enemy->transform().position())) return true;
  }
  return false;
}

bool AutoplayBot::InShotLane(glm::vec3 position, glm::vec3 target) const {
  return InLane(position, AlongCourse(Flat(position)).along, kShotFarMeters, target);
}

// Needs along at unit length, so that the dot product is metres ahead and the cross product metres
// aside. For along (0,1), an offset of (1.5,10) is inside, while (2.5,10) is too far aside and a
// target behind has a negative ahead.
bool AutoplayBot::InLane(glm::vec3 position, glm::vec2 along, float far, glm::vec3 target) {
  const glm::vec2 offset = Flat(target) - Flat(position);
  const float ahead = glm::dot(offset, along);
  const float aside = std::fabs(offset.x * along.y - offset.y * along.x);
  return ahead > kShotNearMeters && ahead < far && aside < kShotHalfWidthMeters;
}

const App::GameScene::Entities::Bag* AutoplayBot::BagOf(const PlayerUnit& player) const {
  // Looked up again when the player is another one or the remembered bag is gone.
  if (_bagOwner != &player || !_bag) {
    _bagOwner = &player;
    _bag = player.GetComponentInChildren<App::GameScene::Entities::Bag>();
  }
  return _bag.get();
}

bool AutoplayBot::BagHoldsSomething(const PlayerUnit& player) const {
  const App::GameScene::Entities::Bag* bag = BagOf(player);
  return bag && bag->Amount() > 0;
}

void AutoplayBot::PressButton(HudButton which) {
  // Asked before the HUD is searched for, which spares the search on frames that cannot tap.
  // Without a HUD or a button nothing is pressed.
  if (!TapReady()) return;
  auto* hud = FindObjectOfType<App::GameScene::Controllers::UiController>();
  if (const Quillbox::UserInterfaces::QuillButton* button = hud ? (hud->*which)() : nullptr) Tap(ScreenCenter(*button));
}

bool AutoplayBot::TapReady() {
  // A drag still held from steering is lifted first and the tap put off to a later call, so that
  // the button gets a press of its own. After a tap at frame 50 the next is possible at 62.
  if (!_pointer.Sample().held) return _frame - _lastTapFrame >= kTapIntervalFrames;
  Lift();
  return false;
}

void AutoplayBot::Tap(glm::vec2 position) {
  if (!TapReady()) return;
  _pointer.Down(position);
  // Makes the next Sample lift the pointer, which completes the tap.
  _tapping = true;
  _lastTapFrame = _frame;
}

void AutoplayBot::Lift() {
  _pointer.Up();
  // Cleared together with the pointer, so that Run starts its next drag with a fresh press and
  // anchor.
  _held = false;
}
