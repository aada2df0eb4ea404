/*
 * Holds the GLSL source of the renderer's six programs and turns it into linked GL programs. The
 * fragment sources are written in pieces, and Build joins them per program: shared uniforms,
 * inputs and helper functions first, then the main that uses them. Build calls Link for each
 * program, and Link calls Compile for each of its two stages. Failure travels back up as the name
 * 0 with the reason in the error string, and Build then drops whatever it had already made. A GL
 * context must be current throughout.
 */
#include "platform/render/GlPrograms.h"

#include "platform/render/Gl.h"

#include <algorithm>
#include <vector>

namespace {

// Shared by the scene and the effects: exponential-squared fog over the distance to the eye.
const char* kFogFunction = R"(
uniform int uFog;
uniform vec3 uFogColor;
uniform float uFogDensity;
uniform vec3 uCameraPosition;
float FogFactor(vec3 world) {
  if (uFog == 0) return 1.0;
  float d = uFogDensity * distance(world, uCameraPosition);
  return clamp(exp(-d * d), 0.0, 1.0);
}
vec3 ApplyFog(vec3 color, vec3 world) { return mix(uFogColor, color, FogFactor(world)); }
)";

// The attribute locations are a contract with GlResourceCache::Upload, which feeds position,
// normal and uv to 0, 1 and 2. The world position is passed on because fog and rim light are
// measured from the eye in world space.
const char* kSceneVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = uNormalMatrix * aNormal;
  vUv = aUv;
  gl_Position = uViewProjection * world;
}
)";

const char* kSceneFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
uniform vec4 uColor;
uniform sampler2D uTexture;
uniform int uHasTexture;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform float uRim;
out vec4 fragColor;
void main() {
  vec4 base = uColor;
  // Images are stored top row first; mesh uv (0, 0) is the image's bottom-left.
  if (uHasTexture != 0) base *= texture(uTexture, vec2(vUv.x, 1.0 - vUv.y));
  vec3 normal = normalize(vNormal);
  float diffuse = max(dot(normal, -uLightDirection), 0.0);
  vec3 lit = base.rgb * (uAmbient + uLightColor * diffuse);
  // A rim light on what asks for it (the figures): edges turned away from the eye glow in the
  // light's colour, whitened, through the fog, more the darker the scene is lit.
  float facing = max(dot(normal, normalize(uCameraPosition - vWorld)), 0.0);
  vec3 sceneLight = uAmbient + uLightColor * 0.5;
  float darkness = clamp(1.2 - dot(sceneLight, vec3(0.3, 0.59, 0.11)), 0.25, 1.0);
  vec3 rim = mix(uLightColor, vec3(1.0), 0.6) * (uRim * darkness * pow(1.0 - facing, 2.5));
  fragColor = vec4(ApplyFog(lit, vWorld) + rim, base.a);
}
)";

// Positions arrive in world space already, so there is no model matrix. The shadow and world UI
// programs link against this stage too, so its outputs must keep matching the inputs of all three
// fragment stages.
const char* kEffectsVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec2 vUv;
out vec4 vColor;
void main() {
  vWorld = aPosition;
  vUv = aUv;
  vColor = aColor;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// What the effects' and the shadows' fragments share: quads that draw a disc.
const char* kDiscInputs = R"(
in vec3 vWorld;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
// 0 at the centre of the quad's disc, 1 on its rim.
float DiscRadius() { return length(vUv - vec2(0.5)) * 2.0; }
)";

// The disc keeps its full alpha out to 0.8 of its radius, then fades to nothing at the rim. A quad
// corner, uv (0, 0), has radius 1.41 and is discarded. The 0.004 threshold is about one step of an
// 8-bit channel, so what is dropped would hardly show, and discarding also keeps it out of the
// depth buffer.
const char* kEffectsFragment = R"(
void main() {
  float alpha = vColor.a * (1.0 - smoothstep(0.8, 1.0, DiscRadius()));
  if (alpha < 0.004) discard;
  fragColor = vec4(ApplyFog(vColor.rgb, vWorld), alpha);
}
)";

// Blob shadows: the effects' vertices, a disc dark at its core and soft to its rim, thinning out
// in the fog as the ground under it does.
const char* kShadowFragment = R"(
void main() {
  float alpha = vColor.a * (1.0 - smoothstep(0.3, 1.0, DiscRadius())) * FogFactor(vWorld);
  if (alpha < 0.004) discard;
  fragColor = vec4(vColor.rgb, alpha);
}
)";

// The sky behind the scene: one triangle over the whole screen, coloured by the height of the
// view ray through each pixel (mirrored below the horizon, where a floating course looks down).
const char* kSkyVertex = R"(
out vec2 vNdc;
void main() {
  vNdc = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  gl_Position = vec4(vNdc, 1.0, 1.0);
}
)";

// Unprojects the pixel at the near and the far plane; the difference of the two points is the view
// ray, which needs the divide by w first. A height of 0 gives the horizon colour, 0.375 an even
// mix, and 0.75 or more the top colour. With fog on, the horizon takes the fog colour, gone by a
// height of 0.35, so fogged ground meets a matching sky.
const char* kSkyFragment = R"(
in vec2 vNdc;
uniform mat4 uInverseViewProjection;
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
out vec4 fragColor;
void main() {
  vec4 nearPoint = uInverseViewProjection * vec4(vNdc, -1.0, 1.0);
  vec4 farPoint = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
  vec3 ray = normalize(farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w);
  float height = abs(ray.y);
  vec3 sky = mix(uSkyHorizon, uSkyTop, smoothstep(0.0, 0.75, height));
  if (uFog != 0) sky = mix(uFogColor, sky, smoothstep(0.0, 0.35, height));
  fragColor = vec4(sky, 1.0);
}
)";

