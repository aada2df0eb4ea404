#pragma once
// GPU copies of meshes and textures for the GL backend. A mesh is uploaded on first use and
// again when its revision changes; a texture likewise (Texture::gpuHandle keeps its name). Copies
// whose mesh or texture no longer exists are released by CollectGarbage.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class Mesh;
class Texture;
struct LifeToken;

class GlResourceCache {
 public:
  GlResourceCache() = default;
  GlResourceCache(const GlResourceCache&) = delete;
  GlResourceCache& operator=(const GlResourceCache&) = delete;
  ~GlResourceCache();

  struct MeshBuffers {
    uint32_t vertexArray = 0;
    int vertexCount = 0;
  };
  MeshBuffers Mesh(const std::shared_ptr<const ::Mesh>& mesh);
  // The GL texture name of `texture`, uploaded or refreshed as needed.
  uint32_t Texture(const ::Texture& texture);
  void CollectGarbage();

 private:
  struct MeshEntry {
    std::weak_ptr<const ::Mesh> mesh;
    uint64_t revision = 0;
    uint32_t vertexArray = 0;
    uint32_t buffer = 0;
    int vertexCount = 0;
  };
  struct TextureEntry {
    std::weak_ptr<LifeToken> life;
    uint32_t name = 0;
  };
  void Upload(MeshEntry& entry, const ::Mesh& mesh);

  std::map<const ::Mesh*, MeshEntry> _meshes;
  std::vector<TextureEntry> _textures;
};
