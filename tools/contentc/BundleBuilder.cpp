/*
 * Builds one world's bundle in memory as a zip archive of configuration texts, skeletons, sprite
 * atlases, sounds, fonts and localization tables, with an index that maps names to archive paths.
 * BundleBuilder::Build reads the world's recipe and the localization tables first, then adds each
 * kind of content to the ZipWriter and the index side by side. A broken table or a missing recipe
 * or font throws, while a missing configuration text or sound recipe leaves a warning and the
 * build goes on. ClipCache renders sounds by name and keeps them under a mutex, so builds on
 * several threads can share one cache.
 */
#include "tools/contentc/BundleBuilder.h"

#include "tools/contentc/AtlasBuilder.h"
#include "tools/contentc/BoostArt.h"
#include "tools/contentc/CreatureLook.h"
#include "tools/contentc/CreaturePainter.h"
#include "tools/contentc/CreatureRig.h"
#include "tools/contentc/DailyArt.h"
#include "tools/contentc/EventArt.h"
#include "tools/contentc/ExtrasArt.h"
#include "tools/contentc/FlightSlotArt.h"
#include "tools/contentc/MusicComposer.h"
#include "tools/contentc/SkeletonPreview.h"
#include "tools/contentc/Synth.h"
#include "tools/contentc/TournamentArt.h"
#include "tools/contentc/UiArtist.h"
#include "tools/contentc/ZipWriter.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace tools {
namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {

// Binary mode keeps the bytes exactly as they are, which the fonts need. A file that can't be
// opened throws, which stops the build.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

struct Creature {
    int level;
    std::string animation, flier;
};

// The creature ladder comes from the world's configuration; a world without one
// yet gets forty levels under the standard names, so art can be reviewed early.
std::vector<Creature> Creatures(const fs::path& worldDir, const std::string& prefix, std::vector<std::string>& warnings) {
    std::vector<Creature> out;
    const fs::path file = worldDir / "GameItems.json";
    if (fs::exists(file)) {
        // The copy is needed because at() returns a reference into the temporary parse result. A
        // missing field throws, so an incomplete entry fails the build.
        const auto items = nlohmann::json::parse(ReadFile(file)).at("GameItems");
        for (const auto& item : items)
            out.push_back({item.at("Level").get<int>(), item.at("AnimationName").get<std::string>(),
                           item.at("TopDownViewSpriteName").get<std::string>()});
    } else {
        warnings.push_back("no " + file.string() + ": drawing 40 default levels");
        // With the prefix dragon, level 3 gets dragon_3 and dragon_flier_3.
        for (int level = 1; level <= 40; ++level)
            out.push_back({level, prefix + "_" + std::to_string(level), prefix + "_flier_" + std::to_string(level)});
    }
    return out;
}

// The key is tested first, since operator[] on a const json must not be given a missing one. A key
// with an empty list counts as 0 and doesn't take the fallback.
int RowCount(const nlohmann::json& balance, const char* key, int fallback) {
    return balance.contains(key) ? static_cast<int>(balance[key].size()) : fallback;
}

// Call it once the atlas is full, because the sprites are packed here. The archive gets the atlas
// index and its pages, the bundle index only the path of the former.
void AddAtlas(ZipWriter& zip, Json& index, const std::string& tag, const AtlasBuilder& atlas) {
    for (const auto& [path, bytes] : atlas.Build()) zip.Add(path, bytes);
    index["atlases"][tag] = atlas.IndexPath();
}

}  // namespace

// Both recipe files are required. Has and Get only look names up in them, which is why they do so
// without the lock.
ClipCache::ClipCache(const fs::path& soundsDir)
    : _effects(nlohmann::json::parse(ReadFile(soundsDir / "effects.json"))),
      _music(nlohmann::json::parse(ReadFile(soundsDir / "music.json"))) {}

bool ClipCache::Has(const std::string& name) const { return _effects.contains(name) || _music.contains(name); }

std::string ClipCache::Get(const std::string& name) {
    {
        std::lock_guard lock(_mutex);
        if (auto it = _clips.find(name); it != _clips.end()) return it->second;
    }
    std::string wav;
    // Rendering runs outside the lock, so a slow clip doesn't hold up other threads. Two of them
    // may render the same clip at once; emplace then keeps the first result and both return it. A
    // name with no recipe gives an empty string, which isn't stored.
    if (_music.contains(name)) wav = MusicComposer::Render(_music[name]);
    else if (_effects.contains(name)) wav = Synth::RenderEffect(_effects[name]);
    else return {};
    std::lock_guard lock(_mutex);
    return _clips.emplace(name, std::move(wav)).first->second;
}

