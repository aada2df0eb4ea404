// Feeds arbitrary bytes to the prefab and scene loader as a prefab file, instantiates what loads
// and runs a frame of it. Nested prefabs and assets it names are found beside it in the corpus folder.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/assets/Instantiate.h"
#include "platform/assets/Resources.h"
#include "platform/core/Debug.h"
#include "platform/core/Objects.h"

namespace {

enum class Mode { Idle, Chase, Stay };
}  // namespace
// The unnamed namespace is closed around this macro so that it expands at global scope.
NOZZLE_ENUM_NAMES(Mode, {Mode::Idle, "Idle"}, {Mode::Chase, "Chase"}, {Mode::Stay, "Stay"});

namespace {

// The asset type behind Prefabs/Part.json, giving Probe's _part field something real to load.
class Part final : public ScriptableObject {
 public:
  int _count = 0;
  static void Describe(TypeBuilder<Part>& t) { t.Field("_count", &Part::_count); }
};

// Carries one field for each kind of value, from numbers, text and enum to object references,
// lists, assets, prefabs and wired events, so that fuzzed data can reach the conversion of each.
class Probe final : public Behaviour {
 public:
  int _level = 0;
  float _speed = 0;
  std::string _label;
  glm::vec3 _offset{0};
  Mode _mode = Mode::Idle;
  Ref<GameObject> _target;
  std::vector<Ref<Probe>> _peers;
  std::shared_ptr<Part> _part;
  std::shared_ptr<Prefab> _template;
  WiredEvent<int> _onHit;
  // An empty target that wired events can name. Update raises the event every frame, so running a
  // frame also calls whatever the input wired up.
  void Hit(int) {}
  void Update() override { _onHit.Invoke(_level); }
  static void Describe(TypeBuilder<Probe>& t) {
    t.Field("_level", &Probe::_level).Field("_speed", &Probe::_speed).Field("_label", &Probe::_label)
        .Field("_offset", &Probe::_offset).Field("_mode", &Probe::_mode).Field("_target", &Probe::_target)
        .Field("_peers", &Probe::_peers).Field("_part", &Probe::_part).Field("_template", &Probe::_template)
        .Field("_onHit", &Probe::_onHit).Method("Hit", &Probe::Hit);
  }
};

// Set-up runs once, on the first call. The process id in the folder name keeps parallel fuzzers
// from overwriting each other's files, and both types are registered before any prefab is loaded.
const std::filesystem::path& Root() {
  static const std::filesystem::path root = [] {
    const auto dir = std::filesystem::temp_directory_path() / ("nozzle-prefab-fuzz-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir / "Prefabs");
    std::ofstream(dir / "Prefabs/Small.json") << R"({"name": "Small", "components": [{"type": "Probe"}],
      "children": [{"name": "Arm"}]})";
    std::ofstream(dir / "Prefabs/Part.json") << R"({"type": "Part", "_count": 2})";
    Debug::SetSilent(true);
    TypeRegistry::Instance().Add<Part>("Part");
    TypeRegistry::Instance().Add<Probe>("Probe");
    Resources::SetRoot(dir.string());
    return dir;
  }();
  return root;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::filesystem::path file = Root() / "Prefabs/Fuzz.json";
  std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                static_cast<std::streamsize>(size));
  // Every input uses the same resource path, so what the previous one loaded is dropped first and
  // Load reads the new bytes.
  Resources::UnloadAll();
  Runtime runtime;
  if (const auto prefab = Resources::Load<Prefab>("Prefabs/Fuzz")) {
    GameObject* copy = Instantiate(*prefab);
    runtime.RunFrameMicros(25000);
    // Copies the live object instead of the prefab, so cloning also runs on state a frame has
    // already touched.
    Instantiate(*copy);
    runtime.RunFrameMicros(25000);
  }
  return 0;
}
