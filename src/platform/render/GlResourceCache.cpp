/*
 * Keeps GPU copies of meshes and textures and refreshes them on demand. Mesh and Texture create
 * the GL objects at first use and upload again when the source's revision differs from the one
 * last uploaded. The cache holds only weak references, so it never keeps a mesh or texture alive;
 * CollectGarbage deletes the GL objects of those that are gone. Every call that touches GL, the
 * destructor included, needs the context current.
 */
#include "platform/render/GlResourceCache.h"

#include "platform/render/Gl.h"

#include <algorithm>

#include "platform/render/Mesh.h"
#include "platform/render/Texture.h"

namespace {

constexpr int kFloatsPerVertex = 8;  // position 3, normal 3, uv 2

void DeleteMeshBuffers(uint32_t vertexArray, uint32_t buffer) {
  glDeleteVertexArrays(1, &vertexArray);
  glDeleteBuffers(1, &buffer);
}

// A token that still exists but no longer points to an object counts as dead too.
bool TextureAlive(const std::weak_ptr<LifeToken>& life) {
  const std::shared_ptr<LifeToken> token = life.lock();
  return token && token->object != nullptr;
}

}  // namespace

GlResourceCache::~GlResourceCache() {
  for (auto& [key, entry] : _meshes) DeleteMeshBuffers(entry.vertexArray, entry.buffer);
  for (TextureEntry& entry : _textures) {
    // The texture may outlive the backend; it must not keep a name from a dead context.
    if (const std::shared_ptr<LifeToken> token = entry.life.lock(); token && token->object) {
      static_cast<::Texture*>(token->object)->gpuHandle = 0;
    }
    glDeleteTextures(1, &entry.name);
  }
}

// Entries are keyed by address, and the weak reference tells whether the address still means the
// same mesh. A fresh entry fails that test as well and starts from revision 0. The mesh must not
// be null.
GlResourceCache::MeshBuffers GlResourceCache::Mesh(const std::shared_ptr<const ::Mesh>& mesh) {
  MeshEntry& entry = _meshes[mesh.get()];
  if (entry.mesh.lock() != mesh) entry.revision = 0;  // a new mesh at a freed one's address
  entry.mesh = mesh;
  if (entry.revision != mesh->revision()) Upload(entry, *mesh);
  return {entry.vertexArray, entry.vertexCount};
}

// The vertex array remembers the layout and its buffer, so both are set up once and later uploads
// only replace the data.
void GlResourceCache::Upload(MeshEntry& entry, const ::Mesh& mesh) {
  if (!entry.vertexArray) {
    glGenVertexArrays(1, &entry.vertexArray);
    glGenBuffers(1, &entry.buffer);
    glBindVertexArray(entry.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, entry.buffer);
    // 8 floats make 32 bytes per vertex, with the normal at byte 12 and the uv at byte 24.
    const GLsizei stride = kFloatsPerVertex * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(6 * sizeof(float)));
  }
  std::vector<float> data;
  data.reserve(mesh.vertexCount() * kFloatsPerVertex);
  for (size_t i = 0; i < mesh.vertexCount(); ++i) {
    const glm::vec3 p = mesh.positions[i];
    // Short or missing normals point up, and missing uvs become (0, 0), so the arrays need not
    // match the positions in length.
    const glm::vec3 n = i < mesh.normals.size() ? mesh.normals[i] : glm::vec3(0, 1, 0);
    const glm::vec2 uv = i < mesh.uvs.size() ? mesh.uvs[i] : glm::vec2(0);
    data.insert(data.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y});
  }
  // The array buffer binding is not part of the vertex array's state, so another buffer may be
  // bound by now.
  glBindBuffer(GL_ARRAY_BUFFER, entry.buffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_DYNAMIC_DRAW);
  entry.vertexCount = static_cast<int>(mesh.vertexCount());
  entry.revision = mesh.revision();
}

// Leaves the texture bound on the active unit, even when nothing is uploaded.
uint32_t GlResourceCache::Texture(const ::Texture& texture) {
  auto& target = const_cast<::Texture&>(texture);  // the GPU slot is the backend's to fill
  if (!target.gpuHandle) {
    glGenTextures(1, &target.gpuHandle);
    target.uploadedRevision = 0;
    _textures.push_back({texture.Life(), target.gpuHandle});
  }
  glBindTexture(GL_TEXTURE_2D, target.gpuHandle);
  const size_t expected = static_cast<size_t>(std::max(0, texture.width())) * static_cast<size_t>(std::max(0, texture.height())) * 4;
  // Pixels that do not fill width by height at 4 bytes each are not uploaded. The revision stays
  // unmarked, so the next call tries again.
  if (target.uploadedRevision != texture.revision() && expected > 0 && texture.pixels().size() == expected) {
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width(), texture.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 texture.pixels().data());
    // GL's default minifying filter expects mipmaps, and without them the texture would be
    // incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    target.uploadedRevision = texture.revision();
  }
  return target.gpuHandle;
}

// Entries whose owner still lives stay, however long unused.
void GlResourceCache::CollectGarbage() {
  std::erase_if(_meshes, [](auto& item) {
    if (!item.second.mesh.expired()) return false;
    DeleteMeshBuffers(item.second.vertexArray, item.second.buffer);
    return true;
  });
  std::erase_if(_textures, [](TextureEntry& entry) {
    if (TextureAlive(entry.life)) return false;
    glDeleteTextures(1, &entry.name);
    return true;
  });
}
