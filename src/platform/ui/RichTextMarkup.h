#pragma once
// The rich-text tags of UI texts: <b>, <i>, <size=N>, <color=#RRGGBB> or <color=#RRGGBBAA>, each
// closed by its </tag>, nested freely. A tag that is malformed, unknown or closes nothing open is
// shown as written; tags left open run to the end.
#include <string_view>
#include <vector>

#include "platform/ui/TextRun.h"

namespace RichTextMarkup {

std::vector<TextRun> Parse(std::string_view text, const TextRun::Style& base);

}  // namespace RichTextMarkup
