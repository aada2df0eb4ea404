#pragma once
// The language the browser asks pages for (navigator.language, e.g. "ja-JP" or "en"): the game's
// first language where it has several, until the player picks one.
#include <string>

namespace BrowserLanguage {

// A BCP 47 tag as the browser gives it; empty when it gives none.
std::string Preferred();

}  // namespace BrowserLanguage
