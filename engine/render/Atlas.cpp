#include "engine/render/Atlas.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace engine {

Atlas::Atlas(std::string tag) : _tag(std::move(tag)) {}

void Atlas::AddSprite(std::shared_ptr<Sprite> sprite) {
    if (!sprite) return;
    const std::string name = sprite->Name();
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
    for (const auto& [name, sprite] : _sprites) names.push_back(name);
    return names;
}

std::shared_ptr<Atlas> Atlas::Load(std::string_view tag, std::string_view json, const PageLoader& loadPage) {
    const nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("pages") || !doc["pages"].is_array() ||
        !doc.contains("sprites") || !doc["sprites"].is_array()) {
        Log::Error(fmt::format("Atlas {} could not be read: malformed atlas data.", tag));
        return nullptr;
    }
    auto atlas = std::make_shared<Atlas>(std::string(tag));
    for (const auto& page : doc["pages"]) {
        std::shared_ptr<Texture> texture;
        if (page.is_string()) {
            const std::string path = page.get<std::string>();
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
        try {
            const int page = entry.value("page", 0);
            const PixelRect region{entry.at("x").get<int>(), entry.at("y").get<int>(), entry.at("w").get<int>(),
                                   entry.at("h").get<int>()};
            const Vector2 pivot{entry.value("pivotX", 0.5f), entry.value("pivotY", 0.5f)};
            const float ppu = entry.value("ppu", 100.0f);
            SpriteBorder border;
            if (entry.contains("border") && entry["border"].is_array() && entry["border"].size() == 4) {
                const auto& b = entry["border"];
                border = {b[0].get<float>(), b[1].get<float>(), b[2].get<float>(), b[3].get<float>()};
            }
            if (page < 0 || page >= static_cast<int>(atlas->_pages.size()) || !atlas->_pages[page]) {
                Log::Error(fmt::format("Atlas {}: sprite {} is on page {}, which is not loaded.", tag, name, page));
                continue;
            }
            const auto& texture = atlas->_pages[page];
            if (region.w <= 0 || region.h <= 0 || region.x < 0 || region.y < 0 ||
                region.x + region.w > texture->Width() || region.y + region.h > texture->Height()) {
                Log::Error(fmt::format("Atlas {}: sprite {} lies outside its page.", tag, name));
                continue;
            }
            if (ppu <= 0.0f) {
                Log::Error(fmt::format("Atlas {}: sprite {} has pixels per unit {}; using 100.", tag, name, ppu));
            }
            atlas->AddSprite(Sprite::Create(name, texture, region, pivot, ppu > 0.0f ? ppu : 100.0f, border));
        } catch (const nlohmann::json::exception&) {
            Log::Error(fmt::format("Atlas {}: sprite {} has missing or invalid fields.", tag, name));
        }
    }
    return atlas;
}

}  // namespace engine