// Maps pixels to clip space without flipping y, so the origin is the bottom-left corner: on an 800
// by 600 screen (0, 0) becomes (-1, -1) and (400, 300) becomes (0, 0).
const char* kOverlayVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreenSize;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPosition / uScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

// What the fragments of the 2D lists, on the screen or in the scene, take in. uMode: 0 plain
// colour, 1 texture times colour, 2 texture alpha as coverage (glyphs).
const char* kListInputs = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform int uMode;
out vec4 fragColor;
)";

// Coverage mode ignores the texture's colour and takes the vertex colour, so one glyph image
// serves text of every colour. Any mode other than 0 and 1 lands there.
const char* kOverlayFragment = R"(
void main() {
  if (uMode == 0) {
    fragColor = vColor;
  } else if (uMode == 1) {
    fragColor = vColor * texture(uTexture, vUv);
  } else {
    fragColor = vec4(vColor.rgb, vColor.a * texture(uTexture, vUv).a);
  }
}
)";

// The overlay's modes, in the scene: unlit, so a sign reads the same by day and by night.
const char* kWorldUiFragment = R"(
in vec3 vWorld;
void main() {
  vec4 color = vColor;
  if (uMode == 1) color *= texture(uTexture, vUv);
  if (uMode == 2) color.a *= texture(uTexture, vUv).a;
  if (color.a < 0.004) discard;
  fragColor = vec4(ApplyFog(color.rgb, vWorld), color.a);
}
)";

std::string InfoLog(GLuint object, bool isProgram) {
  GLint length = 0;
  isProgram ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length) : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  // The reported length counts the terminating zero and is 0 when there is no log; at least one
  // zero byte keeps the returned text a valid empty string.
  std::vector<char> log(static_cast<size_t>(std::max(length, 1)), '\0');
  isProgram ? glGetProgramInfoLog(object, length, nullptr, log.data())
            : glGetShaderInfoLog(object, length, nullptr, log.data());
  return log.data();
}

// Every stage opens with this build's GLSL version line and precisions (Gl.h).
GLuint Compile(GLenum kind, const std::string& source, const std::string& name, std::string& error) {
  const GLuint shader = glCreateShader(kind);
  // GLSL wants the version line before any other code, and it must end in a newline. The null
  // lengths below mean that each piece is zero-terminated.
  const char* texts[] = {kGlslVersion, "\n", kGlslPrecision, source.c_str()};
  glShaderSource(shader, 4, texts, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok == GL_TRUE) return shader;
  error = "the " + name + (kind == GL_VERTEX_SHADER ? " vertex" : " fragment") + " shader does not compile: " +
          InfoLog(shader, false);
  glDeleteShader(shader);
  return 0;
}

// Returns 0 on failure. The fragment stage is not compiled once the vertex stage has failed, so
// the error keeps the first cause.
GLuint Link(const std::string& name, const std::string& vertex, const std::string& fragment, std::string& error) {
  const GLuint vs = Compile(GL_VERTEX_SHADER, vertex, name, error);
  const GLuint fs = vs ? Compile(GL_FRAGMENT_SHADER, fragment, name, error) : 0;
  if (!fs) {
    if (vs) glDeleteShader(vs);
    return 0;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // Attached shaders are only marked for deletion here; GL frees them when the program goes.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    // The log has to be read before the program is deleted.
    error = "the " + name + " shaders do not link: " + InfoLog(program, true);
    glDeleteProgram(program);
    program = 0;
  }
  return program;
}

}  // namespace

// Each step runs only if the one before it succeeded, so a nonzero worldUi proves all six. If
// overlay fails, the later three become 0 without overwriting the error, and Release deletes scene
// and effects.
bool GlPrograms::Build(std::string& error) {
  scene = Link("scene", kSceneVertex, std::string(kFogFunction) + kSceneFragment, error);
  effects = scene ? Link("effects", kEffectsVertex, std::string(kFogFunction) + kDiscInputs + kEffectsFragment, error) : 0;
  overlay = effects ? Link("overlay", kOverlayVertex, std::string(kListInputs) + kOverlayFragment, error) : 0;
  shadow = overlay ? Link("shadow", kEffectsVertex, std::string(kFogFunction) + kDiscInputs + kShadowFragment, error) : 0;
  sky = shadow ? Link("sky", kSkyVertex, std::string(kFogFunction) + kSkyFragment, error) : 0;
  worldUi = sky ? Link("world UI", kEffectsVertex, std::string(kFogFunction) + kListInputs + kWorldUiFragment, error) : 0;
  if (worldUi) return true;
  Release();
  return false;
}

// Zeroing each name makes a second call do nothing.
void GlPrograms::Release() {
  for (uint32_t* program : {&scene, &effects, &overlay, &shadow, &sky, &worldUi}) {
    if (*program) glDeleteProgram(*program);
    *program = 0;
  }
}
