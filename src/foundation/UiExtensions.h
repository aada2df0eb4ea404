#pragma once
// One-line colour and size edits of UI objects.
class Graphic;
class RectTransform;

namespace Quillbase::Extensions {

// Keeps red, green and blue and sets alpha (UI images, raw images, texts).
void ModifyAlpha(Graphic& image, float alpha);
// Sets red, green and blue all to `bright` and keeps alpha.
void ModifyBrightness(Graphic& image, float bright);
// Gives the rectangle this width (or height), whatever its anchors, and keeps the other.
void ModifyWidth(RectTransform& rect, float width);
void ModifyHeight(RectTransform& rect, float height);

}  // namespace Quillbase::Extensions
