/*
 * Gathers the showcase's pictures, creatures and sounds into one DemoContent. From starts with the
 * full code-drawn set and then replaces a role when the bundle really yields something for it, so
 * a partial bundle leaves no gaps. The creature family is found from skeleton names, and the tap
 * sound goes from sound id to clip name through the bundle's table. At the end fromBundle tells
 * the scene which layout to use.
 */
#include "app/demo/DemoContent.h"

#include <fmt/format.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "app/demo/DemoArt.h"
#include "engine/anim/SkeletonData.h"
#include "engine/audio/AudioClip.h"
#include "engine/content/ContentBundle.h"
#include "engine/core/Log.h"
#include "engine/render/Atlas.h"

namespace app {

using namespace engine;

namespace {

// 44100 * 18 / 100 gives 7938 samples, or 0.18 s. The decay brings the level down to about 4
// percent by the end, so the tone stops without a loud click.
std::shared_ptr<AudioClip> MakeBeep() {
    const int rate = 44100;
    std::vector<float> samples(rate * 18 / 100);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const float t = static_cast<float>(i) / rate;
        samples[i] = 0.35f * std::sin(2 * 3.14159265f * 880.0f * t) * std::exp(-t * 18.0f);
    }
    return AudioClip::FromSamples("demo beep", samples, rate);
}

// The creature family of a bundle: the prefix of its first-level skeleton ("dragon" of "dragon_1").
std::string FamilyOf(const ContentBundle& bundle) {
    // The suffix must close the name, so dragon_11 does not match, and a bare _1 is too short to
    // leave a prefix.
    for (const auto& name : bundle.Names(ContentBundle::Kind::Skeleton)) {
        if (name.size() > 2 && name.compare(name.size() - 2, 2, "_1") == 0) return name.substr(0, name.size() - 2);
    }
    return {};
}

// The clip name a sound id plays, from the bundle's sound table; empty when it has none.
std::string ClipOf(ContentBundle& bundle, const std::string& soundId) {
    if (!bundle.Has(ContentBundle::Kind::Text, "AudioConfig.json")) return {};
    const auto text = bundle.GetText("AudioConfig.json");
    if (!text) return {};
    // With exceptions turned off, broken JSON yields a discarded value that is not an object, so
    // it ends in the warning below instead of a throw.
    const auto doc = nlohmann::json::parse(*text, nullptr, false);
    if (!doc.is_object() || !doc.contains("AudioClipInfoList") || !doc["AudioClipInfoList"].is_array()) {
        Log::Warning(fmt::format("Showcase: {} has no readable sound table.", bundle.Name()));
        return {};
    }
    for (const auto& entry : doc["AudioClipInfoList"]) {
        if (!entry.is_object()) continue;
        const auto id = entry.find("SoundId");
        const auto clip = entry.find("ClipName");
        // The type checks come before get, which throws on a value that is not a string. The first
        // matching entry wins.
        if (id != entry.end() && clip != entry.end() && id->is_string() && clip->is_string() && *id == soundId)
            return clip->get<std::string>();
    }
    return {};
}

// The sprite from the bundle's atlas when it is there, else the fallback as it was.
void Take(std::shared_ptr<Sprite>& role, const std::shared_ptr<Atlas>& atlas, const char* name) {
    if (!atlas) return;
    if (auto sprite = atlas->TryGetSprite(name)) role = std::move(sprite);
}

}  // namespace

DemoContent DemoContent::CodeDrawn() {
    DemoContent content;
    content.drawn = DemoArt::BuildAtlas();
    const Atlas& atlas = *content.drawn;
    content.coin = atlas.GetSprite("coin");
    content.star = atlas.GetSprite("star");
    content.gem = atlas.GetSprite("gem");
    content.panel = atlas.GetSprite("panel");
    content.frame = content.panel;
    content.button = content.panel;
    content.flier = content.coin;
    content.mergeRays = atlas.GetSprite("ring");
    // If the critter does not parse, creatures stays empty; the stage builder checks for that.
    if (auto critter = SkeletonData::Parse(DemoArt::CritterSkeletonJson(), "demo critter")) {
        critter->ResolveSprites(atlas);
        content.creatures.push_back({1, std::move(critter)});
    }
    content.tap = MakeBeep();
    content.tapName = content.tap->Name();
    return content;
}

DemoContent DemoContent::From(ContentBundle* bundle) {
    // Starting from the code-drawn set means the steps below only have to overwrite what they
    // find.
    DemoContent content = CodeDrawn();
    if (!bundle) return content;

    const auto ui = bundle->Has(ContentBundle::Kind::Atlas, "MainUiItems") ? bundle->GetAtlas("MainUiItems") : nullptr;
    Take(content.background, ui, "0000background");
    Take(content.coin, ui, "icon_money");
    Take(content.star, ui, "icon_tier2_currency");
    Take(content.gem, ui, "icon_hard_currency");
    Take(content.panel, ui, "window_frame");
    Take(content.frame, ui, "window_frame");
    Take(content.button, ui, "button_blue");
    Take(content.platform, ui, "platform_v5");
    Take(content.mergeRays, ui, "merge_ray_1");

    const std::string family = FamilyOf(*bundle);
    std::vector<Creature> creatures;
    if (!family.empty()) {
        // The levels are listed in rising order and missing ones are skipped, so creatures stays
        // sorted by level even with gaps.
        for (int level : ShownLevels()) {
            const std::string name = fmt::format("{}_{}", family, level);
            if (!bundle->Has(ContentBundle::Kind::Skeleton, name)) continue;
            if (auto skeleton = bundle->GetSkeletonData(name)) creatures.push_back({level, std::move(skeleton)});
        }
        const auto items = bundle->Has(ContentBundle::Kind::Atlas, "GameItems") ? bundle->GetAtlas("GameItems") : nullptr;
        Take(content.flier, items, fmt::format("{}_flier_{}", family, FlierLevel()).c_str());
    }
    // Swapping the whole list at the end keeps the critter when no skeleton loaded, and never
    // mixes it with the bundle's creatures.
    if (!creatures.empty()) content.creatures = std::move(creatures);
    // The scene's bundle layout needs a platform and at least two creatures. When this is false,
    // single roles such as coin or button may still hold the bundle's sprites.
    content.fromBundle = content.background != nullptr && content.platform != nullptr && content.creatures.size() > 1;

    if (bundle->Has(ContentBundle::Kind::Font, "DejaVuSans-Bold")) content.titleFont = bundle->GetFont("DejaVuSans-Bold");

    // The first id whose clip loads ends the search; if none does, the beep from CodeDrawn stays.
    for (const auto& id : TapSoundIds()) {
        const std::string clipName = ClipOf(*bundle, id);
        if (clipName.empty() || !bundle->Has(ContentBundle::Kind::Audio, clipName)) continue;
        if (auto clip = bundle->GetAudioClip(clipName)) {
            content.tap = std::move(clip);
            content.tapName = clipName;
            break;
        }
    }
    if (!content.fromBundle)
        Log::Warning(fmt::format("Showcase: {} lacks the background, platforms or creatures; drawing its own.",
                                 bundle->Name()));
    return content;
}

}  // namespace app
