/*
 * Draws one gathered frame at a time through OpenGL, into the window or an offscreen target, and
 * can read the picture back. Draw binds and clears the target, then runs the scene passes from sky
 * to effects, the 2D overlays and last the window's overlay hooks. The passes share GL state and
 * one streamed vertex buffer, so each sets what it relies on and restores depth writing when done.
 * ReadPixels uses the frame size that the last Draw stored. Everything here, destruction included,
 * needs the GL context to be current.
 */
#include "platform/render/GlBackend.h"

#include "platform/render/Gl.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/core/Debug.h"
#include "platform/render/DrawList2D.h"
#include "platform/render/DrawList3D.h"
#include "platform/render/GlPrograms.h"
#include "platform/render/GlResourceCache.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/Window.h"

namespace {

// Uniforms that the scene and effects programs share.
struct ViewUniforms {
  // A name the program does not use gives location -1, which glUniform calls ignore, so one set of
  // names can serve several programs.
  GLint viewProjection, fog, fogColor, fogDensity, cameraPosition;
  explicit ViewUniforms(GLuint program)
      : viewProjection(glGetUniformLocation(program, "uViewProjection")),
        fog(glGetUniformLocation(program, "uFog")),
        fogColor(glGetUniformLocation(program, "uFogColor")),
        fogDensity(glGetUniformLocation(program, "uFogDensity")),
        cameraPosition(glGetUniformLocation(program, "uCameraPosition")) {}
  // glUniform calls write to the program in use, so glUseProgram must come before this.
  void Set(const FrameSetup& s) const {
    const glm::mat4 viewProjection_ = s.projection * s.view;
    glUniformMatrix4fv(viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection_));
    glUniform1i(fog, s.fog ? 1 : 0);
    glUniform3fv(fogColor, 1, glm::value_ptr(s.fogColor));
    glUniform1f(fogDensity, s.fogDensity);
    glUniform3fv(cameraPosition, 1, glm::value_ptr(s.cameraPosition));
  }
};

// DrawMeshes sets the view, light and ambient values once per pass; model, normalMatrix, color,
// hasTexture and rim change with each mesh.
struct SceneUniforms {
  ViewUniforms view;
  GLint model, normalMatrix, color, texture, hasTexture, lightDirection, lightColor, ambient, rim;
  explicit SceneUniforms(GLuint p)
      : view(p),
        model(glGetUniformLocation(p, "uModel")),
        normalMatrix(glGetUniformLocation(p, "uNormalMatrix")),
        color(glGetUniformLocation(p, "uColor")),
        texture(glGetUniformLocation(p, "uTexture")),
        hasTexture(glGetUniformLocation(p, "uHasTexture")),
        lightDirection(glGetUniformLocation(p, "uLightDirection")),
        lightColor(glGetUniformLocation(p, "uLightColor")),
        ambient(glGetUniformLocation(p, "uAmbient")),
        rim(glGetUniformLocation(p, "uRim")) {}
};

struct SkyUniforms {
  ViewUniforms view;
  GLint inverseViewProjection, top, horizon;
  explicit SkyUniforms(GLuint p)
      : view(p),
        inverseViewProjection(glGetUniformLocation(p, "uInverseViewProjection")),
        top(glGetUniformLocation(p, "uSkyTop")),
        horizon(glGetUniformLocation(p, "uSkyHorizon")) {}
};

// Has no view part: the overlay is placed by the screen size in pixels, without camera or fog.
struct OverlayUniforms {
  GLint screenSize, texture, mode;
  explicit OverlayUniforms(GLuint p)
      : screenSize(glGetUniformLocation(p, "uScreenSize")),
        texture(glGetUniformLocation(p, "uTexture")),
        mode(glGetUniformLocation(p, "uMode")) {}
};

struct WorldUiUniforms {
  ViewUniforms view;
  GLint texture, mode;
  explicit WorldUiUniforms(GLuint p)
      : view(p), texture(glGetUniformLocation(p, "uTexture")), mode(glGetUniformLocation(p, "uMode")) {}
};

