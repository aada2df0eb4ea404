#pragma once
// A UI text in a font found by family (DejaVu Sans unless set), with a size in canvas units, a
// base style, alignment in its rectangle, wrapping, line spacing and, unless switched off, the
// rich-text tags (<b>, <i>, <size=N>, <color=#RRGGBB[AA]>). Glyphs are rasterised at the size they
// cover on the screen; scaling the object afterwards scales them as pictures. Every text is drawn
// at its size times the text scale (larger text for those who need it), changed for all at once,
// and shows the current TextCatalog's translation of its string.
#include <string>
#include <vector>

#include "platform/assets/EnumNames.h"
#include "platform/ui/FontStyle.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/TextAnchor.h"
#include "platform/ui/TextLayout.h"

class FontLibrary;

class Text : public Graphic {
 public:
  enum class HorizontalWrapMode { Wrap, Overflow };
  enum class VerticalWrapMode { Truncate, Overflow };
  static void Describe(TypeBuilder<Text>& t);
  static float sizeScale();
  static void SetSizeScale(float scale);

  const std::string& text() const { return _text; }
  void SetText(const std::string& text) { SetDirtying(_text, text); }
  const std::string& font() const { return _font; }
  void SetFont(const std::string& family) { SetDirtying(_font, family); }
  int fontSize() const { return _fontSize; }
  void SetFontSize(int size) { SetDirtying(_fontSize, size); }
  FontStyle fontStyle() const { return _fontStyle; }
  void SetFontStyle(FontStyle style) { SetDirtying(_fontStyle, style); }
  TextAnchor alignment() const { return _alignment; }
  void SetAlignment(TextAnchor alignment) { SetDirtying(_alignment, alignment); }
  HorizontalWrapMode horizontalOverflow() const { return _horizontalOverflow; }
  void SetHorizontalOverflow(HorizontalWrapMode mode) { SetDirtying(_horizontalOverflow, mode); }
  VerticalWrapMode verticalOverflow() const { return _verticalOverflow; }
  void SetVerticalOverflow(VerticalWrapMode mode) { SetDirtying(_verticalOverflow, mode); }
  float lineSpacing() const { return _lineSpacing; }
  void SetLineSpacing(float spacing) { SetDirtying(_lineSpacing, spacing); }
  bool supportRichText() const { return _supportRichText; }
  void SetSupportRichText(bool on) { SetDirtying(_supportRichText, on); }
  // Shrinks the font, down to the minimum size, until the text fits its rectangle.
  bool resizeTextForBestFit() const { return _resizeTextForBestFit; }
  void SetResizeTextForBestFit(bool on) { SetDirtying(_resizeTextForBestFit, on); }
  void SetResizeTextMinSize(int size) { SetDirtying(_resizeTextMinSize, size); }

  // As laid out when it was last drawn.
  int lineCount() const { return _lineCount; }
  float preferredWidth() const { return _preferredWidth; }
  float preferredHeight() const { return _preferredHeight; }

  std::shared_ptr<const Texture> mainTexture() const override { return _atlasTexture; }
  bool coverageTexture() const override { return true; }

 protected:
  void OnPopulateMesh(std::vector<UIVertex>& out, const MeshContext& context) override;
  bool MeshOutdated(const MeshContext& context) const override;
  virtual bool ReadsTags() const { return _supportRichText; }

 private:
  TextLayout Lay(const TextLayout::Settings& settings, FontLibrary& fonts) const;

  bool _supportRichText = true;
  bool _resizeTextForBestFit = false;
  int _resizeTextMinSize = 10;
  std::string _text;
  std::string _font;
  int _fontSize = 14;
  FontStyle _fontStyle = FontStyle::Normal;
  TextAnchor _alignment = TextAnchor::UpperLeft;
  HorizontalWrapMode _horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode _verticalOverflow = VerticalWrapMode::Overflow;
  float _lineSpacing = 1.0f;

  std::shared_ptr<const Texture> _atlasTexture;
  uint64_t _atlasGeneration = 0;
  float _builtSizeScale = 1.0f;
  uint64_t _builtCatalog = 0;
  int _lineCount = 0;
  float _preferredWidth = 0.0f;
  float _preferredHeight = 0.0f;
};

NOZZLE_ENUM_NAMES(Text::HorizontalWrapMode, {Text::HorizontalWrapMode::Wrap, "Wrap"},
                  {Text::HorizontalWrapMode::Overflow, "Overflow"});
NOZZLE_ENUM_NAMES(Text::VerticalWrapMode, {Text::VerticalWrapMode::Truncate, "Truncate"},
                  {Text::VerticalWrapMode::Overflow, "Overflow"});
