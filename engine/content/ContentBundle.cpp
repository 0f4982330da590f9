/*
 * Holds a zip archive in memory, mounts it through PhysFS under a path of its own, and turns names
 * from its index into texts, atlases, skeletons, clips and fonts. FromMemory sets the order: the
 * archive is mounted first because the index is itself read through the mount. A lookup then goes
 * from the name to a path in the index, from the path to bytes, and from the bytes to a decoded
 * object, which the getters that return shared pointers keep for the next request. Nothing here
 * locks the index or the caches, so a bundle belongs to one thread at a time. Unload empties the
 * caches and unmounts before the bytes under the mount are freed.
 */
#include "engine/content/ContentBundle.h"

#include <fmt/format.h>
#include <physfs.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <limits>

#include "engine/anim/SkeletonData.h"
#include "engine/audio/AudioClip.h"
#include "engine/content/ContentBundleLoader.h"
#include "engine/core/JsonNumber.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/render/Atlas.h"
#include "engine/render/EdgeBleed.h"
#include "engine/render/Font.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {

// ReadIndex walks this list, so a kind left out of it would never have its section read, and its
// lookups would report missing items.
constexpr std::array<ContentBundle::Kind, 6> AllKinds = {
    ContentBundle::Kind::Text,  ContentBundle::Kind::Atlas, ContentBundle::Kind::Skeleton,
    ContentBundle::Kind::Audio, ContentBundle::Kind::Font,  ContentBundle::Kind::Localization};

// Mount points and archive ids must be unique for the run, not only among the
// bundles open right now, so that an unmount can never hit a newer bundle.
// Bundles are opened on loading threads while the main thread may open one.
int NextBundleNumber() {
    // Increment and read are one atomic operation, so two threads opening bundles together still
    // get different numbers; the first is 1.
    static std::atomic<int> next = 0;
    return ++next;
}

// Reading the last error code also resets it in PhysFS, so call this once per failure, before any
// other PhysFS call, and keep the text if it is needed later.
std::string PhysFsError() { return PHYSFS_getErrorByCode(PHYSFS_getLastErrorCode()); }

// A read-only PhysFS stream over the bundle's bytes. PhysFS 3.0's own
// PHYSFS_mountMemory leaks its stream object on every unmount, so bundles
// mount through PHYSFS_mountIo with this one instead. The bytes stay owned by
// the bundle and outlive the mount.
struct MemoryStream {
    // Borrowed: Destroy frees the stream but not these bytes.
    const std::uint8_t* data;
    PHYSFS_uint64 length;
    // Never above `length`: Seek refuses larger offsets and Read stops at the end. Read's
    // subtraction relies on this.
    PHYSFS_uint64 position;

    // Makes two heap objects, the PHYSFS_Io and the MemoryStream behind its `opaque`. Destroy is
    // their counterpart and frees both; PhysFS calls it through the table once it owns the stream.
    static PHYSFS_Io* Create(const std::uint8_t* data, PHYSFS_uint64 length, PHYSFS_uint64 position = 0) {
        auto* io = new PHYSFS_Io{};
        // The interface version PhysFS checks on a custom stream; it has to be zero.
        io->version = 0;
        io->opaque = new MemoryStream{data, length, position};
        io->read = &Read;
        io->write = &Write;
        io->seek = &Seek;
        io->tell = &Tell;
        io->length = &Length;
        io->duplicate = &Duplicate;
        io->flush = &Flush;
        io->destroy = &Destroy;
        return io;
    }
    static MemoryStream& Of(PHYSFS_Io* io) { return *static_cast<MemoryStream*>(io->opaque); }