// A vertex array over one streamed buffer, with float attributes of the given sizes.
struct StreamBuffer {
  GLuint vertexArray = 0, buffer = 0, indices = 0;
  // Locations follow the order of the sizes. {3, 2, 4} gives locations 0, 1 and 2 at byte offsets
  // 0, 12 and 20, with a stride of 36 bytes; the vertex structs and shaders must agree with that.
  StreamBuffer(std::initializer_list<int> sizes, bool indexed) {
    glGenVertexArrays(1, &vertexArray);
    glGenBuffers(1, &buffer);
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    int stride = 0;
    for (int s : sizes) stride += s;
    GLuint location = 0;
    size_t offset = 0;
    for (int s : sizes) {
      glEnableVertexAttribArray(location);
      // Also records the buffer bound to GL_ARRAY_BUFFER in the vertex array, so later uploads
      // into that buffer need no new attribute setup.
      glVertexAttribPointer(location++, s, GL_FLOAT, GL_FALSE, stride * static_cast<GLsizei>(sizeof(float)),
                            reinterpret_cast<const void*>(offset * sizeof(float)));
      offset += static_cast<size_t>(s);
    }
    if (indexed) {
      glGenBuffers(1, &indices);
      glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices);  // recorded in the vertex array
    }
    // Unbound so that a later element buffer binding elsewhere does not change this vertex array.
    glBindVertexArray(0);
  }
  ~StreamBuffer() {
    glDeleteVertexArrays(1, &vertexArray);
    glDeleteBuffers(1, &buffer);
    if (indices) glDeleteBuffers(1, &indices);
  }
  // A copy would hold the same GL names, and both destructors would delete them.
  StreamBuffer(const StreamBuffer&) = delete;
  StreamBuffer& operator=(const StreamBuffer&) = delete;
};

void UseAlphaBlending() {
  glEnable(GL_BLEND);
  // Alpha has its own factors so that an opaque target stays opaque: drawing alpha 0.5 over 1
  // gives 0.5 + 1 * 0.5 = 1. With the colour factors it would be 0.25 + 0.5 = 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

// Depth-tested but not depth-written, both faces, alpha blended, streamed through `stream`: how
// see-through triangles (particles, lines, signs) go into the scene.
void BeginSeeThrough(const StreamBuffer& stream) {
  glEnable(GL_DEPTH_TEST);
  // Otherwise a see-through triangle would hide those drawn later behind it. Callers must turn
  // writing on again after their draws.
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  UseAlphaBlending();
  glBindVertexArray(stream.vertexArray);
  // The vertex array does not carry the GL_ARRAY_BUFFER binding, and the glBufferData calls that
  // follow write to whatever is bound there.
  glBindBuffer(GL_ARRAY_BUFFER, stream.buffer);
}

// Checks what glDrawElements would otherwise take on trust: that each index names a vertex and
// each command stays within the indices. A command with firstIndex 6 and indexCount 6 needs at
// least 12 indices.
bool ListIsSound(const DrawList2D& list) {
  for (const uint32_t index : list.indices) {
    if (index >= list.vertices.size()) return false;
  }
  for (const DrawCommand2D& c : list.commands) {
    if (static_cast<size_t>(c.firstIndex) + c.indexCount > list.indices.size()) return false;
  }
  return true;
}

}  // namespace

