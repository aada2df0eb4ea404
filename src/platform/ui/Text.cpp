/*
 * Turns a string and its style into textured quads: the string is translated, split into styled
 * runs and laid out in canvas units, then each placed glyph is fetched from the font atlas at
 * about its on-screen pixel size. Inputs that change outside a text's own setters (the size scale,
 * the current catalog, the atlas generation) are recorded when the mesh is built, and MeshOutdated
 * compares them later to tell whether it must be built again.
 */
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "platform/assets/TypeRegistry.h"
#include "platform/ui/FontLibrary.h"
#include "platform/ui/RichTextMarkup.h"
#include "platform/ui/TextCatalog.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UiQuad.h"
#include "platform/ui/Utf8.h"

namespace {
// Larger glyphs are drawn scaled up from this size, keeping the atlas small.
constexpr int kLargestPixelSize = 160;
// Horizontal shift per unit of height of a slanted (synthetic italic) glyph.
constexpr float kSlant = 0.2f;
float g_sizeScale = 1.0f;
}  // namespace

float Text::sizeScale() { return g_sizeScale; }
// Zero, negative and NaN scales fail the comparison and become 1. No text is marked dirty here;
// each one finds the new value through MeshOutdated.
void Text::SetSizeScale(float scale) { g_sizeScale = scale > 0.0f ? scale : 1.0f; }

// Registers the settings only; results such as the line count and atlas texture are left out
// because OnPopulateMesh computes them again.
void Text::Describe(TypeBuilder<Text>& t) {
  t.Inherit<Graphic>()
      .Field("_text", &Text::_text)
      .Field("_font", &Text::_font)
      .Field("_fontSize", &Text::_fontSize)
      .Field("_fontStyle", &Text::_fontStyle)
      .Field("_alignment", &Text::_alignment)
      .Field("_horizontalOverflow", &Text::_horizontalOverflow)
      .Field("_verticalOverflow", &Text::_verticalOverflow)
      .Field("_lineSpacing", &Text::_lineSpacing)
      .Field("_supportRichText", &Text::_supportRichText)
      .Field("_resizeTextForBestFit", &Text::_resizeTextForBestFit)
      .Field("_resizeTextMinSize", &Text::_resizeTextMinSize);
}

// Translation comes before tag parsing, so the catalog id is the whole string with its tags, and a
// translation can carry tags of its own.
TextLayout Text::Lay(const TextLayout::Settings& settings, FontLibrary& fonts) const {
  const std::string& shown = TextCatalog::Translate(_text);
  const std::vector<TextRun> runs = ReadsTags() ? RichTextMarkup::Parse(shown, settings.base)
                                                     : std::vector<TextRun>{{Utf8::Decode(shown), settings.base}};
  return TextLayout::Build(runs, settings, fonts);
}

bool Text::MeshOutdated(const MeshContext& context) const {
  return _builtSizeScale != g_sizeScale || _builtCatalog != TextCatalog::generation() ||
         (context.fonts && context.fonts->atlas().generation() != _atlasGeneration);
}

void Text::OnPopulateMesh(std::vector<UIVertex>& out, const MeshContext& context) {
  // Cleared first, so that without fonts the text reports no lines and no size instead of its last
  // layout.
  _lineCount = 0;
  _preferredWidth = _preferredHeight = 0.0f;
  if (!context.fonts) return;
  GlyphAtlas& atlas = context.fonts->atlas();
  // Taken before the glyphs are placed: should they grow the atlas, the ones placed first hold
  // the old coordinates and the next pass builds the text again.
  const uint64_t atlasGeneration = atlas.generation();
  TextLayout::Settings settings;
  settings.rect = context.rect;
  settings.alignment = _alignment;
  settings.wrap = _horizontalOverflow == HorizontalWrapMode::Wrap;
  settings.truncate = _verticalOverflow == VerticalWrapMode::Truncate;
  settings.lineSpacing = _lineSpacing;
  settings.family = _font.empty() ? TextCatalog::CurrentFamily() : _font;
  settings.base.bold = _fontStyle == FontStyle::Bold || _fontStyle == FontStyle::BoldAndItalic;
  settings.base.italic = _fontStyle == FontStyle::Italic || _fontStyle == FontStyle::BoldAndItalic;
  _builtSizeScale = g_sizeScale;
  _builtCatalog = TextCatalog::generation();
  settings.base.size = static_cast<float>(std::max(_fontSize, 1)) * g_sizeScale;
  settings.base.color = _color;
  TextLayout layout = Lay(settings, *context.fonts);
  if (_resizeTextForBestFit) {
    const glm::vec2 needed = layout.preferredSize();
    // The tighter direction decides, and 1 as a bound means text is not enlarged by this factor. A
    // need of 125 by 20 in a 100 by 30 rectangle gives 0.8, so size 20 becomes 16.
    const float scale = std::min({1.0f, needed.x > 0.0f ? context.rect.width / needed.x : 1.0f,
                                  needed.y > 0.0f ? context.rect.height / needed.y : 1.0f});
    if (scale < 1.0f) {
      settings.base.size = std::max(static_cast<float>(std::max(_resizeTextMinSize, 1)), std::floor(settings.base.size * scale));
      layout = Lay(settings, *context.fonts);
    }
  }
  for (const TextLayout::Glyph& g : layout.glyphs()) {
    // The atlas holds whole pixel sizes, so the quad makes up the difference: size 200 at one
    // pixel per unit is rasterised at 160, and each raster pixel then covers 1.25 units.
    const int pixelSize = std::clamp(static_cast<int>(std::lround(g.size * context.pixelsPerUnit)), 1, kLargestPixelSize);
    const GlyphAtlas::Glyph* raster = atlas.Find(*g.face, g.glyph, pixelSize);
    if (!raster || raster->box.width <= 0.0f) continue;
    const float unitsPerPixel = g.size / static_cast<float>(pixelSize);
    const UiQuad quad{g.pen + raster->box.min() * unitsPerPixel, g.pen + raster->box.max() * unitsPerPixel,
                      raster->uvBottomLeft, raster->uvTopRight};
    const size_t first = out.size();
    quad.AppendTo(out, ToColor32(g.color));
    if (!g.slant) continue;
    // Shifts only the vertices just added, by their height over the baseline: 10 units above moves
    // 2 right, and parts below it move left.
    for (size_t i = first; i < out.size(); ++i) out[i].position.x += (out[i].position.y - g.pen.y) * kSlant;
  }
  _atlasTexture = atlas.texture();
  _atlasGeneration = atlasGeneration;
  _lineCount = layout.lineCount();
  _preferredWidth = layout.preferredSize().x;
  _preferredHeight = layout.preferredSize().y;
}