    // Copies what is left when less remains than was asked for. With 100 bytes and the position at
    // 90, a request for 64 gives 10 and the next one gives 0, which PhysFS takes as the end of the
    // stream.
    static PHYSFS_sint64 Read(PHYSFS_Io* io, void* buffer, PHYSFS_uint64 length) {
        auto& s = Of(io);
        const PHYSFS_uint64 n = std::min(length, s.length - s.position);
        if (n > 0) std::memcpy(buffer, s.data + s.position, static_cast<std::size_t>(n));
        s.position += n;
        return static_cast<PHYSFS_sint64>(n);
    }
    static PHYSFS_sint64 Write(PHYSFS_Io*, const void*, PHYSFS_uint64) {
        PHYSFS_setErrorCode(PHYSFS_ERR_READ_ONLY);
        return -1;
    }
    // An offset equal to the length is accepted and leaves nothing to read. A larger one fails and
    // keeps the old position. PhysFS expects non-zero for success here, unlike Read and Write,
    // which report failure as -1.
    static int Seek(PHYSFS_Io* io, PHYSFS_uint64 offset) {
        auto& s = Of(io);
        if (offset > s.length) {
            PHYSFS_setErrorCode(PHYSFS_ERR_PAST_EOF);
            return 0;
        }
        s.position = offset;
        return 1;
    }
    static PHYSFS_sint64 Tell(PHYSFS_Io* io) { return static_cast<PHYSFS_sint64>(Of(io).position); }
    static PHYSFS_sint64 Length(PHYSFS_Io* io) { return static_cast<PHYSFS_sint64>(Of(io).length); }
    // The copy shares the bytes but has its own position, starting at 0, so files open at the same
    // time in one archive do not move each other's place.
    static PHYSFS_Io* Duplicate(PHYSFS_Io* io) { return Create(Of(io).data, Of(io).length); }
    static int Flush(PHYSFS_Io*) { return 1; }
    // The stream goes first because its pointer is stored inside `io`.
    static void Destroy(PHYSFS_Io* io) {
        delete static_cast<MemoryStream*>(io->opaque);
        delete io;
    }
};

}  // namespace

// These strings are the JSON keys that ReadIndex looks up, so they are part of the file format:
// after renaming one here, existing bundles would have that section passed over without a message.
std::string_view ContentKindSection(ContentBundle::Kind kind) {
    switch (kind) {
        case ContentBundle::Kind::Text: return "texts";
        case ContentBundle::Kind::Atlas: return "atlases";
        case ContentBundle::Kind::Skeleton: return "skeletons";
        case ContentBundle::Kind::Audio: return "audio";
        case ContentBundle::Kind::Font: return "fonts";
        case ContentBundle::Kind::Localization: return "localization";
    }
    // Reached only by a value outside the enum. With no default case, the compiler can warn when a
    // new kind is not handled above.
    return "";
}

std::string_view ContentKindWord(ContentBundle::Kind kind) {
    switch (kind) {
        case ContentBundle::Kind::Text: return "text";
        case ContentBundle::Kind::Atlas: return "atlas";
        case ContentBundle::Kind::Skeleton: return "skeleton data";
        case ContentBundle::Kind::Audio: return "audio clip";
        case ContentBundle::Kind::Font: return "font";
        case ContentBundle::Kind::Localization: return "localization table";
    }
    return "";
}

// Runs the loader to its end before returning. The chunk is 64 MiB, so a 150 MiB archive needs
// three reads if each one fills its chunk. Atlas preloading is off, which leaves page decoding to
// the first GetAtlas. A failed load ends the loop too and shows up as a null bundle.
std::unique_ptr<ContentBundle> ContentBundle::Open(const std::filesystem::path& file) {
    // One big chunk: a direct open has no progress to show.
    ContentBundleLoader loader(file, std::size_t{64} << 20, false);
    while (loader.Step()) {
    }
    return loader.TakeBundle();
}