// Owns the GL objects and the state kept between frames. The window is held by reference and must
// outlive this. The cache and stream buffers are destroyed after the destructor's body, so the
// context has to last until then.
struct GlBackend::Impl {
  Window& window;
  Target target;
  GlPrograms programs;
  GlResourceCache cache;
  SceneUniforms scene;
  ViewUniforms effects;
  ViewUniforms shadows;
  SkyUniforms sky;
  OverlayUniforms overlay;
  WorldUiUniforms worldUi;
  StreamBuffer effectVertices{{3, 2, 4}, false};  // also the shadows' discs and the world signs
  GLuint skyArray = 0;                            // the sky's triangle has no vertex data
  // Refilled by each DrawShadows call; kept as a member so that its memory is reused from frame to
  // frame.
  std::vector<EffectVertex> shadowVertices;
  StreamBuffer overlayVertices{{2, 2, 4}, true};
  // Offscreen: drawn multisampled where the driver can, resolved into `resolved` to be read.
  GLuint framebuffer = 0, colorBuffer = 0, depthBuffer = 0;
  GLuint resolved = 0, resolvedColor = 0;
  // The size the offscreen target was last made for, compared in BindTarget, and below it the size
  // of the last frame drawn, which ReadPixels reads.
  int targetWidth = 0, targetHeight = 0;
  int frameWidth = 0, frameHeight = 0;
  bool reportedBadOverlay = false;

  Impl(Window& w, Target t, const GlPrograms& p)
      : window(w),
        target(t),
        programs(p),
        scene(p.scene),
        effects(p.effects),
        shadows(p.shadow),
        sky(p.sky),
        overlay(p.overlay),
        worldUi(p.worldUi) {
    // The core profile refuses to draw without a vertex array bound, even when no attribute is
    // read.
    glGenVertexArrays(1, &skyArray);
  }
  ~Impl() {
    glDeleteVertexArrays(1, &skyArray);
    ReleaseTarget();
    programs.Release();
  }

  void ReleaseTarget() {
    if (framebuffer) glDeleteFramebuffers(1, &framebuffer);
    if (colorBuffer) glDeleteRenderbuffers(1, &colorBuffer);
    if (depthBuffer) glDeleteRenderbuffers(1, &depthBuffer);
    if (resolved) glDeleteFramebuffers(1, &resolved);
    if (resolvedColor) glDeleteRenderbuffers(1, &resolvedColor);
    // Zeroed names make a second call harmless and tell BindTarget that there is no target.
    framebuffer = colorBuffer = depthBuffer = resolved = resolvedColor = 0;
  }
  bool MakeTarget(int width, int height, int samples);

  void BindTarget(int width, int height);
  // Where the game's picture starts in the target: a landscape window shows it as a centred column.
  glm::ivec2 Origin() const;
  void ClearMargins(glm::ivec2 origin);
  void DrawMeshes(const FrameSetup& setup, const std::vector<MeshDraw>& draws, bool blended);
  void DrawSky(const FrameSetup& setup);
  void DrawShadows(const FrameSetup& setup, const std::vector<BlobShadowDraw>& shadowDraws);
  void DrawBlended(GLuint program, const ViewUniforms& uniforms, const FrameSetup& setup,
                   const std::vector<EffectVertex>& vertices);
  void DrawOverlay(const DrawList2D& list);
  void DrawWorldUi(const FrameSetup& setup, const std::vector<const DrawList3D*>& lists);
};

glm::ivec2 GlBackend::Impl::Origin() const {
  // In the window the picture starts at the corner of the game area; offscreen it fills the target
  // from (0, 0).
  return target == Target::Window ? glm::ivec2(window.gameArea()) : glm::ivec2(0);
}

// The margins beside the game are black; the game's own clear is then kept to its column.
void GlBackend::Impl::ClearMargins(glm::ivec2 origin) {
  // Draw calls this with the scissor test off, so the black clear covers the whole window; the
  // viewport does not limit glClear. The scissor is then left on for Draw's own clear, after which
  // Draw turns it off.
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  glEnable(GL_SCISSOR_TEST);
  glScissor(origin.x, origin.y, frameWidth, frameHeight);
}

