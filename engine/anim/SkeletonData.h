#pragma once
#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"

namespace engine {

class SkeletonPoseCache;

class Atlas;
class Sprite;

// A skeleton as the content bundles store it: bones with a setup pose (parents
// before children), slots in draw order holding sprite attachments, and named
// animations of bone offsets and slot colours/attachments. Units are pixels,
// y up, degrees counter-clockwise.
class SkeletonData {
public:
    enum class Curve { Linear, Stepped, Smooth };

    struct Bone {
        std::string name;
        int parent = -1;
        float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
    };
    struct Slot {
        std::string name;
        int bone = 0;
        std::optional<std::string> attachment;
        Color color = Color::White();
    };
    struct Attachment {
        std::string sprite;
        float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
        std::shared_ptr<Sprite> resolved;  // after ResolveSprites
    };
    struct FloatKey {
        float time = 0;
        float x = 0, y = 0;  // rotate keys use x
        Curve curve = Curve::Linear;
    };
    struct ColorKey {
        float time = 0;
        Color color = Color::White();
        Curve curve = Curve::Linear;
    };
    struct AttachmentKey {
        float time = 0;
        std::optional<std::string> name;
    };
    struct BoneTimeline {
        int bone = 0;
        std::vector<FloatKey> rotate, translate, scale;
    };
    struct SlotTimeline {
        int slot = 0;
        std::vector<ColorKey> color;
        std::vector<AttachmentKey> attachment;
    };
    struct Animation {
        std::string name;
        float duration = 0;
        std::vector<BoneTimeline> bones;
        std::vector<SlotTimeline> slots;
    };

    // Far beyond any creature the content tool rigs; a damaged bundle must not
    // stall the load with a skeleton of tens of thousands of bones.
    static constexpr std::size_t MaxBones = 1000;
    static constexpr std::size_t MaxSlots = 1000;
    static constexpr std::size_t MaxAttachments = 4000;
    static constexpr std::size_t MaxAnimations = 1000;

    // Null (logged with `source`) for a document that is not a skeleton or has
    // more bones, slots, attachments or animations than the limits above; bad
    // parts (an unknown parent, bone or slot) are logged and left out.
    static std::shared_ptr<SkeletonData> Parse(std::string_view json, std::string_view source);

    const std::string& Name() const { return _name; }
    const std::string& AtlasName() const { return _atlas; }
    float Width() const { return _width; }
    float Height() const { return _height; }
    const std::vector<Bone>& Bones() const { return _bones; }
    const std::vector<Slot>& Slots() const { return _slots; }
    const std::map<std::string, Attachment, std::less<>>& Attachments() const { return _attachments; }
    const std::vector<Animation>& Animations() const { return _animations; }
    const Animation* FindAnimation(std::string_view name) const;
    const Attachment* FindAttachment(std::string_view name) const;
    int FindBone(std::string_view name) const;
    int FindSlot(std::string_view name) const;

    // Looks every attachment's sprite up in the atlas; a missing one is logged and draws nothing.
    void ResolveSprites(const Atlas& atlas);

    // True the first time a name is reported for this skeleton: a missing
    // animation is logged once, not once per creature per frame.
    bool FirstReportOf(const std::string& what) const { return _reported.insert(what).second; }

    // The poses its players draw, shared between them (made on first use).
    SkeletonPoseCache& PoseCache() const;

private:
    std::string _name;
    std::string _atlas;
    float _width = 0;
    float _height = 0;
    std::vector<Bone> _bones;
    std::vector<Slot> _slots;
    // Names to indexes (the first of a repeated name), so parsing stays linear in the bones.
    std::map<std::string, int, std::less<>> _boneIndex;
    std::map<std::string, int, std::less<>> _slotIndex;
    std::map<std::string, Attachment, std::less<>> _attachments;
    std::vector<Animation> _animations;
    mutable std::set<std::string> _reported;
    mutable std::shared_ptr<SkeletonPoseCache> _poseCache;
};

}  // namespace engine