std::unique_ptr<ContentBundle> ContentBundle::FromMemory(std::string name, std::vector<std::uint8_t> archive) {
    // The constructor is private, so std::make_unique cannot reach it.
    std::unique_ptr<ContentBundle> bundle(new ContentBundle(std::move(name), std::move(archive)));
    // The order matters: mounting needs a working PhysFS session, and the index is read through
    // the mount. If ReadIndex fails, destroying `bundle` unmounts the archive again.
    if (!bundle->_physfs.Ok() || !bundle->Mount() || !bundle->ReadIndex()) return nullptr;
    return bundle;
}

// Bundle number 3 gets the mount point "/bundle-3" and the id "bundle-3.zip". Mount and Unload
// must pass the same id, since PhysFS finds the archive to unmount by it. The extension makes
// PhysFS try its zip reader first.
ContentBundle::ContentBundle(std::string name, std::vector<std::uint8_t> archive)
    : _name(std::move(name)), _archive(std::move(archive)) {
    const int number = NextBundleNumber();
    _mountPoint = fmt::format("/bundle-{}", number);
    _archiveId = fmt::format("bundle-{}.zip", number);
}

// Runs before the members are destroyed, so the unmount still has a live `_physfs` and the archive
// bytes.
ContentBundle::~ContentBundle() { Unload(); }

bool ContentBundle::Mount() {
    if (_archive.empty()) {
        Log::Error(fmt::format("Content bundle {} is empty.", _name));
        return false;
    }
    // The stream keeps this raw pointer, so `_archive` must not be resized, moved or reassigned
    // while the bundle is mounted.
    PHYSFS_Io* io = MemoryStream::Create(_archive.data(), _archive.size());
    if (PHYSFS_mountIo(io, _archiveId.c_str(), _mountPoint.c_str(), 1) == 0) {
        const std::string error = PhysFsError();
        // A failed mount leaves the stream with its caller.
        io->destroy(io);
        Log::Error(fmt::format("Content bundle {} is not a readable archive: {}.", _name, error));
        return false;
    }
    _mounted = true;
    return true;
}

// Fails only when the index cannot be read or is not a JSON object. A section or entry of the
// wrong type is logged and skipped, so one bad line does not cost the rest of the bundle. Listed
// paths are not opened here; an unreadable one comes to light at its lookup.
bool ContentBundle::ReadIndex() {
    const auto text = ReadText(IndexFileName);
    if (!text) {
        Log::Error(fmt::format("Content bundle {} has no {}.", _name, IndexFileName));
        return false;
    }
    const auto parsed = JsonText::Parse(*text);
    if (!parsed || !parsed->is_object()) {
        Log::Error(fmt::format("Content bundle {} has a malformed {}: not a JSON object.", _name, IndexFileName));
        return false;
    }
    const nlohmann::json& doc = *parsed;
    // From here on messages use the index's name. A missing, empty or non-string one keeps the
    // name given to the constructor.
    if (auto it = doc.find("name"); it != doc.end() && it->is_string() && !it->get<std::string>().empty()) {
        _name = it->get<std::string>();
    }
    // Stays 0, without a warning, when the version is absent or not an integer, such as 1.5 or
    // "1".
    _formatVersion = 0;
    if (auto it = doc.find("formatVersion"); it != doc.end() && it->is_number_integer()) {
        // Strictly: 4294967297 must not wrap to version 1.
        _formatVersion = JsonNumber::ToInt(*it).value_or(std::numeric_limits<int>::max());
    }
    if (_formatVersion > SupportedFormatVersion) {
        // Newer bundles only add to the format: read what this build knows.
        Log::Warning(fmt::format("Content bundle {} has format version {}, newer than {}; reading what this build knows.",
                                 _name, _formatVersion, SupportedFormatVersion));
    }
    for (const Kind kind : AllKinds) {
        auto& entries = _index[kind];
        const auto section = doc.find(std::string(ContentKindSection(kind)));
        // A bundle need not have every section, so an absent one is not logged and its kind simply
        // has no names.
        if (section == doc.end()) continue;
        if (!section->is_object()) {
            Log::Error(fmt::format("Content bundle {} has a malformed {}: \"{}\" is not an object.", _name,
                                   IndexFileName, ContentKindSection(kind)));
            continue;
        }
        for (const auto& [key, value] : section->items()) {
            if (!value.is_string()) {
                Log::Error(fmt::format("Content bundle {} has a malformed {}: {} {} has no path.", _name,
                                       IndexFileName, ContentKindWord(kind), key));
                continue;
            }
            entries[key] = value.get<std::string>();
        }
    }
    return true;
}

