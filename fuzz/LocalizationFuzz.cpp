#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/content/Localization.h"
#include "fuzz/FuzzFolder.h"

// A localization table as a bundle hands it over, then the look-ups the
// interface makes, with the named parameters the game fills in.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view json(reinterpret_cast<const char*>(data), size);
    engine::Localization localization;
    if (!localization.AddLanguage("English", json)) return 0;
    FUZZ_CHECK(localization.SetLanguage("English"));
    const engine::TermParams params = {{"LEVEL", "12"}, {"PERCENT", "50"}, {"COUNT", "1.5K"}, {"NAME", "{NAME}"}};
    for (const char* term : {"Hello", "LevelUp", "ShopTitle", "Quest_MergeItems", "Missing"}) {
        (void)localization.Translate(term, params);
    }
    (void)engine::Localization::FillParameters(json, params);
    return 0;
}
