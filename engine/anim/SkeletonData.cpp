/*
 * Turns the JSON text of a skeleton into bones, slots, attachments and animations, and finds them
 * again by name. Parse fills the sections in that order because slots point to bones, and
 * animations to both, by an index that has to exist already. Only a document without a bone array
 * or with an oversized section is refused; a faulty entry is skipped or gets defaults, so it does
 * not cost the whole skeleton. Sprites are tied to the attachments in a separate step,
 * ResolveSprites, once an atlas is at hand.
 */
#include "engine/anim/SkeletonData.h"

#include "engine/anim/SkeletonPoseCache.h"

#include <fmt/format.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/JsonNumber.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/render/Atlas.h"

namespace engine {

namespace {

using Json = nlohmann::json;

// A value that is not a finite float (1e39) keeps the fallback like a missing one.
float Number(const Json& object, const char* key, float fallback) {
    const auto it = object.find(key);
    return it != object.end() ? JsonNumber::ToFloat(*it).value_or(fallback) : fallback;
}

// Whether a section holds more entries than any sane skeleton (logged).
bool TooMany(const Json& section, std::size_t limit, std::string_view what, std::string_view source) {
    // The limit itself is still allowed. A missing section counts as zero entries, because Parse
    // passes an empty array for it.
    if (section.size() <= limit) return false;
    Log::Error(fmt::format("Skeleton '{}' has {} {}, more than the {} a skeleton may have.", source, section.size(),
                           what, limit));
    return true;
}

// A value of the wrong type is treated like a missing one, so callers need just one default for
// both.
std::optional<std::string> OptionalString(const Json& object, const char* key) {
    const auto it = object.find(key);
    if (it == object.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

// "RRGGBBAA" (or "RRGGBB"); anything else is white.
std::optional<Color> ParseColor(const Json& value) {
    // Unreadable text gives nullopt here; it is the callers that turn this into white.
    if (!value.is_string()) return std::nullopt;
    const std::string text = value.get<std::string>();
    if (text.size() != 8 && text.size() != 6) return std::nullopt;
    // Alpha starts at 255 and keeps it when only six digits are given: "FF8000" becomes 255, 128,
    // 0, 255.
    unsigned parts[4] = {255, 255, 255, 255};
    for (size_t i = 0; i < text.size() / 2; ++i) {
        unsigned v = 0;
        for (size_t k = 0; k < 2; ++k) {
            const char c = text[i * 2 + k];
            // Makes room for the next hex digit: for "80", v is 8 after the first digit and 8 * 16
            // + 0 = 128 after the second.
            v <<= 4;
            if (c >= '0' && c <= '9') v |= static_cast<unsigned>(c - '0');
            else if (c >= 'a' && c <= 'f') v |= static_cast<unsigned>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F') v |= static_cast<unsigned>(c - 'A' + 10);
            else return std::nullopt;
        }
        parts[i] = v;
    }
    return Color::FromRgba32(static_cast<uint8_t>(parts[0]), static_cast<uint8_t>(parts[1]),
                             static_cast<uint8_t>(parts[2]), static_cast<uint8_t>(parts[3]));
}

// An empty optional equals no string, so a missing curve, like an unknown one, ends up as Linear.
SkeletonData::Curve ParseCurve(const Json& key) {
    const auto curve = OptionalString(key, "curve");
    if (curve == "stepped") return SkeletonData::Curve::Stepped;
    if (curve == "smooth") return SkeletonData::Curve::Smooth;
    return SkeletonData::Curve::Linear;
}

template <class Key>
void SortByTime(std::vector<Key>& keys) {
    // Stable, so keys with the same time stay in the order of the document.
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

// Reads the keys of one bone timeline. With `single` the number comes from "value" and goes into
// x, while y is left alone; otherwise x and y are read separately, and each one that is missing
// takes the default.
std::vector<SkeletonData::FloatKey> FloatKeys(const Json& keys, bool single, float defaultValue) {
    std::vector<SkeletonData::FloatKey> out;
    if (!keys.is_array()) return out;
    for (const Json& key : keys) {
        if (!key.is_object()) continue;
        SkeletonData::FloatKey k;
        // A negative time is moved to the start, so -0.5 becomes 0 and sorts with the other keys
        // at 0.
        k.time = std::max(0.0f, Number(key, "time", 0.0f));
        if (single) {
            k.x = Number(key, "value", defaultValue);
        } else {
            k.x = Number(key, "x", defaultValue);
            k.y = Number(key, "y", defaultValue);
        }
        k.curve = ParseCurve(key);
        out.push_back(k);
    }
    SortByTime(out);
    return out;
}

}  // namespace

// Created on the first request; later calls return the same cache.
SkeletonPoseCache& SkeletonData::PoseCache() const {
    if (!_poseCache) _poseCache = std::make_shared<SkeletonPoseCache>();
    return *_poseCache;
}

// Returns null, after logging, for a document it refuses. `source` identifies the skeleton in the
// log and serves as its name when the document gives none.
std::shared_ptr<SkeletonData> SkeletonData::Parse(std::string_view json, std::string_view source) {
    auto parsed = JsonText::Parse(json);
    // The object check has to come before the lookups by key, since operator[] with a key throws
    // on an array or a number.
    if (!parsed || !parsed->is_object() || !parsed->contains("bones") || !(*parsed)["bones"].is_array()) {
        Log::Error(fmt::format("Skeleton '{}' is not a skeleton document.", source));
        return nullptr;
    }
    Json& root = *parsed;
    // Uses find because operator[] on a mutable object would insert a null member for each missing
    // key. The shared empty array stands in for such a section and counts as zero entries.
    const auto sectionOf = [&root](const char* key) -> const Json& {
        static const Json empty = Json::array();
        const auto it = root.find(key);
        return it == root.end() ? empty : *it;
    };
    // Checked before anything is built, so an oversized document is dropped without copying its
    // entries.
    if (TooMany(root["bones"], MaxBones, "bones", source) || TooMany(sectionOf("slots"), MaxSlots, "slots", source) ||
        TooMany(sectionOf("attachments"), MaxAttachments, "attachments", source) ||
        TooMany(sectionOf("animations"), MaxAnimations, "animations", source)) {
        return nullptr;
    }
    auto data = std::make_shared<SkeletonData>();
    data->_name = OptionalString(root, "name").value_or(std::string(source));
    data->_atlas = OptionalString(root, "atlas").value_or("Skeletons");
    data->_width = Number(root, "width", 0.0f);
    data->_height = Number(root, "height", 0.0f);

    for (const Json& b : root["bones"]) {
        if (!b.is_object()) continue;
        Bone bone;
        bone.name = OptionalString(b, "name").value_or("");
        bone.x = Number(b, "x", 0.0f);
        bone.y = Number(b, "y", 0.0f);
        bone.rotation = Number(b, "rotation", 0.0f);
        bone.scaleX = Number(b, "scaleX", 1.0f);
        bone.scaleY = Number(b, "scaleY", 1.0f);
        if (const auto parent = OptionalString(b, "parent")) {
            // Only bones already added can be found, so a parent's index is lower than its
            // child's. A bone that names itself as parent counts as unknown too, as it is not yet
            // in the index.
            bone.parent = data->FindBone(*parent);
            // Parents come first; a later or unknown one would make a cycle possible.
            if (bone.parent < 0) {
                Log::Error(fmt::format("Skeleton '{}': bone '{}' has unknown parent '{}'; it hangs from the root.",
                                       source, bone.name, *parent));
                // The first bone has nothing to hang from and gets -1; any later one gets bone 0.
                bone.parent = data->_bones.empty() ? -1 : 0;
            }
        }
        // The size before the push is the new bone's index, and the name must be copied before the
        // bone is moved away. For a repeated name emplace keeps the first index: the second bone
        // is stored but cannot be found by name.
        data->_boneIndex.emplace(bone.name, static_cast<int>(data->_bones.size()));
        data->_bones.push_back(std::move(bone));
    }
    // With an empty array, or one holding no objects, a single "root" is added, so that bone 0
    // exists in every parsed skeleton.
    if (data->_bones.empty()) {
        data->_bones.push_back(Bone{"root"});
        data->_boneIndex.emplace("root", 0);
    }

    if (root.contains("slots") && root["slots"].is_array()) {
        for (const Json& s : root["slots"]) {
            if (!s.is_object()) continue;
            Slot slot;
            slot.name = OptionalString(s, "name").value_or("");
            const std::string boneName = OptionalString(s, "bone").value_or("");
            slot.bone = data->FindBone(boneName);
            if (slot.bone < 0) {
                Log::Error(fmt::format("Skeleton '{}': slot '{}' names unknown bone '{}'.", source, slot.name, boneName));
                // Skipped before it gets an index, so later slots move up: if the second of three
                // is dropped, the third has index 1.
                continue;
            }
            slot.attachment = OptionalString(s, "attachment");
            // Without a "color" the slot keeps its default; an unreadable one becomes white.
            if (s.contains("color")) slot.color = ParseColor(s["color"]).value_or(Color::White());
            data->_slotIndex.emplace(slot.name, static_cast<int>(data->_slots.size()));
            data->_slots.push_back(std::move(slot));
        }
    }

    if (root.contains("attachments") && root["attachments"].is_object()) {
        for (const auto& [name, a] : root["attachments"].items()) {
            if (!a.is_object()) continue;
            Attachment attachment;
            // Without a "sprite" the attachment's own name is used to look it up in the atlas.
            attachment.sprite = OptionalString(a, "sprite").value_or(name);
            attachment.x = Number(a, "x", 0.0f);
            attachment.y = Number(a, "y", 0.0f);
            attachment.rotation = Number(a, "rotation", 0.0f);
            attachment.scaleX = Number(a, "scaleX", 1.0f);
            attachment.scaleY = Number(a, "scaleY", 1.0f);
            data->_attachments.emplace(name, std::move(attachment));
        }
    }

    if (root.contains("animations") && root["animations"].is_object()) {
        // This JSON type keeps object members sorted by key, so the animations are stored in order
        // of name, not of the document.
        for (const auto& [name, a] : root["animations"].items()) {
            if (!a.is_object()) continue;
            Animation animation;
            animation.name = name;
            // Taken as written, apart from a negative one becoming 0; keys later than the duration
            // are kept.
            animation.duration = std::max(0.0f, Number(a, "duration", 0.0f));
            if (a.contains("bones") && a["bones"].is_object()) {
                for (const auto& [boneName, timelines] : a["bones"].items()) {
                    const int bone = data->FindBone(boneName);
                    // Timelines that are not an object are skipped with the same message, even
                    // when the bone exists.
                    if (bone < 0 || !timelines.is_object()) {
                        Log::Error(fmt::format("Skeleton '{}': animation '{}' moves unknown bone '{}'.", source, name,
                                               boneName));
                        continue;
                    }
                    BoneTimeline timeline;
                    timeline.bone = bone;
                    if (timelines.contains("rotate")) timeline.rotate = FloatKeys(timelines["rotate"], true, 0.0f);
                    if (timelines.contains("translate")) timeline.translate = FloatKeys(timelines["translate"], false, 0.0f);
                    // Scale defaults to 1 where the other two use 0, so a key with only "x": 2
                    // gives 2 by 1 and does not flatten the bone.
                    if (timelines.contains("scale")) timeline.scale = FloatKeys(timelines["scale"], false, 1.0f);
                    animation.bones.push_back(std::move(timeline));
                }
            }
            if (a.contains("slots") && a["slots"].is_object()) {
                for (const auto& [slotName, timelines] : a["slots"].items()) {
                    // A slot dropped above for its unknown bone is not found here either, so its
                    // timelines are dropped with it.
                    const int slot = data->FindSlot(slotName);
                    if (slot < 0 || !timelines.is_object()) {
                        Log::Error(fmt::format("Skeleton '{}': animation '{}' changes unknown slot '{}'.", source, name,
                                               slotName));
                        continue;
                    }
                    SlotTimeline timeline;
                    timeline.slot = slot;
                    if (timelines.contains("color") && timelines["color"].is_array()) {
                        for (const Json& key : timelines["color"]) {
                            if (!key.is_object()) continue;
                            ColorKey k;
                            k.time = std::max(0.0f, Number(key, "time", 0.0f));
                            k.color = key.contains("color") ? ParseColor(key["color"]).value_or(Color::White())
                                                            : Color::White();
                            k.curve = ParseCurve(key);
                            timeline.color.push_back(k);
                        }
                        SortByTime(timeline.color);
                    }
                    if (timelines.contains("attachment") && timelines["attachment"].is_array()) {
                        for (const Json& key : timelines["attachment"]) {
                            if (!key.is_object()) continue;
                            // A key without a "name" is kept with nullopt, not skipped, so the
                            // change at its time is not lost.
                            timeline.attachment.push_back({std::max(0.0f, Number(key, "time", 0.0f)),
                                                           OptionalString(key, "name")});
                        }
                        SortByTime(timeline.attachment);
                    }
                    animation.slots.push_back(std::move(timeline));
                }
            }
            data->_animations.push_back(std::move(animation));
        }
    }
    return data;
}

// Compares names one by one and returns null for an unknown one. The pointer leads into this
// object's own list, so it must not outlive the skeleton.
const SkeletonData::Animation* SkeletonData::FindAnimation(std::string_view name) const {
    for (const Animation& a : _animations) {
        if (a.name == name) return &a;
    }
    return nullptr;
}

const SkeletonData::Attachment* SkeletonData::FindAttachment(std::string_view name) const {
    const auto it = _attachments.find(name);
    return it == _attachments.end() ? nullptr : &it->second;
}

// Returns -1 for an unknown name. Parse also calls this while the bones are still being added, and
// then sees only the earlier ones.
int SkeletonData::FindBone(std::string_view name) const {
    const auto it = _boneIndex.find(name);
    return it == _boneIndex.end() ? -1 : it->second;
}

int SkeletonData::FindSlot(std::string_view name) const {
    const auto it = _slotIndex.find(name);
    return it == _slotIndex.end() ? -1 : it->second;
}

// Run this after Parse, which leaves the sprites unresolved. Each call overwrites the result of
// the previous one. An attachment whose sprite is missing stays in the map with `resolved` empty,
// so users of FindAttachment have to check for that.
void SkeletonData::ResolveSprites(const Atlas& atlas) {
    for (auto& [name, attachment] : _attachments) {
        attachment.resolved = atlas.TryGetSprite(attachment.sprite);
        if (!attachment.resolved) {
            Log::Warning(fmt::format("Skeleton '{}': sprite '{}' of attachment '{}' is not in atlas '{}'.", _name,
                                     attachment.sprite, name, atlas.Tag()));
        }
    }
}

}  // namespace engine
