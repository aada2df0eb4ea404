/*
 * Picks the panel's font by asking for Japanese coverage first and Latin second, logging whenever
 * it has to settle for less.
 */
#include "platform/services/DebugPanelFont.h"

#include "platform/core/Debug.h"

namespace DebugPanelFont {
namespace {

// Mixes katakana and kanji, so a font with kana alone does not pass.
constexpr std::string_view kJapaneseSample = "ステージ番号変更フレームレート環境光";

}  // namespace

std::optional<Choice> Choose() {
  if (auto japanese = FindCovering("VL Gothic", kJapaneseSample)) return Choice{*japanese, true};
  auto latin = FindCovering("DejaVu Sans", "Debug");
  if (!latin) {
    Debug::LogWarning("Debug panel: neither VL Gothic nor DejaVu Sans is installed; it uses ImGui's own font");
    return std::nullopt;
  }
  Debug::Log("Debug panel: no Japanese font found (install fonts-vlgothic); Japanese option names show as boxes");
  return Choice{*latin, false};
}

}  // namespace DebugPanelFont
