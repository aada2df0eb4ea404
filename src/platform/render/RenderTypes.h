#pragma once
// Makes the render components and assets known to data files: Camera, Light, MeshRenderer,
// SkinnedMeshRenderer, ParticleSystem, LineRenderer, HumanFigure, SceneRenderSettings, the
// Material data asset, and PNG textures (kind "texture", ".png"). Safe to call more than once;
// every RenderSystem calls it when created.
void RegisterRenderTypes();
