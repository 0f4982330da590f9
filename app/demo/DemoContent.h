#pragma once
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Atlas;
class AudioClip;
class ContentBundle;
class Font;
class SkeletonData;
class Sprite;
}  // namespace engine

namespace app {

// The pictures and sounds the showcase draws with: the real ones of a content
// bundle where it has them, the code-drawn ones otherwise, so that the
// showcase runs with any bundle or none. Every role is always filled except
// `background` and `platform` (the code-drawn look has a gradient and no
// platforms) and `titleFont`.
struct DemoContent {
    struct Creature {
        int level = 0;
        std::shared_ptr<engine::SkeletonData> skeleton;
    };

    // The code-drawn atlas: "coin", "star", "gem", "dot", "panel", "ray", "ring", "wing", "eye".
    std::shared_ptr<engine::Atlas> drawn;
    std::shared_ptr<engine::Sprite> background;  // fills the 10.8 x 19.2 view; null: the gradient
    std::shared_ptr<engine::Sprite> coin, star, gem;
    std::shared_ptr<engine::Sprite> panel;   // nine-slice, behind texts
    std::shared_ptr<engine::Sprite> frame;   // nine-slice window frame
    std::shared_ptr<engine::Sprite> button;  // nine-slice
    std::shared_ptr<engine::Sprite> platform;
    std::shared_ptr<engine::Sprite> flier;
    std::shared_ptr<engine::Sprite> mergeRays;  // a ray crown behind the merge burst
    std::shared_ptr<engine::Font> titleFont;
    // Rising levels; one code-built critter without a bundle.
    std::vector<Creature> creatures;
    std::shared_ptr<engine::AudioClip> tap;
    std::string tapName;
    bool fromBundle = false;  // the bundle's background and creatures are in use

    // The levels shown when the bundle has them.
    static std::vector<int> ShownLevels() { return {1, 8, 16, 24, 32, 40}; }
    // A level not on the stage, so that the flier's colour stands out from the creatures'.
    static int FlierLevel() { return 21; }
    // Sound ids tried in order for the tap, looked up in the bundle's "AudioConfig.json".
    static std::vector<std::string> TapSoundIds() { return {"ClickBasic", "Merge"}; }

    static DemoContent CodeDrawn();
    // Takes what the bundle has; a null bundle gives the code-drawn content.
    static DemoContent From(engine::ContentBundle* bundle);
};

}  // namespace app
