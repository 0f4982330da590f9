#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace engine {

// Sprites by name, cut from one or more page textures (the atlas JSON of the
// content bundles).
class Atlas {
public:
    // Returns the texture of a page path named in the JSON, or null when it
    // cannot be read.
    using PageLoader = std::function<std::shared_ptr<Texture>(const std::string& pagePath)>;

    explicit Atlas(std::string tag);

    // Parses the atlas JSON. A malformed document gives null (logged); a page
    // that cannot be loaded or a sprite with a bad page or region is left out
    // (logged) and the rest loads.
    static std::shared_ptr<Atlas> Load(std::string_view tag, std::string_view json, const PageLoader& loadPage);

    const std::string& Tag() const { return _tag; }
    // Logs a warning naming the sprite and the atlas when it is missing.
    std::shared_ptr<Sprite> GetSprite(std::string_view name) const;
    // Quiet lookup for callers that report a miss themselves.
    std::shared_ptr<Sprite> TryGetSprite(std::string_view name) const;
    bool Contains(std::string_view name) const { return TryGetSprite(name) != nullptr; }
    std::vector<std::string> SpriteNames() const;
    int SpriteCount() const { return static_cast<int>(_sprites.size()); }
    const std::vector<std::shared_ptr<Texture>>& Pages() const { return _pages; }

    void AddPage(std::shared_ptr<Texture> page) { _pages.push_back(std::move(page)); }
    // Replaces a sprite of the same name.
    void AddSprite(std::shared_ptr<Sprite> sprite);

private:
    std::string _tag;
    std::vector<std::shared_ptr<Texture>> _pages;
    std::map<std::string, std::shared_ptr<Sprite>, std::less<>> _sprites;
};

}  // namespace engine