void GlBackend::Impl::BindTarget(int width, int height) {
  if (target == Target::Window) {
    // Framebuffer 0 is the window's own, whose storage is not managed here.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return;
  }
  if (!framebuffer || width != targetWidth || height != targetHeight) {
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    // Asks for up to 4 samples, fewer if the driver's limit is lower, and falls back to a plain
    // target if that fails. The second attempt first releases what the first one made.
    if (!MakeTarget(width, height, std::min(4, static_cast<int>(most))) && !MakeTarget(width, height, 0)) {
      Debug::LogError("The offscreen render target of " + std::to_string(width) + " x " + std::to_string(height) +
                      " pixels cannot be made");
    }
    // Recorded after a failure too, so the same size is not tried and logged again every frame.
    targetWidth = width;
    targetHeight = height;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
}

// A colour and depth target of `samples` samples (0: plain), and the plain one it resolves into.
bool GlBackend::Impl::MakeTarget(int width, int height, int samples) {
  ReleaseTarget();
  const auto storage = [&](GLuint buffer, GLenum format) {
    glBindRenderbuffer(GL_RENDERBUFFER, buffer);
    // Colour and depth go through the same call because a framebuffer is complete only if its
    // attachments have equal sample counts.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width, height);
  };
  glGenFramebuffers(1, &framebuffer);
  glGenRenderbuffers(1, &colorBuffer);
  glGenRenderbuffers(1, &depthBuffer);
  storage(colorBuffer, GL_RGBA8);
  storage(depthBuffer, GL_DEPTH24_STENCIL8);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorBuffer);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthBuffer);
  // The names made so far stay in the members, where the next ReleaseTarget finds and deletes
  // them.
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) return false;
  // glReadPixels cannot read a multisampled framebuffer, so a single-sampled one of the same size
  // receives the resolved colour. It needs no depth.
  glGenFramebuffers(1, &resolved);
  glGenRenderbuffers(1, &resolvedColor);
  glBindRenderbuffer(GL_RENDERBUFFER, resolvedColor);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
  glBindFramebuffer(GL_FRAMEBUFFER, resolved);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolvedColor);
  return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

void GlBackend::Impl::DrawMeshes(const FrameSetup& setup, const std::vector<MeshDraw>& draws, bool blended) {
  if (draws.empty()) return;
  glUseProgram(programs.scene);
  scene.view.Set(setup);
  glUniform3fv(scene.lightDirection, 1, glm::value_ptr(setup.lightDirection));
  glUniform3fv(scene.lightColor, 1, glm::value_ptr(setup.lightColor));
  glUniform3fv(scene.ambient, 1, glm::value_ptr(setup.ambient));
  glUniform1i(scene.texture, 0);
  glActiveTexture(GL_TEXTURE0);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // Faces wind clockwise seen from outside (left-handed world).
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);
  if (blended) {
    UseAlphaBlending();
  } else {
    glDisable(GL_BLEND);
  }
  // Blended meshes are still hidden by opaque ones through the depth test, but do not hide each
  // other, so their order in the list decides how they mix.
  glDepthMask(blended ? GL_FALSE : GL_TRUE);
  for (const MeshDraw& draw : draws) {
    const glm::mat3 linear(draw.model);
    // The normal matrix needs an inverse, which a flattened model does not have. For a uniform
    // scale the determinant is its cube: 0.00005 gives about 1.25e-13 and is skipped, while 0.001
    // gives 1e-9 and is drawn.
    if (std::abs(glm::determinant(linear)) < 1e-12f) continue;  // scaled to nothing
    const GlResourceCache::MeshBuffers buffers = cache.Mesh(draw.mesh);
    if (buffers.vertexCount == 0) continue;
    // Keeps normals perpendicular to their surface under uneven scale: stretching x by 2
    // multiplies a normal's x by 0.5. The result is not of unit length.
    const glm::mat3 normalMatrix = glm::inverseTranspose(linear);
    glUniformMatrix4fv(scene.model, 1, GL_FALSE, glm::value_ptr(draw.model));
    glUniformMatrix3fv(scene.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
    glUniform4fv(scene.color, 1, glm::value_ptr(draw.color));
    glUniform1i(scene.hasTexture, draw.texture ? 1 : 0);
    glUniform1f(scene.rim, draw.rimLight);
    if (draw.texture) cache.Texture(*draw.texture);
    glBindVertexArray(buffers.vertexArray);
    glDrawArrays(GL_TRIANGLES, 0, buffers.vertexCount);
  }
  // glClear obeys the depth mask, so leaving it off would keep old depth into the next clear.
  glDepthMask(GL_TRUE);
}

