#pragma once
// Building blocks of what the ads stand-in draws (the full-screen card, the banner strip): a
// canvas of its own that survives scene loads, laid out on a 1080 x 1920 reference that scales
// with the screen (by its width at a match of 0, its height at 1), and its rectangles, panels and
// labels.
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/ui/FontStyle.h"

class GameObject;
class Image;
class RectTransform;
class Text;

namespace Services::Ads::AdCanvas {

GameObject* CreateRoot(const std::string& name, int sortingOrder, float matchWidthOrHeight);
// A rectangle anchored at one point of its parent.
RectTransform* Rect(const std::string& name, GameObject& parent, glm::vec2 anchor, glm::vec2 size, glm::vec2 offset);
// A rectangle filling its parent.
RectTransform* Fill(const std::string& name, GameObject& parent);
// A coloured panel that takes the taps that land on it, so nothing under it sees them.
Image* Panel(RectTransform& rect, glm::vec4 color, float cornerRadius);
Text* Label(RectTransform& rect, const std::string& text, int size, glm::vec4 color, FontStyle style);

}  // namespace Services::Ads::AdCanvas
