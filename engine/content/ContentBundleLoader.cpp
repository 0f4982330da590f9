/*
 * Loads a content bundle in small steps: open the file, read it chunk by chunk, mount it, then
 * optionally decode its atlases one at a time. StepHere is the state machine; it runs on the
 * caller's thread or, in background mode, on a worker that the first step starts. The worker has
 * the loader's state to itself until it is joined, apart from the cancel flag, the published
 * progress and the finished flag. A failure also ends in the Done stage, but without a bundle.
 */
#include "engine/content/ContentBundleLoader.h"

#include <SDL_rwops.h>
#include <SDL_thread.h>
#include <fmt/format.h>

#include <algorithm>

#include "engine/content/ContentBundle.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineWaits.h"

namespace engine {

namespace {

// Share of the bar taken by reading the archive; the rest is mounting and decoding.
constexpr float ReadingShare = 0.7f;
// Progress jumps from 0.7 to this once mounted. With four atlases, the first one done gives 0.75 +
// 0.25 / 4 = 0.8125.
constexpr float MountedAt = 0.75f;

}  // namespace

// Opens nothing yet; the first step does. The minimum of 4096 keeps a chunk size of 0 from asking
// for zero bytes, which would look like a failed read.
ContentBundleLoader::ContentBundleLoader(std::filesystem::path file, std::size_t chunkBytes, bool preloadAtlases,
                                         Mode mode)
    : _file(std::move(file)),
      _chunkBytes(std::max<std::size_t>(chunkBytes, 4096)),
      _preloadAtlases(preloadAtlases),
      _mode(mode) {}

// The worker checks the flag between steps, so the join may wait for the step in progress. Only
// then can the file be closed from here.
ContentBundleLoader::~ContentBundleLoader() {
    if (_worker.joinable()) {
        _cancel = true;
        _worker.join();
    }
    if (_rw) SDL_RWclose(_rw);
}

bool ContentBundleLoader::Step() {
    return _mode == Mode::Background ? StepInBackground(std::chrono::milliseconds(0)) : StepHere();
}

// Without a worker, does at least one step, even for a zero budget, and checks the time between
// steps, so a long step can overrun it. With one, the budget is how long to wait for it to end.
bool ContentBundleLoader::StepFor(std::chrono::milliseconds budget) {
    if (_mode == Mode::Background) return StepInBackground(budget);
    // A measure of work, not game time: the steady clock.
    const auto start = std::chrono::steady_clock::now();
    bool more = StepHere();
    while (more && std::chrono::steady_clock::now() - start < budget) more = StepHere();
    return more;
}

bool ContentBundleLoader::StepInBackground(std::chrono::milliseconds wait) {
    // After the join the thread is no longer joinable, and without this check the next call would
    // start a second one.
    if (_joined) return false;
    if (!_worker.joinable()) {
        _worker = std::thread([this] {
            while (!_cancel && StepHere()) _progress = ProgressHere();
            _progress = ProgressHere();
            // SDL keeps its error text per thread and frees it only for threads
            // it started itself.
            SDL_TLSCleanup();
            {
                // Set under the mutex so that the waiter cannot miss it between its check and its
                // sleep.
                std::lock_guard lock(_mutex);
                _finished = true;
            }
            _ended.notify_all();
        });
    }
    {
        std::unique_lock lock(_mutex);
        if (!_ended.wait_for(lock, wait, [this] { return _finished; })) return true;
    }
    // The join also makes the worker's writes visible here, so the bundle and stage can be used
    // without a lock.
    _worker.join();
    _joined = true;
    return false;
}

void ContentBundleLoader::Fail() {
    if (_rw) {
        SDL_RWclose(_rw);
        _rw = nullptr;
    }
    std::vector<std::uint8_t>().swap(_bytes);
    _bundle.reset();
    _stage = Stage::Done;
}

bool ContentBundleLoader::StepHere() {
    const std::string name = _file.filename().string();
    switch (_stage) {
        case Stage::Start: {
            // SDL_RWops rather than a stream: on Android the bundles sit inside the APK.
            _rw = SDL_RWFromFile(_file.string().c_str(), "rb");
            if (!_rw) {
                Log::Error(fmt::format("Content bundle {} could not be opened: no readable file {}.", name,
                                       _file.string()));
                Fail();
                break;
            }
            const Sint64 size = SDL_RWsize(_rw);
            // Negative means SDL could not tell the size; an empty file is refused as well.
            if (size <= 0) {
                Log::Error(fmt::format("Content bundle {} could not be read from {}.", name, _file.string()));
                Fail();
                break;
            }
            _bytes.resize(static_cast<std::size_t>(size));
            _read = 0;
            _stage = Stage::Reading;
            break;
        }
        case Stage::Reading: {
            // A 10000-byte file with 4096-byte chunks is read as 4096, 4096 and 1808. Short reads
            // are fine: the next step continues from `_read`.
            const std::size_t want = std::min(_chunkBytes, _bytes.size() - _read);
            const std::size_t got = SDL_RWread(_rw, _bytes.data() + _read, 1, want);
            if (got == 0) {
                Log::Error(fmt::format("Content bundle {} could not be read from {}.", name, _file.string()));
                Fail();
                break;
            }
            _read += got;
            if (_read == _bytes.size()) {
                SDL_RWclose(_rw);
                _rw = nullptr;
                _stage = Stage::Mounting;
            }
            break;
        }
        case Stage::Mounting: {
            _bundle = ContentBundle::FromMemory(name, std::move(_bytes));
            if (!_bundle) {
                Fail();
                break;
            }
            // Must precede the Atlases stage, since the setting only affects pages decoded after
            // it.
            _bundle->BleedAtlasPages(_bleedAtlasPages);
            if (_preloadAtlases) _atlasTags = _bundle->Names(ContentBundle::Kind::Atlas);
            _atlasesDone = 0;
            // With no tags the stage is skipped, so ProgressHere never divides by zero.
            _stage = _atlasTags.empty() ? Stage::Done : Stage::Atlases;
            break;
        }
        case Stage::Atlases: {
            // A broken atlas is logged by the lookup; the bundle still loads.
            _bundle->GetAtlas(_atlasTags[_atlasesDone]);
            if (++_atlasesDone == _atlasTags.size()) _stage = Stage::Done;
            break;
        }
        case Stage::Done: break;
    }
    return _stage != Stage::Done;
}

// While the worker may be running, only its published value is read; the stage and counters are
// its own.
float ContentBundleLoader::Progress() const {
    if (_mode == Mode::Background && !_joined) return _progress;
    return ProgressHere();
}

float ContentBundleLoader::ProgressHere() const {
    switch (_stage) {
        case Stage::Start: return 0.0f;
        case Stage::Reading:
            return _bytes.empty() ? 0.0f : ReadingShare * static_cast<float>(_read) / static_cast<float>(_bytes.size());
        case Stage::Mounting: return ReadingShare;
        case Stage::Atlases:
            return MountedAt + (1.0f - MountedAt) * static_cast<float>(_atlasesDone) /
                                   static_cast<float>(_atlasTags.size());
        case Stage::Done: return 1.0f;
    }
    return 0.0f;
}

// Null until loading is done, after a failure, and on a second call, since the first one moves the
// bundle out.
std::unique_ptr<ContentBundle> ContentBundleLoader::TakeBundle() {
    if (!IsDone()) return nullptr;
    return std::move(_bundle);
}

// Takes one step per frame. The coroutine uses this loader between frames, so the loader must
// outlive it.
Routine ContentBundleLoader::Run() {
    while (Step()) co_await NextFrame();
}

}  // namespace engine
