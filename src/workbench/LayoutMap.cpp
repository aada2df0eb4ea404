/*
 * Draws one stage layout from above into a PNG. RunMap sets up the platform with a null renderer,
 * instantiates the layout's prefab and runs one frame, which must come before painting because the
 * navigation mesh is built in it. LayoutPainter then reads the placed objects and paints them in
 * layers on a canvas sized to the course. World x and z become the map's two axes and height is
 * dropped. Failures go through Fail, which prints the reason and supplies the exit code.
 */
#include "workbench/LayoutMap.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>

#include "enemies/Enemy.h"
#include "game_common/ConstValue.h"
#include "game_flow/GameSceneController.h"
#include "platform/assets/Instantiate.h"
#include "platform/assets/Prefab.h"
#include "platform/assets/Resources.h"
#include "platform/core/GameObject.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Runtime.h"
#include "platform/input/ScriptedPointer.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/prefs/AtomicFile.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/systems/PlatformSystems.h"
#include "props/Obstacle.h"
#include "stage/EnemyActivator.h"
#include "stage/Stage.h"
#include "stage/StageZone.h"
#include "workbench/MapCanvas.h"

namespace {

using App::GameScene::Entities::Enemy;
using App::GameScene::Entities::Obstacle;
using App::GameScene::Libs::StageZones::StageZone;
using Footprint = std::array<glm::vec2, 4>;

// With 3 m of margin on both sides, a course 20 m wide takes 26 m, which is 260 pixels at this
// scale.
constexpr float kPixelsPerMeter = 10.0f;
constexpr float kMarginMeters = 3.0f;
constexpr float kTitleMeters = 4.0f;  // room above the course for the layout's number
constexpr int64_t kFrameMicros = 25000;
const glm::vec4 kBackground{0.10f, 0.11f, 0.14f, 1.0f};
const glm::vec4 kNavMesh{0.05f, 0.25f, 0.15f, 0.55f};
const glm::vec4 kNavEdge{0.25f, 0.85f, 0.45f, 0.8f};
const glm::vec4 kTrigger{1.0f, 0.6f, 0.1f, 0.9f};
const glm::vec4 kGoal{1.0f, 0.85f, 0.1f, 0.85f};
const glm::vec4 kStart{0.2f, 1.0f, 0.3f, 1.0f};
const glm::vec4 kRoute{1.0f, 1.0f, 1.0f, 0.35f};
const glm::vec4 kSetPiece{0.3f, 0.9f, 0.95f, 0.9f};
const glm::vec4 kText{1.0f, 1.0f, 1.0f, 1.0f};

glm::vec2 Flat(glm::vec3 v) { return {v.x, v.z}; }

// Takes the corners at the box's mid-height through its transform, so a turned or scaled box keeps
// its true outline. They run round the box in order; swapping two would make the polygon cross
// itself.
Footprint FootprintOf(const BoxCollider& box) {
  const glm::vec3 half = box.size() * 0.5f, c = box.center();
  const Transform& t = box.transform();
  return {Flat(t.TransformPoint(c + glm::vec3(-half.x, 0, -half.z))), Flat(t.TransformPoint(c + glm::vec3(half.x, 0, -half.z))),
          Flat(t.TransformPoint(c + glm::vec3(half.x, 0, half.z))), Flat(t.TransformPoint(c + glm::vec3(-half.x, 0, half.z)))};
}

glm::vec4 EnemyColor(Enemy::EnemyKind kind) {
  switch (kind) {
    case Enemy::EnemyKind::Normal: return {0.92f, 0.92f, 0.92f, 1};
    case Enemy::EnemyKind::Large: return {1.0f, 0.55f, 0.15f, 1};
    case Enemy::EnemyKind::Fast: return {0.2f, 0.8f, 1.0f, 1};
    case Enemy::EnemyKind::ExtraLarge: return {0.95f, 0.15f, 0.2f, 1};
    case Enemy::EnemyKind::Shooter: return {0.75f, 0.35f, 1.0f, 1};
  }
  // Reached only by a value outside the cases above.
  return {1, 1, 1, 1};
}

// In metres, like the positions: a Large enemy is 1.5 m across, or 15 pixels.
float EnemyRadius(Enemy::EnemyKind kind) {
  if (kind == Enemy::EnemyKind::ExtraLarge) return 1.1f;
  return kind == Enemy::EnemyKind::Large ? 0.75f : 0.5f;
}

glm::vec4 PropColor(Obstacle::ObstacleKind kind) {
  switch (kind) {
    case Obstacle::ObstacleKind::Ammo: return {0.55f, 0.75f, 0.3f, 1};
    case Obstacle::ObstacleKind::Expander: return {0.3f, 0.5f, 1.0f, 1};
    case Obstacle::ObstacleKind::Bomb: return {0.15f, 0.15f, 0.15f, 1};
    case Obstacle::ObstacleKind::Coin: return {1.0f, 0.8f, 0.0f, 1};
  }
  return {1, 1, 1, 1};
}

glm::vec4 ZoneColor(int index) {
  static constexpr std::array<glm::vec4, 6> kPalette{glm::vec4{1.0f, 0.35f, 0.35f, 1}, {0.35f, 0.7f, 1.0f, 1}, {1.0f, 0.8f, 0.3f, 1},
                                                     {0.6f, 1.0f, 0.5f, 1},           {1.0f, 0.5f, 0.9f, 1}, {0.5f, 1.0f, 1.0f, 1}};
  // The colours repeat after six zones: index 6 gives 6 % 6 = 0, the first colour again.
  return kPalette[static_cast<size_t>(index) % kPalette.size()];
}

// Starts inside out, with min above max, so the first point added sets both corners and empty()
// holds until then. A single point makes a box of no size that is not empty.
struct Bounds {
  glm::vec2 min{1e9f};
  glm::vec2 max{-1e9f};
  void Add(glm::vec2 p) {
    min = glm::min(min, p);
    max = glm::max(max, p);
  }
  bool empty() const { return min.x > max.x; }
};

class LayoutPainter {
 public:
  LayoutPainter(GameObject& layout, int number) : _layout(layout), _number(number) {}