// The withSheet flag only adds preview pictures to out.sheet; what goes into the archive is the
// same either way.
BundleBuilder::Output BundleBuilder::Build(const BuildInputs& in, const std::string& world, ClipCache& clips, bool withSheet) {
    Output out;
    const fs::path worldDir = in.contentDir / world;
    const auto worldRecipe = nlohmann::json::parse(ReadFile(worldDir / "world.json"));
    WorldTheme theme;
    theme.world = worldRecipe.at("prefix").get<std::string>();
    theme.skyTop = worldRecipe.value("skyTop", theme.skyTop);
    theme.skyBottom = worldRecipe.value("skyBottom", theme.skyBottom);
    theme.ground = worldRecipe.value("ground", theme.ground);
    theme.backgrounds = worldRecipe.value("backgrounds", std::vector<std::string>{"0000background"});

    // Localization tables are checked first: a broken table must fail the build, not the game.
    std::vector<std::pair<std::string, std::string>> tables;
    {
        std::vector<fs::path> languages;
        for (const auto& e : fs::directory_iterator(in.contentDir / "shared" / "loc"))
            if (e.path().extension() == ".json") languages.push_back(e.path());
        // Directory order is unspecified, so sorting keeps the tables in the same order from one
        // build to the next.
        std::sort(languages.begin(), languages.end());
        for (const auto& file : languages) {
            std::string bytes = ReadFile(file);
            if (!nlohmann::json::accept(bytes)) throw std::runtime_error("broken localization table " + file.string());
            // Each feature keeps its terms in its own file beside the main table
            // (loc/English/<feature>.json), so features added side by side never
            // edit one file; a term defined twice fails the build.
            const fs::path parts = file.parent_path() / file.stem();
            // For loc/English.json the folder is loc/English. Without one the table is packed byte
            // for byte; with one it is written anew from the merged terms.
            if (fs::is_directory(parts)) {
                Json merged = Json::parse(bytes);
                std::vector<fs::path> partFiles;
                for (const auto& e : fs::directory_iterator(parts))
                    if (e.path().extension() == ".json") partFiles.push_back(e.path());
                std::sort(partFiles.begin(), partFiles.end());
                for (const auto& part : partFiles) {
                    const std::string partBytes = ReadFile(part);
                    if (!nlohmann::json::accept(partBytes))
                        throw std::runtime_error("broken localization table " + part.string());
                    const Json terms = Json::parse(partBytes);
                    for (const auto& [key, value] : terms.items()) {
                        // By now merged holds the main table and the earlier parts, so a clash
                        // with either is caught.
                        if (merged.contains(key))
                            throw std::runtime_error("localization term \"" + key + "\" defined twice, again in " +
                                                     part.string());
                        merged[key] = value;
                    }
                }
                bytes = merged.dump(1);
            }
            tables.emplace_back(file.stem().string(), std::move(bytes));
        }
    }

    ZipWriter zip;
    Json index;
    index["name"] = BundleName(world);
    index["formatVersion"] = 1;
    // The sections exist from the start, so one without entries appears as an empty object instead
    // of being absent.
    index["texts"] = Json::object();
    index["atlases"] = Json::object();
    index["skeletons"] = Json::object();
    index["audio"] = Json::object();
    index["fonts"] = Json::object();
    index["localization"] = Json::object();

    // Configuration texts, packed as they are.
    nlohmann::json balance = nlohmann::json::object();
    for (const char* text : {"Balance.json", "GameItems.json", "AudioConfig.json"}) {
        const fs::path file = worldDir / text;
        if (!fs::exists(file)) {
            out.warnings.push_back("missing " + file.string());
            continue;
        }
        const std::string bytes = ReadFile(file);
        // Balance stays parsed for the row counts of the upgrade icons below; without the file it
        // remains an empty object and the fallbacks apply.
        if (std::string(text) == "Balance.json") balance = nlohmann::json::parse(bytes);
        zip.Add(std::string("texts/") + text, bytes);
        index["texts"][text] = std::string("texts/") + text;
    }

    // Creatures: a skeleton each, its parts in "Skeletons", its flier in "GameItems".
    AtlasBuilder skeletonAtlas("Skeletons"), flierAtlas("GameItems");
    const auto creatures = Creatures(worldDir, theme.world, out.warnings);
    if (withSheet) out.sheet.Section("Creatures (skeleton setup pose)");
    std::vector<AtlasSprite> fliers;
    std::vector<std::pair<std::string, Bitmap>> strips;
    auto fmt = [](const std::string& name, double t) {
        char text[64];
        std::snprintf(text, sizeof text, "%s idle %.2fs", name.c_str(), t);
        return std::string(text);
    };
    for (const auto& c : creatures) {
        const auto look = CreatureLook::For(theme.world, c.level, static_cast<int>(creatures.size()));
        const auto model = CreaturePainter::Build(c.animation, look);
        auto rig = CreatureRig::Rig(model, c.flier);
        const std::string path = "skeletons/" + c.animation + ".json";
        zip.Add(path, rig.skeleton.dump(1));
        index["skeletons"][c.animation] = path;
        // The reference c points into the vector, so the pointer difference is its index. The
        // first, middle and last creature get a strip: 0, 20 and 39 of 40.
        const size_t position = static_cast<size_t>(&c - creatures.data());
        if (withSheet && (position == 0 || position == creatures.size() / 2 || position + 1 == creatures.size())) {
            // A strip of the idle loop, posed from the written skeleton as the game will pose it.
            SkeletonPreview::Sprites byName;
            // The map points into rig.sprites, so the strip has to be rendered before the sprites
            // are moved out below.
            for (const auto& sprite : rig.sprites) byName[sprite.name] = &sprite;
            const double duration = rig.skeleton["animations"]["idle"]["duration"].get<double>();
            for (double f : {0.0, 0.125, 0.25, 0.5, 0.75, 0.78}) {
                const double t = f * duration;
                strips.push_back({fmt(c.animation, t), SkeletonPreview::Render(rig.skeleton, byName, "idle", t, CreatureRig::kGroundY)});
            }
        }
        for (auto& sprite : rig.sprites) skeletonAtlas.Add(std::move(sprite));
        if (withSheet) out.sheet.Add(c.animation, CreatureRig::Composite(model, 150));
        // The sheet's copy is taken before the flier is moved away. Bitmap holds its surface by
        // shared_ptr, so the copy shares the pixels.
        fliers.push_back(rig.flier);
        flierAtlas.Add(std::move(rig.flier));
    }
    AddAtlas(zip, index, "Skeletons", skeletonAtlas);
    AddAtlas(zip, index, "GameItems", flierAtlas);
    if (withSheet) {
        out.sheet.Section("Fliers (GameItems)");
        for (const auto& f : fliers) out.sheet.Add(f.name, f.image);
        out.sheet.Section("Idle loop, posed from the skeleton files (the last frame blinks)");
        for (const auto& [label, image] : strips) out.sheet.Add(label, image);
    }

    AtlasBuilder mainUi("MainUiItems"), dynamicUi("DynamicUi");
    for (auto& s : UiArtist::MainUiItems(theme)) mainUi.Add(std::move(s));
    for (auto& s : DailyArt::Sprites()) mainUi.Add(std::move(s));
    for (auto& s : BoostArt::Sprites()) mainUi.Add(std::move(s));
    for (auto& s : TournamentArt::Sprites()) mainUi.Add(std::move(s));
    for (auto& s : EventArt::Sprites()) mainUi.Add(std::move(s));
    for (auto& s : ExtrasArt::Sprites()) mainUi.Add(std::move(s));
    for (auto& s : FlightSlotArt::Sprites()) mainUi.Add(std::move(s));
    // The number of rows in Balance.json sets the counts passed to DynamicUi; 13 and 11 apply when
    // the key is absent.
    const int incomeRows = RowCount(balance, "IncomeUpgradeMultipliersByLevel", 13);
    const int discountRows = RowCount(balance, "ShopDiscountUpgradeMultipliersByLevel", 11);
    for (auto& s : UiArtist::DynamicUi(theme, incomeRows, discountRows)) dynamicUi.Add(std::move(s));
    if (withSheet) {
        out.sheet.Section("MainUiItems: platforms, backgrounds, boxes, icons, interface");
        for (const auto& s : mainUi.Sprites()) out.sheet.Add(s.name, s.image);
        out.sheet.Section("DynamicUi: upgrade icons");
        for (const auto& s : dynamicUi.Sprites()) out.sheet.Add(s.name, s.image);
    }
    AddAtlas(zip, index, "MainUiItems", mainUi);
    AddAtlas(zip, index, "DynamicUi", dynamicUi);

    // Audio: every clip the world's audio configuration names.
    if (fs::exists(worldDir / "AudioConfig.json")) {
        const auto config = nlohmann::json::parse(ReadFile(worldDir / "AudioConfig.json"));
        for (const auto& entry : config.at("AudioClipInfoList")) {
            const auto name = entry.at("ClipName").get<std::string>();
            // Entries may share a clip, which is packed once. A clip without a recipe never enters
            // the index, so it is warned about for each entry that names it.
            if (index["audio"].contains(name)) continue;
            const std::string wav = clips.Get(name);
            if (wav.empty()) {
                out.warnings.push_back("no sound recipe for clip " + name);
                continue;
            }
            zip.Add("audio/" + name + ".wav", wav);
            index["audio"][name] = "audio/" + name + ".wav";
        }
    }

    for (const char* font : {"DejaVuSans", "DejaVuSans-Bold"}) {
        const fs::path file = in.fontDir / (std::string(font) + ".ttf");
        // Fonts are required: a missing file makes ReadFile throw instead of adding a warning.
        zip.Add(std::string("fonts/") + font + ".ttf", ReadFile(file));
        index["fonts"][font] = std::string("fonts/") + font + ".ttf";
    }

    for (const auto& [language, bytes] : tables) {
        zip.Add("loc/" + language + ".json", bytes);
        index["localization"][language] = "loc/" + language + ".json";
    }

    // The index goes in last, since only now does it list everything; an entry added after this
    // would be in the archive but not in the index.
    zip.Add("bundle.json", index.dump(1));
    out.archive = zip.Finish();
    return out;
}

}  // namespace tools
