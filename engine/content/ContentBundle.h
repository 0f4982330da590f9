#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/PhysFsSession.h"

namespace engine {

class Atlas;
class AudioClip;
class Font;
class SkeletonData;

// One content bundle: a zip archive (no extension) whose "bundle.json" indexes
// texts, atlases, skeletons, audio clips, fonts and localization tables by
// name. The whole archive is read into memory through SDL_RWops (which also
// reads from an Android APK) and mounted with PhysFS (from memory) under a mount point of its
// own, so several bundles can be open at once.
//
// Lookups never throw: a missing item or a damaged file is logged with the
// bundle's and the item's name and gives none. Decoded atlases, clips and
// fonts are cached; Unload() (also run by the destructor) drops every cached
// object, releases the atlas pages' backend textures and unmounts the archive.
class ContentBundle {
public:
    enum class Kind { Text, Atlas, Skeleton, Audio, Font, Localization };

    static constexpr std::string_view IndexFileName = "bundle.json";
    static constexpr int SupportedFormatVersion = 1;

    // Reads and mounts the archive at `file` and parses its index. Null (logged)
    // when the file is missing or unreadable, is not an archive, or its index is
    // missing or malformed. `name` defaults to the file name.
    static std::unique_ptr<ContentBundle> Open(const std::filesystem::path& file);
    // The same for archive bytes already in memory; `name` is used in messages.
    static std::unique_ptr<ContentBundle> FromMemory(std::string name, std::vector<std::uint8_t> archive);

    ~ContentBundle();
    ContentBundle(const ContentBundle&) = delete;
    ContentBundle& operator=(const ContentBundle&) = delete;

    // The index's "name" (the file name when the index has none).
    const std::string& Name() const { return _name; }
    int FormatVersion() const { return _formatVersion; }
    bool IsLoaded() const { return _mounted; }
    std::size_t ArchiveSize() const { return _archive.size(); }

    bool Has(Kind kind, std::string_view name) const;
    // Names listed in the index for a kind, sorted.
    std::vector<std::string> Names(Kind kind) const;

    // Text assets by key ("Balance.json").
    std::optional<std::string> GetText(std::string_view name);
    // Atlas by tag; pages are decoded to RGBA on first request (no window
    // needed) and the atlas is cached.
    std::shared_ptr<Atlas> GetAtlas(std::string_view tag);
    // From now on atlas pages are decoded with their edges bled for a
    // filtering backend (EdgeBleed), on the thread that decodes them.
    void BleedAtlasPages(bool bleed) { _bleedAtlasPages = bleed; }
    // Skeleton data by name, as text and as parsed JSON.
    std::optional<std::string> GetSkeletonText(std::string_view name);
    std::optional<nlohmann::json> GetSkeletonJson(std::string_view name);
    // Skeleton data parsed, its attachments resolved against the atlas it names
    // (from this bundle); cached.
    std::shared_ptr<SkeletonData> GetSkeletonData(std::string_view name);
    // Audio clip by name (WAV or OGG bytes; decoded when first played); cached.
    std::shared_ptr<AudioClip> GetAudioClip(std::string_view name);
    std::optional<std::vector<std::uint8_t>> GetAudioBytes(std::string_view name);
    // Font by name; the font shares its TrueType bytes, so a rasterizer may keep
    // them after the bundle is unloaded. Cached.
    std::shared_ptr<Font> GetFont(std::string_view name);
    // Localization table of a language ("English"), as JSON text.
    std::optional<std::string> GetLocalizationText(std::string_view language);

    // Any file of the archive by its path inside it (as the index names them).
    std::optional<std::vector<std::uint8_t>> ReadBytes(std::string_view pathInArchive) const;

    // Frees every cached object and the archive and unmounts it. Later lookups
    // log and give none.
    void Unload();

private:
    ContentBundle(std::string name, std::vector<std::uint8_t> archive);
    bool Mount();
    bool ReadIndex();
    const std::string* PathOf(Kind kind, std::string_view name) const;
    // Path of an item, or null after logging that it is missing / the bundle is unloaded.
    const std::string* Require(Kind kind, std::string_view name) const;
    std::optional<std::string> ReadText(std::string_view pathInArchive) const;

    std::string _name;
    std::string _mountPoint;
    std::string _archiveId;
    std::vector<std::uint8_t> _archive;
    PhysFsSession _physfs;
    bool _mounted = false;
    bool _bleedAtlasPages = false;
    int _formatVersion = 0;
    std::map<Kind, std::map<std::string, std::string, std::less<>>> _index;
    std::map<std::string, std::shared_ptr<Atlas>, std::less<>> _atlases;
    std::map<std::string, std::shared_ptr<SkeletonData>, std::less<>> _skeletons;
    std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> _clips;
    std::map<std::string, std::shared_ptr<Font>, std::less<>> _fonts;
};

// The index's section name of a kind ("texts", "atlases", ...).
std::string_view ContentKindSection(ContentBundle::Kind kind);
// The word used in messages ("text", "atlas", ...).
std::string_view ContentKindWord(ContentBundle::Kind kind);

}  // namespace engine