  // Later layers cover earlier ones: the ground goes first, and the start arrow and title come
  // last so that nothing hides them.
  RgbaImage Paint() {
    const Bounds course = CourseBounds();
    // The title's room is added at the high z end only, so the course sits 3 m from the other
    // edges and 7 m from that one.
    MapCanvas canvas(course.min - kMarginMeters, course.max + glm::vec2(kMarginMeters, kMarginMeters + kTitleMeters),
                     kPixelsPerMeter, kBackground);
    PaintGround(canvas);
    PaintNavMesh(canvas);
    PaintTriggers(canvas);
    PaintZones(canvas);
    PaintThings(canvas);
    PaintStartAndRoute(canvas);
    canvas.Text(glm::vec2(course.min.x - kMarginMeters + 1.0f, course.max.y + kMarginMeters + kTitleMeters - 1.0f),
                "LAYOUT " + std::to_string(_number), 20.0f, kText);
    return canvas.image();
  }

 private:
  std::vector<BoxCollider*> Boxes() const { return _layout.GetComponentsInChildren<BoxCollider>(true); }

  // Measured from box colliders alone, triggers included; an enemy or prop standing outside them
  // does not widen the map.
  Bounds CourseBounds() const {
    Bounds bounds;
    for (const BoxCollider* box : Boxes()) {
      for (const glm::vec2 corner : FootprintOf(*box)) bounds.Add(corner);
    }
    // A layout without boxes still needs a valid area: around the root's position the margins
    // alone give 6 m by 10 m.
    if (bounds.empty()) bounds.Add(Flat(_layout.transform().position()));
    return bounds;
  }

  void PaintGround(MapCanvas& canvas) const {
    const int ground = LayerMask::NameToLayer("Ground");
    for (const BoxCollider* box : Boxes()) {
      // Triggers are skipped even on the ground layer, since they are not floor.
      if (box->isTrigger() || box->gameObject().layer() != ground) continue;
      const MeshRenderer* renderer = box->GetComponentInChildren<MeshRenderer>();  // a lifted floor draws from a child
      // A floor without a renderer or material is drawn mid-grey instead of being left out.
      const glm::vec4 color = renderer && renderer->sharedMaterial() ? renderer->sharedMaterial()->color() : glm::vec4(0.5f);
      const Footprint footprint = FootprintOf(*box);
      // The fill is darkened to three quarters, 0.8 becoming 0.6, so the full-colour outline still
      // shows where floors of one colour meet.
      canvas.FillPolygon(footprint, glm::vec4(glm::vec3(color) * 0.75f, 1.0f));
      canvas.OutlinePolygon(footprint, glm::vec4(glm::vec3(color), 1.0f), 1.0f);
    }
  }

