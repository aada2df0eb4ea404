#pragma once
// The base style of a text; rich-text tags add to it.
#include "platform/assets/EnumNames.h"

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

NOZZLE_ENUM_NAMES(FontStyle, {FontStyle::Normal, "Normal"}, {FontStyle::Bold, "Bold"}, {FontStyle::Italic, "Italic"},
                  {FontStyle::BoldAndItalic, "BoldAndItalic"});
