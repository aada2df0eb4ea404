/*
 * Generates the built-in meshes from formulas and keeps each one once it is built. Round shapes
 * are a profile of radius and height that Revolve turns about the Y axis; the box and the plane
 * are laid out corner by corner. Vertex order decides which way a face points, so steps that
 * reshape a mesh must not mirror it and are followed by RecalculateNormals. Get shares one const
 * object among its callers, so all changes, blend shapes included, happen before a builder
 * returns.
 */
#include "platform/render/Primitives.h"

#include <array>
#include <cmath>
#include <functional>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

namespace {

constexpr float kPi = glm::pi<float>();

struct ProfilePoint {
  float radius;
  float y;
};

// Revolves a bottom-to-top profile about Y; faces point away from the axis.
Mesh Revolve(const std::vector<ProfilePoint>& profile, int segments) {
  Mesh mesh;
  const auto at = [&](size_t ring, int segment) {
    const float angle = 2.0f * kPi * static_cast<float>(segment) / static_cast<float>(segments);
    return glm::vec3(profile[ring].radius * std::cos(angle), profile[ring].y, profile[ring].radius * std::sin(angle));
  };
  // On the last quad s + 1 equals segments, so the seam closes with u = 1 instead of jumping back
  // to 0.
  const auto uv = [&](size_t ring, int segment) {
    return glm::vec2(static_cast<float>(segment) / static_cast<float>(segments),
                     static_cast<float>(ring) / static_cast<float>(profile.size() - 1));
  };
  const auto addIfFace = [&](size_t r0, int s0, size_t r1, int s1, size_t r2, int s2) {
    const glm::vec3 a = at(r0, s0), b = at(r1, s1), c = at(r2, s2);
    // Where a ring has radius 0, one triangle of each quad collapses and is left out. The sphere's
    // 8 bands of 12 quads would give 192 triangles; without 12 at each pole, 168 remain.
    if (glm::length(glm::cross(b - a, c - a)) > 1e-9f) mesh.AddTriangle(a, b, c, uv(r0, s0), uv(r1, s1), uv(r2, s2));
  };
  for (size_t ring = 0; ring + 1 < profile.size(); ++ring) {
    for (int s = 0; s < segments; ++s) {
      // At angle 0 the edges from the first corner run along +Y and roughly +Z, and their cross
      // product is +X, away from the axis. Swapping two corners would turn the face inward.
      addIfFace(ring, s, ring + 1, s, ring, s + 1);
      addIfFace(ring, s + 1, ring + 1, s, ring + 1, s + 1);
    }
  }
  mesh.RecalculateNormals();
  return mesh;
}

// Angles are measured from the horizontal: -pi/2 is the bottom pole, 0 the widest ring and pi/2
// the top pole. The result has steps + 1 points, both ends included.
std::vector<ProfilePoint> Arc(float radius, float centreY, float fromAngle, float toAngle, int steps) {
  std::vector<ProfilePoint> points;
  for (int i = 0; i <= steps; ++i) {
    const float a = fromAngle + (toAngle - fromAngle) * static_cast<float>(i) / static_cast<float>(steps);
    const float r = radius * std::cos(a);
    points.push_back({std::abs(r) < 1e-6f ? 0.0f : r, centreY + radius * std::sin(a)});  // poles meet exactly
  }
  return points;
}

Mesh MakeBox(float halfSize, const std::array<std::array<glm::vec3, 3>, 6>& faces) {
  Mesh mesh;
  for (const auto& face : faces) {
    const glm::vec3 &n = face[0], &u = face[1], &v = face[2];
    // For the kX face, corner(-1, -1) is (0.5, -0.5, -0.5).
    const auto corner = [&](float su, float sv) { return halfSize * (n + su * u + sv * v); };
    mesh.AddTriangle(corner(-1, -1), corner(1, -1), corner(-1, 1), {0, 0}, {1, 0}, {0, 1});
    mesh.AddTriangle(corner(1, -1), corner(1, 1), corner(-1, 1), {1, 0}, {1, 1}, {0, 1});
  }
  mesh.RecalculateNormals();
  return mesh;
}

// Each face as (normal, u, v) with cross(u, v) = normal, so the two triangles face outward.
const glm::vec3 kX{1, 0, 0}, kY{0, 1, 0}, kZ{0, 0, 1};

Mesh Box() {
  return MakeBox(0.5f, {{{kX, kY, kZ}, {-kX, kZ, kY}, {kY, kZ, kX}, {-kY, kX, kZ}, {kZ, kX, kY}, {-kZ, kY, kX}}});
}

Mesh Plane() {
  Mesh mesh;
  const float h = 5.0f;
  // Ten units square at y = 0, facing +Y, with no faces for the underside.
  mesh.AddTriangle({-h, 0, -h}, {-h, 0, h}, {h, 0, -h}, {0, 0}, {0, 1}, {1, 0});
  mesh.AddTriangle({-h, 0, h}, {h, 0, h}, {h, 0, -h}, {0, 1}, {1, 1}, {1, 0});
  mesh.RecalculateNormals();
  return mesh;
}

Mesh Sphere() { return Revolve(Arc(0.5f, 0.0f, -kPi / 2, kPi / 2, 8), 12); }

Mesh Capsule() {
  // The lower arc ends at y = -0.5 and the upper one starts at y = 0.5, both at radius 0.5, so the
  // band between them forms the straight side. The whole is 2 high.
  std::vector<ProfilePoint> profile = Arc(0.5f, -0.5f, -kPi / 2, 0.0f, 4);
  const std::vector<ProfilePoint> top = Arc(0.5f, 0.5f, 0.0f, kPi / 2, 4);
  profile.insert(profile.end(), top.begin(), top.end());
  return Revolve(profile, 12);
}

// The profile starts and ends on the axis, which closes the tube with flat caps.
Mesh Cylinder() { return Revolve({{0, -1}, {0.5f, -1}, {0.5f, 1}, {0, 1}}, 12); }

// Adds a blend shape whose offset at each vertex comes from the vertex's rest position.
void AddShape(Mesh& mesh, std::string name, const std::function<glm::vec3(const glm::vec3&)>& delta) {
  // Offsets are matched to vertices by index and computed once, so the positions must be final by
  // now.
  BlendShape shape{std::move(name), {}};
  shape.deltas.reserve(mesh.vertexCount());
  for (const glm::vec3& p : mesh.positions) shape.deltas.push_back(delta(p));
  mesh.blendShapes.push_back(std::move(shape));
}

constexpr glm::vec3 kEmptyBagScale{0.8f, 0.55f, 0.35f};
// The full bag keeps its front (+Z, worn against a back) where the empty pouch's front is, so the
// bag swells away from whoever carries it.
constexpr glm::vec3 kFullBagShift{0.0f, 0.0f, -0.5f * (1.0f - kEmptyBagScale.z)};

Mesh Bag() {
  Mesh mesh = Revolve(Arc(0.5f, 0.0f, -kPi / 2, kPi / 2, 10), 16);
  // Taken before the squash below. Both lists hold the same vertices in the same order, which lets
  // Fill be a plain difference by index.
  std::vector<glm::vec3> full = mesh.positions;
  // The shift is -0.325 in z, putting the full front at 0.5 - 0.325 = 0.175, equal to the empty
  // front at 0.5 * 0.35.
  for (glm::vec3& p : full) p += kFullBagShift;
  for (glm::vec3& p : mesh.positions) p *= kEmptyBagScale;
  mesh.RecalculateNormals();
  for (int i = 0; i < 5; ++i) {
    const float azimuth = 2.0f * kPi * static_cast<float>(i) / 5.0f;
    // The five centres lie 72 degrees apart around the bag, slightly above its middle.
    const glm::vec3 centre = glm::normalize(glm::vec3(std::cos(azimuth), 0.2f, std::sin(azimuth)));
    AddShape(mesh, "Wobble" + std::to_string(i), [centre](const glm::vec3& p) {
      // Dividing by the scale undoes the squash, so the direction is the vertex's place on the
      // original sphere.
      const glm::vec3 dir = glm::length(p) > 1e-6f ? glm::normalize(p / kEmptyBagScale) : glm::vec3(0, 1, 0);
      const float closeness = glm::dot(dir, centre);
      // The push is 0.12 at the centre and falls off smoothly, to about 0.002 at a right angle
      // from it.
      return dir * (0.12f * std::exp(-(1.0f - closeness) * 4.0f));
    });
  }
  // Only the lower half moves, and more the lower it is: a vertex at y = -0.2 drops by 0.12.
  AddShape(mesh, "Sag", [](const glm::vec3& p) { return glm::vec3(0, -0.6f * std::max(0.0f, -p.y), 0); });
  BlendShape fill{"Fill", {}};
  for (size_t i = 0; i < full.size(); ++i) fill.deltas.push_back(full[i] - mesh.positions[i]);
  mesh.blendShapes.push_back(std::move(fill));
  return mesh;
}

constexpr float kHoseRadius = 0.1f;

Mesh Hose() {
  std::vector<ProfilePoint> profile;
  // Thirteen rings give the bulges vertices to move along the length. The profile never reaches
  // the axis, so both ends stay open.
  for (int i = 0; i <= 12; ++i) profile.push_back({kHoseRadius, static_cast<float>(i) / 12.0f});
  Mesh mesh = Revolve(profile, 10);
  // A quarter turn about X lays the tube along +Z without mirroring its faces.
  for (glm::vec3& p : mesh.positions) p = {p.x, -p.z, p.y};
  mesh.RecalculateNormals();
  const auto bulge = [](float from) {
    return [from](const glm::vec3& p) {
      // Each bulge covers half the length. For BulgeA, z = 0.25 gives t = 0.5 and the radius grows
      // from 0.1 to 0.18; the sine returns to 0 at both ends, so the two bulges meet without a
      // step.
      const float t = (p.z - from) / 0.5f;
      if (t < 0.0f || t > 1.0f) return glm::vec3(0.0f);
      const glm::vec2 radial = glm::vec2(p.x, p.y) / kHoseRadius;
      return glm::vec3(radial * (0.8f * kHoseRadius * std::sin(kPi * t)), 0.0f);
    };
  };
  AddShape(mesh, "BulgeA", bulge(0.0f));
  AddShape(mesh, "BulgeB", bulge(0.5f));
  return mesh;
}

std::shared_ptr<const Mesh> Build(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Box: return std::make_shared<const Mesh>(Box());
    case PrimitiveType::Sphere: return std::make_shared<const Mesh>(Sphere());
    case PrimitiveType::Capsule: return std::make_shared<const Mesh>(Capsule());
    case PrimitiveType::Cylinder: return std::make_shared<const Mesh>(Cylinder());
    case PrimitiveType::Plane: return std::make_shared<const Mesh>(Plane());
    case PrimitiveType::Bag: return std::make_shared<const Mesh>(Bag());
    case PrimitiveType::Hose: return std::make_shared<const Mesh>(Hose());
  }
  return std::make_shared<const Mesh>(Box());
}

}  // namespace

namespace Primitives {

std::shared_ptr<const Mesh> Get(PrimitiveType type) {
  // The size must match the number of PrimitiveType values, which serve as indexes; for a value
  // beyond it, at() throws instead of reaching Build.
  static std::array<std::shared_ptr<const Mesh>, 7> cache;
  std::shared_ptr<const Mesh>& slot = cache.at(static_cast<size_t>(type));
  if (!slot) slot = Build(type);
  return slot;
}

}  // namespace Primitives
