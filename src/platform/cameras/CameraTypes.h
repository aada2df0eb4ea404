#pragma once
// Makes VirtualCamera and CameraBrain known to prefabs.
void RegisterCameraTypes();