void GlBackend::Impl::DrawSky(const FrameSetup& setup) {
  glUseProgram(programs.sky);
  sky.view.Set(setup);
  // Takes clip positions back to world space, the reverse of the matrix that the view uniforms
  // hold.
  const glm::mat4 inverse = glm::inverse(setup.projection * setup.view);
  glUniformMatrix4fv(sky.inverseViewProjection, 1, GL_FALSE, glm::value_ptr(inverse));
  glUniform3fv(sky.top, 1, glm::value_ptr(setup.skyTop));
  glUniform3fv(sky.horizon, 1, glm::value_ptr(setup.skyHorizon));
  // The sky is drawn first and leaves no depth, so all later geometry covers it whatever its
  // distance.
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glBindVertexArray(skyArray);
  // No attribute is enabled in this vertex array, so the vertex shader has to produce the three
  // corners itself.
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glDepthMask(GL_TRUE);
}

// All discs in one draw: a flat quad each, lying on the ground.
void GlBackend::Impl::DrawShadows(const FrameSetup& setup, const std::vector<BlobShadowDraw>& shadowDraws) {
  shadowVertices.clear();
  for (const BlobShadowDraw& s : shadowDraws) {
    const glm::vec4 color{0.0f, 0.0f, 0.0f, s.opacity};
    const glm::vec3 x{s.radius, 0.0f, 0.0f};
    const glm::vec3 z{0.0f, 0.0f, s.radius};
    // The quad reaches one radius each way along world x and z at the centre's height. Centre (2,
    // 0, 3) with radius 0.5 spans x 1.5 to 2.5 and z 2.5 to 3.5, with uv running from 0 to 1
    // across it.
    const EffectVertex corners[4] = {{s.centre - x - z, {0, 0}, color},
                                     {s.centre + x - z, {1, 0}, color},
                                     {s.centre - x + z, {0, 1}, color},
                                     {s.centre + x + z, {1, 1}, color}};
    // Two triangles sharing the edge between corners 1 and 2. Their winding does not matter, as
    // culling is off for this pass.
    shadowVertices.insert(shadowVertices.end(), {corners[0], corners[1], corners[2], corners[1], corners[3], corners[2]});
  }
  DrawBlended(programs.shadow, shadows, setup, shadowVertices);
}

// Serves both the ground shadows and the effects, which differ only in program and uniforms. The
// uniforms must have been looked up in the program passed along with them.
void GlBackend::Impl::DrawBlended(GLuint program, const ViewUniforms& uniforms, const FrameSetup& setup,
                                  const std::vector<EffectVertex>& vertices) {
  if (vertices.empty()) return;
  glUseProgram(program);
  uniforms.Set(setup);
  BeginSeeThrough(effectVertices);
  // Guards the match with the {3, 2, 4} layout of effectVertices: a field added to the struct
  // would shift every vertex after the first.
  static_assert(sizeof(EffectVertex) == 9 * sizeof(float));
  // Replaces the buffer's whole storage. Draws already issued keep the data they were given, so
  // shadows, signs and effects can take turns with one buffer.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(EffectVertex)), vertices.data(),
               GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
  glDepthMask(GL_TRUE);
}