  static void PaintNavMesh(MapCanvas& canvas) {
    const NavigationSystem* navigation = NavigationSystem::Current();
    // Without a navigation system the map is drawn all the same, only without the mesh.
    if (!navigation) return;
    for (const std::vector<glm::vec3>& polygon : navigation->MeshPolygons()) {
      std::vector<glm::vec2> corners;
      for (const glm::vec3& corner : polygon) corners.push_back(Flat(corner));
      canvas.FillPolygon(corners, kNavMesh);
      canvas.OutlinePolygon(corners, kNavEdge, 1.0f);
    }
  }

  void PaintTriggers(MapCanvas& canvas) const {
    for (const auto* activator : _layout.GetComponentsInChildren<App::GameScene::Libs::StageZones::EnemyActivator>(true)) {
      // The outline is that of the activator's own box; one without a BoxCollider leaves no mark.
      if (const BoxCollider* box = activator->GetComponent<BoxCollider>()) canvas.OutlinePolygon(FootprintOf(*box), kTrigger, 3.0f);
    }
    for (const BoxCollider* box : Boxes()) {
      // Both tests are needed: a box with the goal's tag that is not a trigger is not painted as
      // the goal.
      if (box->isTrigger() && box->CompareTag(App::Libs::ConstValue::Tags::Goal)) canvas.FillPolygon(FootprintOf(*box), kGoal);
    }
  }

  // Each zone outlined around what it holds (enemies, triggers, props), numbered in the stage's order.
  static Bounds ZoneBounds(const StageZone& zone) {
    // Enemies and props count as points, activators with all four corners. A zone that holds none
    // of these comes back empty, which PaintZones relies on.
    Bounds bounds;
    for (const Enemy* enemy : zone.GetComponentsInChildren<Enemy>(true)) bounds.Add(Flat(enemy->transform().position()));
    for (const Obstacle* prop : zone.GetComponentsInChildren<Obstacle>(true)) bounds.Add(Flat(prop->transform().position()));
    for (const auto* activator : zone.GetComponentsInChildren<App::GameScene::Libs::StageZones::EnemyActivator>(true)) {
      if (const BoxCollider* box = activator->GetComponent<BoxCollider>()) {
        for (const glm::vec2 corner : FootprintOf(*box)) bounds.Add(corner);
      }
    }
    return bounds;
  }

  void PaintZones(MapCanvas& canvas) const {
    const std::vector<StageZone*> zones = _layout.GetComponentsInChildren<StageZone>(true);
    for (size_t i = 0; i < zones.size(); ++i) {
      const Bounds bounds = ZoneBounds(*zones[i]);
      // Skips the drawing but not the number: if the second of three zones is empty, the labels
      // read 1 and 3.
      if (bounds.empty()) continue;
      // Padding keeps a zone with a single enemy visible, as a square 3 m on a side.
      const glm::vec2 low = bounds.min - 1.5f, high = bounds.max + 1.5f;
      const Footprint box{low, {high.x, low.y}, high, {low.x, high.y}};
      canvas.OutlinePolygon(box, ZoneColor(static_cast<int>(i)), 2.0f);
      canvas.Text(glm::vec2(low.x + 0.4f, high.y - 0.4f), std::to_string(i + 1), 15.0f, ZoneColor(static_cast<int>(i)));
    }
  }

  void PaintThings(MapCanvas& canvas) const {
    for (const BoxCollider* box : Boxes()) {
      // Either mark makes a set piece: the watch tower's tag or the Gimmick layer.
      if (box->CompareTag(App::Libs::ConstValue::Tags::WatchTower) || box->gameObject().layer() == LayerMask::NameToLayer("Gimmick")) {
        canvas.OutlinePolygon(FootprintOf(*box), kSetPiece, 3.0f);
      }
    }
    for (const Obstacle* prop : _layout.GetComponentsInChildren<Obstacle>(true)) {
      const glm::vec2 at = Flat(prop->transform().position());
      // Corners go round from the high z tip, 0.6 m from the centre, so a prop is 1.2 m from tip
      // to tip.
      const Footprint diamond{at + glm::vec2(0, 0.6f), at + glm::vec2(0.6f, 0), at - glm::vec2(0, 0.6f), at - glm::vec2(0.6f, 0)};
      canvas.FillPolygon(diamond, PropColor(prop->Kind()));
      canvas.OutlinePolygon(diamond, glm::vec4(1.0f), 1.0f);
    }
    // Drawn after the props, so an enemy standing on one stays in view.
    for (const Enemy* enemy : _layout.GetComponentsInChildren<Enemy>(true)) {
      const glm::vec2 at = Flat(enemy->transform().position());
      const float radius = EnemyRadius(enemy->Kind());
      // Must be drawn before the coloured disc, which covers all but the outer 0.25 m.
      if (enemy->Mode() == Enemy::ActionMode::Stay) canvas.Disc(at, radius + 0.25f, glm::vec4(0, 0, 0, 1));  // a dark ring: it stands
      canvas.Disc(at, radius, EnemyColor(enemy->Kind()));
    }
  }

