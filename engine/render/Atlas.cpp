/*
 * Turns an atlas description in JSON into page textures and a map of named sprites cut from them.
 * Load first fills _pages in document order through the caller's loader, then checks each sprite
 * entry against those pages, so the pages must come first. Only a document of the wrong overall
 * shape gives null; after that, bad entries cost single pages or sprites, and the atlas may even
 * come back empty.
 */
#include "engine/render/Atlas.h"

#include <fmt/format.h>

#include <cstdint>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/JsonNumber.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"

namespace engine {

Atlas::Atlas(std::string tag) : _tag(std::move(tag)) {}

void Atlas::AddSprite(std::shared_ptr<Sprite> sprite) {
    if (!sprite) return;
    const std::string name = sprite->Name();
    // A repeated name keeps the later sprite; holders of the earlier one keep it alive through
    // their own pointers.
    _sprites[name] = std::move(sprite);
}

std::shared_ptr<Sprite> Atlas::TryGetSprite(std::string_view name) const {
    auto it = _sprites.find(name);
    return it == _sprites.end() ? nullptr : it->second;
}

std::shared_ptr<Sprite> Atlas::GetSprite(std::string_view name) const {
    auto sprite = TryGetSprite(name);
    if (!sprite) Log::Warning(fmt::format("Atlas {} has no sprite {}.", _tag, name));
    return sprite;
}

std::vector<std::string> Atlas::SpriteNames() const {
    std::vector<std::string> names;
    names.reserve(_sprites.size());
    // The map is ordered, so the names come out sorted.
    for (const auto& [name, sprite] : _sprites) names.push_back(name);
    return names;
}

namespace {

using Json = nlohmann::json;

// An optional number: missing gives the fallback, a value that is not a
// number of the field's range gives none.
std::optional<float> FloatOr(const Json& entry, const char* key, float fallback) {
    const auto it = entry.find(key);
    return it == entry.end() ? std::optional<float>(fallback) : JsonNumber::ToFloat(*it);
}

// An empty fallback makes the field required: a missing key then gives no number, and Load drops
// the sprite.
std::optional<int> IntOr(const Json& entry, const char* key, std::optional<int> fallback) {
    const auto it = entry.find(key);
    return it == entry.end() ? fallback : JsonNumber::ToInt(*it);
}

// Whether the region lies inside a page, in 64 bits: x + w must not wrap for x near int max.
bool InsidePage(const PixelRect& region, const Texture& page) {
    // For x = 2147483647 and w = 1 the sum is 2147483648, which compares as beyond the page width.
    // Empty regions are refused as well.
    return region.w > 0 && region.h > 0 && region.x >= 0 && region.y >= 0 &&
           std::int64_t{region.x} + region.w <= page.Width() && std::int64_t{region.y} + region.h <= page.Height();
}

}  // namespace

std::shared_ptr<Atlas> Atlas::Load(std::string_view tag, std::string_view json, const PageLoader& loadPage) {
    const auto parsed = JsonText::Parse(json);
    if (!parsed || !parsed->is_object() || !parsed->contains("pages") || !(*parsed)["pages"].is_array() ||
        !parsed->contains("sprites") || !(*parsed)["sprites"].is_array()) {
        Log::Error(fmt::format("Atlas {} could not be read: malformed atlas data.", tag));
        return nullptr;
    }
    const Json& doc = *parsed;
    auto atlas = std::make_shared<Atlas>(std::string(tag));
    for (const auto& page : doc["pages"]) {
        std::shared_ptr<Texture> texture;
        if (page.is_string()) {
            const std::string path = page.get<std::string>();
            // Without a loader each page is null, and the sprites on it are refused further down.
            texture = loadPage ? loadPage(path) : nullptr;
            if (!texture) Log::Error(fmt::format("Atlas {} could not load its page {}.", tag, path));
        } else {
            Log::Error(fmt::format("Atlas {} has a page entry that is not a path.", tag));
        }
        // Keep the slot even when empty so that page indexes stay aligned.
        atlas->_pages.push_back(std::move(texture));
    }

    for (const auto& entry : doc["sprites"]) {
        if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string()) {
            Log::Error(fmt::format("Atlas {} has a sprite without a name.", tag));
            continue;
        }
        const std::string name = entry["name"].get<std::string>();
        const auto page = IntOr(entry, "page", 0);
        const auto x = IntOr(entry, "x", std::nullopt), y = IntOr(entry, "y", std::nullopt);
        const auto w = IntOr(entry, "w", std::nullopt), h = IntOr(entry, "h", std::nullopt);
        const auto pivotX = FloatOr(entry, "pivotX", 0.5f), pivotY = FloatOr(entry, "pivotY", 0.5f);
        const auto ppu = FloatOr(entry, "ppu", 100.0f);
        // A missing border, or one that is not an array of four, leaves the default border. Four
        // entries of which one is not a valid number drop the sprite.
        std::optional<SpriteBorder> border = SpriteBorder{};
        if (const auto b = entry.find("border"); b != entry.end() && b->is_array() && b->size() == 4) {
            const auto l = JsonNumber::ToFloat((*b)[0]), bottom = JsonNumber::ToFloat((*b)[1]);
            const auto r = JsonNumber::ToFloat((*b)[2]), top = JsonNumber::ToFloat((*b)[3]);
            border = l && bottom && r && top ? std::optional<SpriteBorder>(SpriteBorder{*l, *bottom, *r, *top})
                                             : std::nullopt;
        }
        if (!page || !x || !y || !w || !h || !pivotX || !pivotY || !ppu || !border) {
            Log::Error(fmt::format("Atlas {}: sprite {} has missing or invalid fields.", tag, name));
            continue;
        }
        // The slot may be null after a failed load. With pages a and b where a failed, page 0 is
        // refused here and page 1 still finds b.
        if (*page < 0 || *page >= static_cast<int>(atlas->_pages.size()) || !atlas->_pages[*page]) {
            Log::Error(fmt::format("Atlas {}: sprite {} is on page {}, which is not loaded.", tag, name, *page));
            continue;
        }
        // This reference into _pages holds because nothing adds pages during the sprite loop.
        const auto& texture = atlas->_pages[*page];
        const PixelRect region{*x, *y, *w, *h};
        if (!InsidePage(region, *texture)) {
            Log::Error(fmt::format("Atlas {}: sprite {} lies outside its page.", tag, name));
            continue;
        }
        // Unlike the checks above, this one keeps the sprite: 0 or a negative value is logged and
        // replaced by 100.
        if (*ppu <= 0.0f) {
            Log::Error(fmt::format("Atlas {}: sprite {} has pixels per unit {}; using 100.", tag, name, *ppu));
        }
        atlas->AddSprite(
            Sprite::Create(name, texture, region, {*pivotX, *pivotY}, *ppu > 0.0f ? *ppu : 100.0f, *border));
    }
    return atlas;
}

}  // namespace engine
