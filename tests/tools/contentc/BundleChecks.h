/*
 * Reads a bundle through ArchiveReader and checks that its parts refer to each other correctly.
 * Index parses bundle.json, whose entries give the archive paths of the atlases and skeletons, and
 * the other methods take that index and follow the paths. SpriteNames runs before
 * SkeletonProblems, because its set for the skeleton atlas decides whether an attachment has a
 * picture. The methods are static and keep no state, so they can run in another order as long as
 * those inputs exist.
 */
#pragma once

#include "tests/tools/contentc/ArchiveReader.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

// Consistency checks of a bundle as the runtime would read it. Each returns the
// problems found, so a failing test names every broken asset at once.
class BundleChecks {
public:
    using Json = nlohmann::json;

    // A missing bundle.json gives a null value and malformed text a discarded one, because parsing
    // is told not to throw. Neither is an object, so one is_object() check by the caller covers
    // both.
    static Json Index(const ArchiveReader& r) {
        const auto text = r.Read("bundle.json");
        return text ? Json::parse(*text, nullptr, false) : Json();
    }

    // An unindexed tag or unreadable atlas gives an empty set, so the caller's lookups then fail
    // name by name. Malformed atlas JSON still throws.
    static std::set<std::string> SpriteNames(const ArchiveReader& r, const Json& index, const std::string& tag) {
        std::set<std::string> names;
        // The const operator[] may only be used with keys that exist, so both levels are tested
        // with contains first.
        if (!index.contains("atlases") || !index["atlases"].contains(tag)) return names;
        const auto text = r.Read(index["atlases"][tag].get<std::string>());
        if (!text) return names;
        const auto atlas = Json::parse(*text);
        for (const auto& s : atlas["sprites"]) names.insert(s["name"].get<std::string>());
        return names;
    }

    // Every region lies inside a page that exists and is a PNG of at least that size.
    static std::vector<std::string> AtlasProblems(const ArchiveReader& r, const Json& index, const std::string& tag) {
        std::vector<std::string> problems;
        // The caller must pass a tag that the index holds; only the file behind it may be missing.
        const auto text = r.Read(index["atlases"][tag].get<std::string>());
        if (!text) return {"atlas index missing: " + tag};
        const auto atlas = Json::parse(*text);
        std::vector<std::pair<uint32_t, uint32_t>> sizes;
        for (const auto& page : atlas["pages"]) {
            const auto png = r.Read(page.get<std::string>());
            // The first 24 bytes hold the 8-byte signature, the IHDR chunk's length and type, then
            // width and height. The comparison starts at 1 because the signature's first byte is
            // not a letter.
            if (!png || png->size() < 24 || png->compare(1, 3, "PNG") != 0) {
                problems.push_back("page missing or not a PNG: " + page.get<std::string>());
                // An empty size keeps sizes in step with the page numbers. Sprites on this page
                // are then reported as outside it too.
                sizes.push_back({0, 0});
                continue;
            }
            // PNG stores integers with the highest byte first. Going through uint8_t stops a
            // signed char from smearing its sign bit over the result; bytes 00 00 08 00 give 2048.
            auto be32 = [&](size_t at) {
                return (uint32_t(uint8_t((*png)[at])) << 24) | (uint32_t(uint8_t((*png)[at + 1])) << 16) |
                       (uint32_t(uint8_t((*png)[at + 2])) << 8) | uint32_t(uint8_t((*png)[at + 3]));
            };
            sizes.push_back({be32(16), be32(20)});
        }
        for (const auto& s : atlas["sprites"]) {
            const auto page = s["page"].get<size_t>();
            if (page >= sizes.size()) {
                problems.push_back("sprite on a missing page: " + s["name"].get<std::string>());
                continue;
            }
            // Touching the edge is allowed: x 1000 with w 24 fits a page 1024 wide, w 25 does not.
            if (s["x"].get<uint32_t>() + s["w"].get<uint32_t>() > sizes[page].first ||
                s["y"].get<uint32_t>() + s["h"].get<uint32_t>() > sizes[page].second)
                problems.push_back("sprite outside its page: " + s["name"].get<std::string>());
        }
        return problems;
    }

    static std::vector<std::string> SkeletonProblems(const ArchiveReader& r, const Json& index, const std::string& name,
                                                     const std::set<std::string>& skeletonSprites) {
        std::vector<std::string> problems;
        if (!index["skeletons"].contains(name)) return {"skeleton not indexed: " + name};
        const auto text = r.Read(index["skeletons"][name].get<std::string>());
        if (!text) return {"skeleton file missing: " + name};
        const auto sk = Json::parse(*text);
        std::set<std::string> bones, attachments;
        for (const auto& b : sk["bones"]) {
            // Bones are checked in one pass, so a parent listed later counts as an error even
            // though it exists. A null parent marks a root.
            if (!b["parent"].is_null() && !bones.count(b["parent"].get<std::string>()))
                problems.push_back(name + ": bone before its parent: " + b["name"].get<std::string>());
            bones.insert(b["name"].get<std::string>());
        }
        for (const auto& [key, a] : sk["attachments"].items()) {
            attachments.insert(key);
            if (!skeletonSprites.count(a["sprite"].get<std::string>()))
                problems.push_back(name + ": attachment sprite not in the atlas: " + a["sprite"].get<std::string>());
        }
        // By now bones and attachments are complete, so slots and animations can be checked
        // against them. A null attachment is a slot that starts empty.
        for (const auto& s : sk["slots"]) {
            if (!bones.count(s["bone"].get<std::string>())) problems.push_back(name + ": slot on a missing bone");
            if (!s["attachment"].is_null() && !attachments.count(s["attachment"].get<std::string>()))
                problems.push_back(name + ": slot shows a missing attachment");
        }
        for (const char* animation : {"idle", "animation"}) {
            if (!sk["animations"].contains(animation)) {
                problems.push_back(name + ": no animation " + animation);
                continue;
            }
            const auto& anim = sk["animations"][animation];
            if (!(anim["duration"].get<double>() > 0)) problems.push_back(name + ": empty animation " + animation);
            for (const auto& [bone, keys] : anim["bones"].items())
                if (!bones.count(bone)) problems.push_back(name + ": animation moves a missing bone " + bone);
            for (const auto& [slot, timelines] : anim["slots"].items())
                if (timelines.contains("attachment"))
                    for (const auto& key : timelines["attachment"])
                        if (!key["name"].is_null() && !attachments.count(key["name"].get<std::string>()))
                            problems.push_back(name + ": animation shows a missing attachment");
        }
        // A blink needs both eye pictures.
        if (!attachments.count(name + "/eyes_open") || !attachments.count(name + "/eyes_closed"))
            problems.push_back(name + ": no open and closed eyes");
        return problems;
    }
};