// A sign hides behind the runner, never the runner behind it.
void GlBackend::Impl::DrawWorldUi(const FrameSetup& setup, const std::vector<const DrawList3D*>& lists) {
  if (lists.empty()) return;
  glUseProgram(programs.worldUi);
  worldUi.view.Set(setup);
  glUniform1i(worldUi.texture, 0);
  glActiveTexture(GL_TEXTURE0);
  BeginSeeThrough(effectVertices);  // the same layout as the effects' vertices
  static_assert(sizeof(Vertex3D) == sizeof(EffectVertex));
  for (const DrawList3D* list : lists) {
    // Each list replaces the one before it in the buffer, so its commands have to be drawn before
    // the next upload; firstVertex counts from the start of its own list.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list->vertices.size() * sizeof(Vertex3D)),
                 list->vertices.data(), GL_STREAM_DRAW);
    for (const DrawCommand3D& command : list->commands) {
      // Skips just the command that reaches past the vertices; the others in the list are still
      // drawn.
      if (static_cast<size_t>(command.firstVertex) + command.vertexCount > list->vertices.size()) continue;
      // Mode 0 is plain colour, 1 a colour texture and 2 a texture whose alpha is coverage. The
      // overlay uses the same numbers.
      glUniform1i(worldUi.mode, command.texture ? (command.alphaTexture ? 2 : 1) : 0);
      if (command.texture) cache.Texture(*command.texture);
      glDrawArrays(GL_TRIANGLES, static_cast<GLint>(command.firstVertex), static_cast<GLsizei>(command.vertexCount));
    }
  }
  glDepthMask(GL_TRUE);
}

// Relies on Draw for the program, screen size, texture unit and blending, which are the same for
// all overlays.
void GlBackend::Impl::DrawOverlay(const DrawList2D& list) {
  if (list.commands.empty()) return;
  // One bad index or command drops the whole list for this frame. It is checked again on each
  // draw, but logged only the first time.
  if (!ListIsSound(list)) {
    if (!reportedBadOverlay) Debug::LogError("A 2D draw list refers to vertices or indices it does not have; it is not drawn");
    reportedBadOverlay = true;
    return;
  }
  // Must come before the index upload: the element buffer binding belongs to the vertex array, so
  // this selects the buffer that receives the indices.
  glBindVertexArray(overlayVertices.vertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, overlayVertices.buffer);
  static_assert(sizeof(Vertex2D) == 8 * sizeof(float));
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices.size() * sizeof(Vertex2D)), list.vertices.data(),
               GL_STREAM_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.indices.size() * sizeof(uint32_t)),
               list.indices.data(), GL_STREAM_DRAW);
  for (const DrawCommand2D& command : list.commands) {
    if (command.indexCount == 0) continue;
    glUniform1i(overlay.mode, command.texture ? (command.alphaTexture ? 2 : 1) : 0);
    if (command.texture) cache.Texture(*command.texture);
    // The last argument is a byte offset into the index buffer, not a pointer: firstIndex 6
    // becomes 24.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(command.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(static_cast<size_t>(command.firstIndex) * sizeof(uint32_t)));
  }
}

std::unique_ptr<GlBackend> GlBackend::Create(Window& window, Target target, std::string& error) {
  GlPrograms programs;
  // On failure the reason is left in `error` and no backend is made. On success Impl takes a copy
  // of the program names and releases them in its destructor.
  if (!programs.Build(error)) return nullptr;
  return std::unique_ptr<GlBackend>(new GlBackend(std::make_unique<Impl>(window, target, programs)));
}

GlBackend::GlBackend(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}
// Defined here because unique_ptr needs the complete Impl to delete it.
GlBackend::~GlBackend() = default;

