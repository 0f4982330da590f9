#pragma once
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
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
//
// In the background mode the same steps run one after the other on a thread
// of their own, started by the first Step(); Step() then only tells whether
// they are still running, so a frame spends nothing on the bundle and the load
// takes the bundle's own time. The bundle is handed over once the thread ended.
class ContentBundleLoader {
public:
    static constexpr std::size_t DefaultChunkBytes = std::size_t{1} << 20;
    enum class Mode { Steps, Background };

    explicit ContentBundleLoader(std::filesystem::path file, std::size_t chunkBytes = DefaultChunkBytes,
                                 bool preloadAtlases = true, Mode mode = Mode::Steps);
    ~ContentBundleLoader();  // a background load still running is stopped after its current step
    ContentBundleLoader(const ContentBundleLoader&) = delete;
    ContentBundleLoader& operator=(const ContentBundleLoader&) = delete;

    // Atlas pages come out bled for a filtering backend (ContentBundle::BleedAtlasPages).
    // Set before the first step.
    void BleedAtlasPages(bool bleed) { _bleedAtlasPages = bleed; }

    // Does one step; true while steps remain.
    bool Step();
    // Steps for up to `budget` (at least one step), or in the background mode
    // waits up to `budget` for the thread to end; true while work remains.
    bool StepFor(std::chrono::milliseconds budget);
    bool IsDone() const { return _mode == Mode::Background ? _joined : _stage == Stage::Done; }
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
    bool StepHere();
    float ProgressHere() const;
    // Starts the thread on the first call; true while it runs after `wait`.
    bool StepInBackground(std::chrono::milliseconds wait);

    std::filesystem::path _file;
    std::size_t _chunkBytes;
    bool _preloadAtlases;
    bool _bleedAtlasPages = false;
    Stage _stage = Stage::Start;
    SDL_RWops* _rw = nullptr;
    std::vector<std::uint8_t> _bytes;
    std::size_t _read = 0;
    std::vector<std::string> _atlasTags;
    std::size_t _atlasesDone = 0;
    std::unique_ptr<ContentBundle> _bundle;

    // The background mode. Until the thread is joined only it touches the
    // members above; the main thread reads the progress and the end from these.
    Mode _mode;
    std::thread _worker;
    std::atomic<float> _progress{0.0f};
    std::atomic<bool> _cancel{false};
    std::mutex _mutex;
    std::condition_variable _ended;
    bool _finished = false;  // under _mutex
    bool _joined = false;    // main thread
};

}  // namespace engine
