#pragma once
// A browser tab that is hidden (another tab, the phone's home screen, a locked screen) should cost
// nothing and make no sound. Watch() silences the page's sound while the tab is hidden and tells
// the caller, which stops running frames; both come back when the tab shows again.
#include <functional>

namespace TabVisibility {

// `changed(hidden)` runs on every change, after the sound was paused or before it resumes.
// A second call replaces the first.
void Watch(std::function<void(bool hidden)> changed);

}  // namespace TabVisibility
