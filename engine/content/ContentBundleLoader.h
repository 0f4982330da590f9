#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Routine.h"

struct SDL_RWops;

namespace engine {

class ContentBundle;

// Opens a bundle a little at a time so that a loading screen keeps drawing:
// each Step() reads one chunk of the archive, then mounts it and reads the
// index, then decodes one atlas. Progress() runs from 0 to 1.
//
//     ContentBundleLoader loader(path);
//     while (loader.Step()) { DrawLoadingBar(loader.Progress()); NextFrame(); }
//     auto bundle = loader.TakeBundle();   // null when it failed (logged)
class ContentBundleLoader {
public:
    static constexpr std::size_t DefaultChunkBytes = std::size_t{1} << 20;

    explicit ContentBundleLoader(std::filesystem::path file, std::size_t chunkBytes = DefaultChunkBytes,
                                 bool preloadAtlases = true);
    ~ContentBundleLoader();
    ContentBundleLoader(const ContentBundleLoader&) = delete;
    ContentBundleLoader& operator=(const ContentBundleLoader&) = delete;

    // Does one step; true while steps remain.
    bool Step();
    bool IsDone() const { return _stage == Stage::Done; }
    float Progress() const;
    // Whether a bundle came out (false also while still loading).
    bool Succeeded() const { return IsDone() && _bundle != nullptr; }
    // The loaded bundle (null while loading, after a failure or once taken).
    std::unique_ptr<ContentBundle> TakeBundle();

    // Steps once per frame until done; the loader must outlive the routine.
    Routine Run();

private:
    enum class Stage { Start, Reading, Mounting, Atlases, Done };
    void Fail();

    std::filesystem::path _file;
    std::size_t _chunkBytes;
    bool _preloadAtlases;
    Stage _stage = Stage::Start;
    SDL_RWops* _rw = nullptr;
    std::vector<std::uint8_t> _bytes;
    std::size_t _read = 0;
    std::vector<std::string> _atlasTags;
    std::size_t _atlasesDone = 0;
    std::unique_ptr<ContentBundle> _bundle;
};

}  // namespace engine
