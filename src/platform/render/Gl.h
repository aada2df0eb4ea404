#pragma once
// The OpenGL API the renderer draws with: OpenGL 3.3 core through epoxy on the desktop, OpenGL
// ES 3.0 (WebGL 2) in the browser. The renderer keeps to what both have, and every shader opens
// with this build's version line and default precisions, so one shader source serves both.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
inline constexpr const char* kGlslVersion = "#version 300 es";
inline constexpr const char* kGlslPrecision = "precision highp float;\nprecision highp int;\n";
#else
#include <epoxy/gl.h>
inline constexpr const char* kGlslVersion = "#version 330 core";
inline constexpr const char* kGlslPrecision = "";
#endif
