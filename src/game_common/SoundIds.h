#pragma once
#include <array>

// Sound resources, loaded from "Sounds/" + identifier. tools/sounds/make_sounds.py makes them.
namespace App::Libs::SoundIds {

inline constexpr const char* UIClick = "DM-CGS-01";
inline constexpr const char* StartGame = "DM-CGS-01";
inline constexpr const char* Coin = "coin_15";
inline constexpr const char* Hit1 = "hit_01";
inline constexpr const char* Hit2 = "hit_02";
inline constexpr const char* Hit3 = "hit_03";

// The runner's vacuum: its hum while the intake is on, a pop per swallowed thing, the shot
// (one per bullet power, lower and longer as the power grows: "shot_0" to "shot_4").
inline constexpr const char* IntakeHum = "intake_hum";
inline constexpr const char* SwallowBody = "pop_body";
inline constexpr const char* SwallowFatCell = "pop_fat";
inline constexpr const char* SwallowProp = "pop_prop";
inline constexpr const char* ShotPrefix = "shot_";
inline constexpr const char* Kill = "kill";
inline constexpr const char* BombFuse = "bomb_fuse";
inline constexpr const char* BombBlast = "bomb_blast";
inline constexpr const char* TowerBreak = "tower_break";
inline constexpr const char* BoardCrack = "board_crack";
inline constexpr const char* ZoneCleaned = "sting_zone";
inline constexpr const char* WaveStart = "sting_wave";
inline constexpr const char* StageClear = "jingle_clear";
inline constexpr const char* GameOver = "jingle_gameover";
inline constexpr const char* PlayMusic = "music_play";

// Every sound the game plays, the shots spelled out.
inline constexpr std::array All{UIClick,   Coin,        Hit1,        Hit2,        Hit3,       IntakeHum,  SwallowBody,
                                SwallowFatCell, SwallowProp, "shot_0",  "shot_1",   "shot_2",   "shot_3",   "shot_4",
                                Kill,      BombFuse,    BombBlast,   TowerBreak,  BoardCrack, ZoneCleaned, WaveStart,
                                StageClear, GameOver,   PlayMusic};

}  // namespace App::Libs::SoundIds
