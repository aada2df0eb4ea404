#pragma once
// A white disc with a smooth edge on a transparent square, shared by the built-in image shapes:
// circles stretch it whole, rounded rectangles take its quarters as corners and its middle as
// their flat parts.
#include <memory>

class Texture;

const std::shared_ptr<Texture>& DiscTexture();
