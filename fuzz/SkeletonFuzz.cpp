#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/anim/SkeletonData.h"
#include "engine/anim/SkeletonPose.h"
#include "engine/render/Atlas.h"
#include "engine/render/Texture.h"
#include "fuzz/FuzzFolder.h"

namespace {

// A page with the sprite names of the shipped creatures' parts.
const engine::Atlas& Sprites() {
    static const auto atlas = [] {
        auto made = std::make_shared<engine::Atlas>("Skeletons");
        auto page = engine::Texture::Create(engine::PixelImage(16, 16), "page");
        made->AddPage(page);
        for (const char* name : {"dragon_1/body", "dragon_1/head", "dragon_1/wing_l", "dragon_1/eyes_open"}) {
            made->AddSprite(engine::Sprite::Create(name, page, {0, 0, 8, 8}, {0.5f, 0.5f}, 100.0f, {}));
        }
        return made;
    }();
    return *atlas;
}

}  // namespace

// Skeleton data as a bundle hands it over, resolved against its atlas and
// played the way a creature plays it: the setup pose and each animation at
// its start, middle and end.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view json(reinterpret_cast<const char*>(data), size);
    const auto skeleton = engine::SkeletonData::Parse(json, "Fuzz/skeleton");
    if (!skeleton) return 0;
    FUZZ_CHECK(!skeleton->Bones().empty() && skeleton->Bones().size() <= engine::SkeletonData::MaxBones);
    skeleton->ResolveSprites(Sprites());
    engine::SkeletonPose pose;
    pose.Evaluate(*skeleton, nullptr, 0.0f);
    for (const auto& animation : skeleton->Animations()) {
        for (const float time : {0.0f, animation.duration * 0.5f, animation.duration}) {
            pose.Evaluate(*skeleton, &animation, time);
        }
    }
    return 0;
}