void GlBackend::Draw(const RenderFrame& frame) {
  Impl& gl = *_impl;
  const FrameSetup& setup = frame.setup;
  // A size of 0 would make the offscreen framebuffer incomplete, so the frame is at least 1 x 1.
  gl.frameWidth = std::max(1, setup.width);
  gl.frameHeight = std::max(1, setup.height);
  gl.BindTarget(gl.frameWidth, gl.frameHeight);
  const glm::ivec2 origin = gl.Origin();
  glViewport(origin.x, origin.y, gl.frameWidth, gl.frameHeight);
  // glClear obeys the scissor and the write masks, so both are reset in case something left them
  // changed after the last frame.
  glDisable(GL_SCISSOR_TEST);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDepthMask(GL_TRUE);
  if (origin != glm::ivec2(0)) gl.ClearMargins(origin);
  // Without a camera the frame is black and the scene passes are skipped, but overlays are still
  // drawn. The background's alpha is not used; the target is cleared opaque.
  const glm::vec4 clear = setup.hasCamera ? setup.background : glm::vec4(0, 0, 0, 1);
  glClearColor(clear.r, clear.g, clear.b, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glDisable(GL_SCISSOR_TEST);
  if (setup.hasCamera) {
    // The order matters: opaque meshes lay down the depth that the later passes test against.
    // Those passes write none, so where they overlap the later one blends over the earlier, with
    // effects last.
    if (setup.sky) gl.DrawSky(setup);
    gl.DrawMeshes(setup, frame.opaque, false);
    gl.DrawShadows(setup, frame.shadows);
    gl.DrawMeshes(setup, frame.transparent, true);
    gl.DrawWorldUi(setup, frame.worldLists);
    gl.DrawBlended(gl.programs.effects, gl.effects, setup, frame.effects);
  }
  // Set once for all lists. Depth testing is off, so lists and their commands cover each other
  // purely in drawing order.
  glUseProgram(gl.programs.overlay);
  glUniform2f(gl.overlay.screenSize, static_cast<float>(gl.frameWidth), static_cast<float>(gl.frameHeight));
  glUniform1i(gl.overlay.texture, 0);
  glActiveTexture(GL_TEXTURE0);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  UseAlphaBlending();
  for (const DrawList2D* list : frame.overlays) gl.DrawOverlay(*list);
  glBindVertexArray(0);
  // Runs last so that whatever the hooks draw lands on top of the game's overlays.
  gl.window.RunOverlayHooks();
  gl.cache.CollectGarbage();
}

// Returns the last drawn frame as RGBA rows from top to bottom. Before the first Draw the stored
// size is 0 x 0.
RgbaImage GlBackend::ReadPixels() {
  const Impl& gl = *_impl;
  RgbaImage image{gl.frameWidth, gl.frameHeight, {}};
  const size_t row = static_cast<size_t>(image.width) * 4;
  std::vector<uint8_t> bottomUp(row * static_cast<size_t>(image.height));
  if (gl.target == Target::Offscreen) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, gl.framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, gl.resolved);
    // Averages the samples into the plain framebuffer. A multisample resolve needs equal source
    // and destination rectangles, hence the same size twice.
    glBlitFramebuffer(0, 0, image.width, image.height, 0, 0, image.width, image.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  }
  glBindFramebuffer(GL_READ_FRAMEBUFFER, gl.target == Target::Offscreen ? gl.resolved : 0);
  // For the window this reads the back buffer, whose content is undefined after a swap, so read
  // before Present.
  glReadBuffer(gl.target == Target::Offscreen ? GL_COLOR_ATTACHMENT0 : GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  const glm::ivec2 origin = gl.Origin();
  glReadPixels(origin.x, origin.y, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  image.pixels.resize(bottomUp.size());
  for (int y = 0; y < image.height; ++y) {
    // GL returns the bottom row first. With a height of 3, output row 0 is copied from row 2 and
    // output row 2 from row 0.
    const uint8_t* from = bottomUp.data() + row * static_cast<size_t>(image.height - 1 - y);
    std::copy(from, from + row, image.pixels.data() + row * static_cast<size_t>(y));
  }
  for (size_t i = 3; i < image.pixels.size(); i += 4) image.pixels[i] = 255;  // blending leaves partial alpha
  return image;
}

void GlBackend::Present() {
  // An offscreen target has nothing to show, so the call does nothing there.
  if (_impl->target == Target::Window) _impl->window.SwapBuffers();
}

std::string GlBackend::description() const {
  const auto text = [](GLenum name) {
    const GLubyte* value = glGetString(name);
    // glGetString returns null on an error, and building a string from null is undefined, so "?"
    // stands in.
    return value ? std::string(reinterpret_cast<const char*>(value)) : std::string("?");
  };
  return text(GL_RENDERER) + ", OpenGL " + text(GL_VERSION);
}
