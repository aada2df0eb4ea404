#pragma once
// Makes AudioSource known to prefabs and .wav/.ogg files loadable as AudioClip ("audio").
void RegisterAudioTypes();