// Can be called again without effect: the caches are then empty and `_mounted` is false. The index
// is kept, so Has and Names still answer afterwards, while Require refuses on `_mounted`.
void ContentBundle::Unload() {
    for (auto& [tag, atlas] : _atlases) {
        if (!atlas) continue;
        for (const auto& page : atlas->Pages()) {
            // Callers may still hold the atlas or its pages, so dropping the cache alone would not
            // give the backend textures back.
            if (page) page->ReleaseBackendCopy();
        }
    }
    _atlases.clear();
    _skeletons.clear();
    _clips.clear();
    _fonts.clear();
    // Must come before the bytes are freed below, because the mounted stream reads straight from
    // them.
    if (_mounted) {
        if (PHYSFS_unmount(_archiveId.c_str()) == 0) {
            Log::Error(fmt::format("Content bundle {} could not be unmounted: {}.", _name, PhysFsError()));
        }
        _mounted = false;
    }
    // Swapping with an empty temporary gives the memory back; clear() would keep the capacity.
    // ArchiveSize() is 0 from then on.
    std::vector<std::uint8_t>().swap(_archive);
}

// The pointer leads into `_index` and stays valid as long as that map is not changed, which only
// ReadIndex does. It logs nothing, so Has can use it to probe.
const std::string* ContentBundle::PathOf(Kind kind, std::string_view name) const {
    const auto section = _index.find(kind);
    if (section == _index.end()) return nullptr;
    const auto it = section->second.find(name);
    return it == section->second.end() ? nullptr : &it->second;
}

bool ContentBundle::Has(Kind kind, std::string_view name) const { return PathOf(kind, name) != nullptr; }

std::vector<std::string> ContentBundle::Names(Kind kind) const {
    std::vector<std::string> names;
    if (const auto section = _index.find(kind); section != _index.end()) {
        for (const auto& [name, path] : section->second) names.push_back(name);
    }
    return names;
}

// Checks the mount first: the index outlives Unload, so PathOf alone would still return a path
// whose file can no longer be read. Logs its own failures, so callers just return on null.
const std::string* ContentBundle::Require(Kind kind, std::string_view name) const {
    if (!_mounted) {
        Log::Error(fmt::format("Content bundle {} is unloaded: cannot get {} {}.", _name, ContentKindWord(kind), name));
        return nullptr;
    }
    const std::string* path = PathOf(kind, name);
    if (!path) Log::Error(fmt::format("Content bundle {} has no {} {}.", _name, ContentKindWord(kind), name));
    return path;
}

// Gives nothing, without a message, when the bundle is unloaded or the file cannot be opened; the
// getters log that with the item's name. An empty entry is a success and gives an empty vector.
std::optional<std::vector<std::uint8_t>> ContentBundle::ReadBytes(std::string_view pathInArchive) const {
    if (!_mounted) return std::nullopt;
    const std::string full = fmt::format("{}/{}", _mountPoint, pathInArchive);
    PHYSFS_File* file = PHYSFS_openRead(full.c_str());
    if (!file) return std::nullopt;
    // PhysFS reports -1 when it cannot tell the length; that passes the size check below but fails
    // `length >= 0`, so nothing is read.
    const PHYSFS_sint64 length = PHYSFS_fileLength(file);
    std::optional<std::vector<std::uint8_t>> result;
    // The size comes from the archive's own header, so a damaged one can claim
    // gigabytes; the content tool stores entries uncompressed, so none is
    // larger than the archive that holds it.
    if (length > static_cast<PHYSFS_sint64>(_archive.size())) {
        Log::Error(fmt::format("Content bundle {}: entry {} claims {} bytes, more than the whole archive holds ({}).",
                               _name, pathInArchive, length, _archive.size()));
    } else if (length >= 0) {
        std::vector<std::uint8_t> bytes(static_cast<std::size_t>(length));
        // A partial read counts as a failure: 480 bytes of a 500-byte entry give no result rather
        // than a cut-off file.
        if (PHYSFS_readBytes(file, bytes.data(), bytes.size()) == length) result = std::move(bytes);
    }
    PHYSFS_close(file);
    return result;
}

