#pragma once
// Sound resources, loaded from "Sounds/" + identifier.
namespace App::Libs::SoundIds {

inline constexpr const char* UIClick = "DM-CGS-01";
inline constexpr const char* StartGame = "DM-CGS-01";
inline constexpr const char* Coin = "coin_15";
inline constexpr const char* Hit1 = "hit_01";
inline constexpr const char* Hit2 = "hit_02";
inline constexpr const char* Hit3 = "hit_03";

}  // namespace App::Libs::SoundIds
