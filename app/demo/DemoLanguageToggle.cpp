/*
 * Steps to the language after the current one in the list, wrapping at the end.
 */
#include "app/demo/DemoLanguageToggle.h"

#include <algorithm>

#include "engine/content/Localization.h"

namespace app {

void DemoLanguageToggle::OnPointerClick(engine::PointerEventData&) {
    const auto languages = _localization.Languages();
    if (languages.empty()) return;
    auto it = std::find(languages.begin(), languages.end(), _localization.CurrentLanguage());
    // An unknown current language starts at 0; with two languages, index 1 wraps to 0.
    const std::size_t next = it == languages.end() ? 0 : (static_cast<std::size_t>(it - languages.begin()) + 1) % languages.size();
    _localization.SetLanguage(languages[next]);
}

}  // namespace app