  void PaintStartAndRoute(MapCanvas& canvas) const {
    const Transform* start = _layout.transform().Find("Start");
    // Start anchors both the line and the arrow, so without it neither is drawn; a missing Route
    // only leaves the line without turns.
    if (!start) return;
    std::vector<glm::vec2> line{Flat(start->position())};
    if (const Transform* route = _layout.transform().Find("Route")) {
      // The order of Route's children is the order of the turns, so rearranging them changes the
      // line.
      for (int i = 0; i < route->childCount(); ++i) line.push_back(Flat(route->GetChild(i)->position()));
    }
    for (const BoxCollider* box : Boxes()) {
      if (box->isTrigger() && box->CompareTag(App::Libs::ConstValue::Tags::Goal)) {
        line.push_back(Flat(box->transform().position()));
        // The line ends at the first goal box found, though PaintTriggers fills every one.
        break;
      }
    }
    for (size_t i = 0; i + 1 < line.size(); ++i) canvas.Line(line[i], line[i + 1], kRoute, 2.0f);
    // side is ahead turned a quarter: facing (0, 1) gives (1, 0). From a start at the origin the
    // arrow's corners are then (0, 1.6), (1, -0.8) and (-1, -0.8).
    const glm::vec2 at = line.front(), ahead = glm::normalize(Flat(start->forward())), side(ahead.y, -ahead.x);
    const std::array<glm::vec2, 3> arrow{at + ahead * 1.6f, at - ahead * 0.8f + side, at - ahead * 0.8f - side};
    canvas.FillPolygon(arrow, kStart);
  }

  GameObject& _layout;
  int _number;
};

// Returns the exit code so that RunMap can report and leave in one statement.
int Fail(const std::string& why) {
  std::fprintf(stderr, "nozzle-dash: no map: %s\n", why.c_str());
  return 1;
}

}  // namespace

int RunMap(int map, const std::string& out, const std::string& assets, Runtime& runtime) {
  // The backend and pointer are declared before the systems that are given them, so they are
  // destroyed after them.
  NullRenderBackend backend;
  ScriptedPointer idle;
  const PlatformSystems systems(runtime, {.assetsDirectory = assets, .renderBackend = backend, .pointer = idle});
  const std::string path = App::GameScene::Controllers::GameSceneController::StagePathPrefix + std::to_string(map);
  const std::shared_ptr<Prefab> prefab = Resources::Load<Prefab>(path);
  if (!prefab) {
    // An empty error text is read as a layout that does not exist; otherwise the text says why it
    // could not be loaded.
    const std::string why = Resources::LastError(path);
    return Fail("layout " + std::to_string(map) + " (" + path + ") " + (why.empty() ? "does not exist" : "cannot be loaded: " + why));
  }
  GameObject* layout = Instantiate(*prefab);
  // The Stage must be on the root itself; one on a child is not accepted.
  if (!layout || !layout->GetComponent<App::GameScene::Entities::Stage>()) return Fail(path + " has no Stage on its root");
  runtime.RunFrameMicros(kFrameMicros);  // starts the components: the navigation mesh is built
  const RgbaImage image = LayoutPainter(*layout, map).Paint();
  // The result is tested for success, not for existence, and a failed write ends with the writer's
  // own error text.
  if (const AtomicFile::Result written = AtomicFile::Write(out, PngFile::Encode(image), AtomicFile::Access::Umask); !written) {
    return Fail(written.error);
  }
  std::printf("wrote %s (%d x %d, layout %d from above)\n", out.c_str(), image.width, image.height, map);
  return 0;
}
