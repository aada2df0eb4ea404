#pragma once
// Names of an enum's members for data files:
//   NOZZLE_ENUM_NAMES(EnemyKind, {EnemyKind::Normal, "Normal"}, {EnemyKind::Large, "Large"});
#include <initializer_list>
#include <string_view>
#include <utility>

template <class E>
struct EnumNames;  // specialised by NOZZLE_ENUM_NAMES

#define NOZZLE_ENUM_NAMES(E, ...)                                                    \
  template <>                                                                        \
  struct EnumNames<E> {                                                              \
    static constexpr std::pair<E, std::string_view> kNames[] = {__VA_ARGS__};        \
  }

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires { EnumNames<E>::kNames; };