// Copies the bytes unchanged, with no check of the encoding and no stop at a zero byte.
std::optional<std::string> ContentBundle::ReadText(std::string_view pathInArchive) const {
    auto bytes = ReadBytes(pathInArchive);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

namespace {

// For an item that the index lists but whose file gave no bytes. Require has its own message for
// names missing from the index, so the log tells the two cases apart.
void LogUnreadable(const std::string& bundle, ContentBundle::Kind kind, std::string_view name,
                   const std::string& path) {
    Log::Error(fmt::format("Content bundle {}: {} {} is listed as {}, which cannot be read.", bundle,
                           ContentKindWord(kind), name, path));
}

}  // namespace

// Not cached: each call reads the entry from the archive again and returns its own copy.
std::optional<std::string> ContentBundle::GetText(std::string_view name) {
    const std::string* path = Require(Kind::Text, name);
    if (!path) return std::nullopt;
    auto text = ReadText(*path);
    if (!text) LogUnreadable(_name, Kind::Text, name, *path);
    return text;
}

// A cached atlas is returned without touching the archive. Otherwise the JSON is read and
// Atlas::Load gets a callback that turns a page path into a texture, or into null when the page
// cannot be read or decoded.
std::shared_ptr<Atlas> ContentBundle::GetAtlas(std::string_view tag) {
    if (auto it = _atlases.find(tag); it != _atlases.end() && _mounted) return it->second;
    const std::string* path = Require(Kind::Atlas, tag);
    if (!path) return nullptr;
    const auto json = ReadText(*path);
    if (!json) {
        LogUnreadable(_name, Kind::Atlas, tag, *path);
        return nullptr;
    }
    auto atlas = Atlas::Load(tag, *json, [this](const std::string& pagePath) -> std::shared_ptr<Texture> {
        const auto bytes = ReadBytes(pagePath);
        if (!bytes) return nullptr;
        auto image = ImageCodec::Decode(*bytes, pagePath);
        if (!image) return nullptr;
        // Here, on the loading thread, rather than on the first frame that draws the page.
        if (_bleedAtlasPages) EdgeBleed::Apply(*image);
        // Takes the pixels over from `image`, so any change to them has to be made before this
        // line.
        auto page = Texture::Create(std::move(*image), pagePath);
        // Once on the backend the decoded page goes; its PNG (a tenth of the
        // size) stays to decode it again after a lost device.
        page->ReleasePixelsAfterUpload([png = std::move(*bytes), pagePath] { return ImageCodec::Decode(png, pagePath); });
        return page;
    });
    if (atlas) {
        // Its pages let their pixels go once uploaded; fliers ask their sprite's colour when
        // they start, which would decode a whole page again on the main thread for each.
        for (const std::string& name : atlas->SpriteNames()) {
            if (auto sprite = atlas->TryGetSprite(name)) sprite->KeepAverageColor();
        }
    }
    // A failed atlas is not cached: its errors show again on the next request.
    if (atlas) _atlases.emplace(std::string(tag), atlas);
    return atlas;
}

// Shared by GetSkeletonJson and GetSkeletonData, so a missing or unreadable entry is logged here
// and they only pass the failure on.
std::optional<std::string> ContentBundle::GetSkeletonText(std::string_view name) {
    const std::string* path = Require(Kind::Skeleton, name);
    if (!path) return std::nullopt;
    auto text = ReadText(*path);
    if (!text) LogUnreadable(_name, Kind::Skeleton, name, *path);
    return text;
}

// Parses anew on each call. The root must be an object; an array, though valid JSON, is logged as
// malformed.
std::optional<nlohmann::json> ContentBundle::GetSkeletonJson(std::string_view name) {
    const auto text = GetSkeletonText(name);
    if (!text) return std::nullopt;
    auto doc = JsonText::Parse(*text);
    if (!doc || !doc->is_object()) {
        Log::Error(fmt::format("Content bundle {}: skeleton data {} is malformed.", _name, name));
        return std::nullopt;
    }
    return doc;
}

// Reads the text, parses it, then lets the skeleton look its sprites up in the atlas it names.
// That goes through GetAtlas, so the first request for a skeleton may also decode atlas pages, and
// skeletons naming the same atlas share the cached one.
std::shared_ptr<SkeletonData> ContentBundle::GetSkeletonData(std::string_view name) {
    if (auto it = _skeletons.find(name); it != _skeletons.end() && _mounted) return it->second;
    const auto text = GetSkeletonText(name);
    if (!text) return nullptr;
    // The second argument labels the data with its origin, for example "main/hero" for skeleton
    // "hero" in bundle "main".
    auto data = SkeletonData::Parse(*text, fmt::format("{}/{}", _name, name));
    if (!data) return nullptr;
    // Without its atlas the skeleton still animates; the missing atlas is logged by the lookup.
    if (!data->AtlasName().empty()) {
        if (const auto atlas = GetAtlas(data->AtlasName())) data->ResolveSprites(*atlas);
    }
    // Stored after the sprites are resolved, so later requests get the finished object. A failed
    // parse has returned before this and is tried again next time.
    _skeletons.emplace(std::string(name), data);
    return data;
}

std::optional<std::vector<std::uint8_t>> ContentBundle::GetAudioBytes(std::string_view name) {
    const std::string* path = Require(Kind::Audio, name);
    if (!path) return std::nullopt;
    auto bytes = ReadBytes(*path);
    if (!bytes) LogUnreadable(_name, Kind::Audio, name, *path);
    return bytes;
}

// Hands the file's bytes over to the clip. GetAudioBytes logs its own failures, and since these
// return early, a clip that could not be read is looked up afresh next time.
std::shared_ptr<AudioClip> ContentBundle::GetAudioClip(std::string_view name) {
    if (auto it = _clips.find(name); it != _clips.end() && _mounted) return it->second;
    auto bytes = GetAudioBytes(name);
    if (!bytes) return nullptr;
    auto clip = AudioClip::FromBytes(std::string(name), std::move(*bytes));
    _clips.emplace(std::string(name), clip);
    return clip;
}

std::shared_ptr<Font> ContentBundle::GetFont(std::string_view name) {
    if (auto it = _fonts.find(name); it != _fonts.end() && _mounted) return it->second;
    const std::string* path = Require(Kind::Font, name);
    if (!path) return nullptr;
    auto bytes = ReadBytes(*path);
    if (!bytes) {
        LogUnreadable(_name, Kind::Font, name, *path);
        return nullptr;
    }
    // The bytes move into the font, which therefore does not depend on the archive staying loaded.
    auto font = Font::Create(std::string(name), std::move(*bytes));
    _fonts.emplace(std::string(name), font);
    return font;
}

// The language is matched exactly as the index spells it, upper and lower case included. The text
// is read again on each call.
std::optional<std::string> ContentBundle::GetLocalizationText(std::string_view language) {
    const std::string* path = Require(Kind::Localization, language);
    if (!path) return std::nullopt;
    auto text = ReadText(*path);
    if (!text) LogUnreadable(_name, Kind::Localization, language, *path);
    return text;
}

}  // namespace engine
