/*
 * Each type lists its JSON keys and the members they fill in a static Describe, and
 * RegisterTestTypes hands the types to the registry under the names used in "type". A member left
 * out of Describe cannot be set from a file; the tests use two such members to record what
 * happened at run time.
 */
#pragma once
// Small component and data-asset types that exercise every kind of serialised field.
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "platform/assets/TypeRegistry.h"
#include "platform/core/Behaviour.h"

enum class Flavour { Plain, Spicy, Sweet };
// These are the spellings a file must use; a wrong one such as "Sour" is answered with this list.
NOZZLE_ENUM_NAMES(Flavour, {Flavour::Plain, "Plain"}, {Flavour::Spicy, "Spicy"}, {Flavour::Sweet, "Sweet"});

class Settings final : public ScriptableObject {
 public:
  int _count = 0;
  std::vector<std::string> _names;
  static void Describe(TypeBuilder<Settings>& t) { t.Field("_count", &Settings::_count).Field("_names", &Settings::_names); }
};

class Gadget : public Behaviour {
 public:
  int _power = 1;
  float _speed = 0;
  bool _armed = false;
  std::string _label;
  glm::vec3 _offset{0};
  Flavour _flavour = Flavour::Plain;
  Ref<GameObject> _target;
  Ref<Gadget> _partner;
  std::vector<Ref<Transform>> _points;
  std::shared_ptr<Settings> _settings;
  WiredEvent<int> _onFire;
  // Not described: filled only by Receive, in the order of the calls.
  std::vector<int> received;
  bool partnerSeenInAwake = false;

  // Keeps what was true at this moment, so a partner assigned after Awake would leave it false.
  void Awake() override { partnerSeenInAwake = static_cast<bool>(_partner); }
  void Receive(int value) { received.push_back(value); }
  // Takes a string while _onFire carries an int, so wiring it in a file is a load error.
  void ReceiveText(std::string) {}

  static void Describe(TypeBuilder<Gadget>& t) {
    // A Rule applies to the field named just before it: at least 0 for _speed, finite for _offset.
    t.Field("_power", &Gadget::_power)
        .Field("_speed", &Gadget::_speed)
        .Rule(ValueRules::AtLeast(0))
        .Field("_armed", &Gadget::_armed)
        .Field("_label", &Gadget::_label)
        .Field("_offset", &Gadget::_offset)
        .Rule(ValueRules::Finite())
        .Field("_flavour", &Gadget::_flavour)
        .Field("_target", &Gadget::_target)
        .Field("_partner", &Gadget::_partner)
        .Field("_points", &Gadget::_points)
        .Field("_settings", &Gadget::_settings)
        .Field("_onFire", &Gadget::_onFire)
        .Method("Receive", &Gadget::Receive)
        .Method("ReceiveText", &Gadget::ReceiveText);
  }
};

// A derived type inherits the fields its registered base describes.
class TurboGadget final : public Gadget {
 public:
  int _boost = 0;
  static void Describe(TypeBuilder<TurboGadget>& t) { t.Inherit<Gadget>().Field("_boost", &TurboGadget::_boost); }
};

inline void RegisterTestTypes() {
  TypeRegistry& r = TypeRegistry::Instance();
  r.Add<Settings>("Settings");
  r.Add<Gadget>("Gadget");
  r.Add<TurboGadget>("TurboGadget");
}
