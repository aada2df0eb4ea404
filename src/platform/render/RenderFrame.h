#pragma once
// Everything one frame draws, gathered from the scene by the RenderSystem and handed to a
// backend: plain data, so the null backend and tests can read what would be on screen.
#include <memory>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

class Behaviour;
class Mesh;
class Renderer;
class Texture;
struct DrawList2D;
struct DrawList3D;

struct MeshDraw {
  const Renderer* renderer = nullptr;
  std::shared_ptr<const Mesh> mesh;
  glm::mat4 model{1.0f};
  glm::vec4 color{1.0f};
  const Texture* texture = nullptr;
  float rimLight = 0.0f;  // the material's Material::RimLight
};

// Unlit, world-space triangles for particles and lines. The fragment keeps the disc inside
// uv 0..1 (particles are round); lines use the disc's centre (0.5, 0.5), so they are solid.
struct EffectVertex {
  glm::vec3 position;
  glm::vec2 uv;
  glm::vec4 color;
};

// A soft dark disc on the ground under a figure or prop.
struct BlobShadowDraw {
  const Behaviour* caster = nullptr;
  glm::vec3 centre{0.0f};  // on the ground, a hair above it
  float radius = 0.0f;
  float opacity = 0.0f;  // already faded with the caster's height above the ground
};

// The camera, the light, the fog and the sky of a frame.
struct FrameSetup {
  int width = 0;
  int height = 0;
  bool hasCamera = false;  // without one only the overlays are drawn, over black
  glm::mat4 view{1.0f};
  glm::mat4 projection{1.0f};
  glm::vec3 cameraPosition{0.0f};
  glm::vec4 background{0.0f, 0.0f, 0.0f, 1.0f};
  bool fog = false;
  glm::vec3 fogColor{0.5f};
  float fogDensity = 0.0f;
  glm::vec3 ambient{0.0f};
  bool sky = false;  // a gradient behind the scene instead of the plain background
  glm::vec3 skyTop{0.0f};
  glm::vec3 skyHorizon{0.0f};
  glm::vec3 lightDirection{0.0f, -1.0f, 0.0f};  // the way the light travels
  glm::vec3 lightColor{0.0f};                   // colour times intensity; black without a light
};

struct RenderFrame {
  FrameSetup setup;
  std::vector<MeshDraw> opaque;
  std::vector<MeshDraw> transparent;  // far to near
  std::vector<BlobShadowDraw> shadows;
  std::vector<EffectVertex> effects;  // triangles
  std::vector<const DrawList3D*> worldLists;  // world-space UI, drawn into the scene after its meshes
  int particleCount = 0;
  int lineCount = 0;
  std::vector<const DrawList2D*> overlays;  // drawn in order over the scene

  // Empties the lists but keeps their memory: a frame is gathered every 25 ms.
  void Clear();
};
