#include <cstddef>
#include <cstdint>

#include "engine/anim/SkeletonData.h"
#include "engine/content/ContentBundle.h"
#include "engine/content/Localization.h"
#include "engine/render/Atlas.h"
#include "fuzz/FuzzFolder.h"

// A world's bundle file as the loader finds it under "IdlerBundles", then
// every item its index lists, fetched the way the game fetches it.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto file = FuzzFolder::Fresh() / "maincontent_fuzz";
    FuzzFolder::Write(file, data, size);
    auto bundle = engine::ContentBundle::Open(file);
    if (!bundle) return 0;
    using Kind = engine::ContentBundle::Kind;
    for (const auto& name : bundle->Names(Kind::Text)) (void)bundle->GetText(name);
    for (const auto& name : bundle->Names(Kind::Atlas)) (void)bundle->GetAtlas(name);
    for (const auto& name : bundle->Names(Kind::Skeleton)) (void)bundle->GetSkeletonData(name);
    for (const auto& name : bundle->Names(Kind::Audio)) (void)bundle->GetAudioBytes(name);
    for (const auto& name : bundle->Names(Kind::Font)) (void)bundle->GetFont(name);
    engine::Localization localization;
    (void)localization.AddLanguagesFrom(*bundle);
    bundle->Unload();
    return 0;
}
