// Sky Merge: the command line, the window or the headless surface, and the frame loop.
#include <SDL.h>
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <signal.h>
#include <unistd.h>
#include <CLI/CLI.hpp>

#include <algorithm>
#include <charconv>
#include <climits>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "app/demo/DemoScene.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/ContentBundle.h"
#include "engine/content/Localization.h"
#include "engine/content/Paths.h"
#include "engine/content/Settings.h"
#include "engine/core/Clock.h"
#include "engine/core/FolderLock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/PosixFileSystem.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Subscription.h"
#include "engine/input/EventSystem.h"
#include "engine/platform/AdsSettings.h"
#include "engine/platform/DesktopReview.h"
#include "engine/platform/FileAnalytics.h"
#include "engine/platform/FileNotifications.h"
#include "engine/platform/MailSettings.h"
#include "engine/platform/ServiceSettings.h"
#include "engine/platform/SimulatedAds.h"
#include "engine/platform/SmtpMailClient.h"
#include "engine/platform/XdgUrlOpener.h"
#include "engine/render/DisplaySettings.h"
#include "engine/render/Font.h"
#include "engine/render/SceneRenderer.h"
#include "engine/sdl/FrameLoop.h"
#include "engine/sdl/SdlInput.h"
#include "engine/sdl/SdlRenderBackend.h"
#include "engine/sdl/SdlTextRasterizer.h"
#include "engine/sdl/SdlWindow.h"
#include "game/ads/SimulatedAdOverlay.h"
#include "game/common/Theme.h"
#include "game/core/GlobalConstants.h"
#include "game/persistence/BuildConstants.h"
#include "game/startup/GameEnvironmentName.h"
#include "game/startup/GameManager.h"
#include "game/startup/LoadingScreenSplashHandler.h"
#include "game/startup/MainGameLoader.h"
#include "game/startup/MainSceneScope.h"
#include "game/startup/ProjectScope.h"

namespace {

// Set by SIGTERM, SIGHUP and SIGINT: the frame loop ends the game as a window close does, with its exit save.
volatile std::sig_atomic_t stopRequested = 0;

// The handler does nothing but store to a sig_atomic_t, since logging, allocating or saving is not
// allowed inside a signal handler. The real work happens when the frame loop next polls
// StopRequested, so a stop takes effect at a frame boundary.
void RequestStop(int) { stopRequested = 1; }

bool StopRequested() { return stopRequested != 0; }

// The handler stays installed after the first signal, so pressing Ctrl+C again just sets the same
// flag. No SA_RESTART is set, so a blocking system call may return early with EINTR when one of
// these signals arrives.
void HandleStopSignals() {
    struct sigaction action {};
    action.sa_handler = RequestStop;
    sigemptyset(&action.sa_mask);
    for (const int signal : {SIGTERM, SIGHUP, SIGINT}) sigaction(signal, &action, nullptr);
}

// The command line after checking. Zero in `frames` means no limit was given, and zero in both
// `width` and `height` means the window is fitted to the screen; main refuses one size without the
// other.
struct Options {
    bool demo = false;
    bool verbose = false;
    bool headless = false;
    std::string dataDir;
    std::string shippedDir;
    std::string screenshot;
    std::uint64_t seed = 0;
    // Tells "--seed 0" from no seed at all, because 0 is a valid seed.
    bool seedGiven = false;
    std::int64_t frames = 0;
    int width = 0;
    int height = 0;
    int fps = 60;
    bool softwareRenderer = false;
};

// Whole numbers from the command line, refused in plain words (CLI11's own
// message for "--frames abc" names a 20-digit range).
template <class T>
std::optional<std::string> ParseNumber(const std::string& option, const std::string& text, T low, T high, T& out) {
    T value{};
    const char* end = text.data() + text.size();
    // from_chars skips no spaces, takes no plus sign and ignores the locale. It stops at the first
    // character that does not fit, so for "12abc" ptr rests on the 'a' and the comparison with
    // `end` below refuses the text. A number too large for T comes back as an error code instead
    // of wrapping.
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end || value < low || value > high) {
        // An upper bound equal to the type's maximum means "no real limit", so the message leaves
        // it out: "--frames -1" is told "0 or more", while "--fps 300" is told "from 1 to 240".
        if (high == std::numeric_limits<T>::max()) {
            return fmt::format("{} needs a whole number of {} or more, not '{}'.", option, low, text);
        }
        return fmt::format("{} needs a whole number from {} to {}, not '{}'.", option, low, high, text);
    }
    // Written after every check has passed, so a refused option leaves the caller's default
    // untouched.
    out = value;
    return std::nullopt;
}

// Runs `work` with the process's stderr going to a temporary file and returns what was written
// there: the sound library prints a page of complaints when a machine has no sound card.
std::string WithStderrCaptured(const std::function<void()>& work) {
    // Text already buffered belongs to the terminal, so it has to leave before the descriptor is
    // switched.
    std::fflush(stderr);
    std::FILE* sink = std::tmpfile();
    // Keeps a second descriptor to the original stderr, the one way back to it after dup2 replaces
    // number 2. The redirection works on the descriptor, not on the stream, so it also catches C
    // libraries and other threads of the process.
    const int saved = sink ? dup(STDERR_FILENO) : -1;
    // If the temporary file or a descriptor cannot be had, `work` still runs, with its output
    // going to the terminal as usual. The test on `saved` comes first because a null sink also
    // gives -1, and fileno must not see a null stream.
    if (saved < 0 || dup2(fileno(sink), STDERR_FILENO) < 0) {
        if (saved >= 0) close(saved);
        if (sink) std::fclose(sink);
        work();
        return {};
    }
    work();
    // Flushed while descriptor 2 still points at the file; any later and the buffered rest would
    // show up on the terminal.
    std::fflush(stderr);
    dup2(saved, STDERR_FILENO);
    close(saved);
    std::string text;
    // The sink and the redirected stderr share one file position, which stands at the end after
    // the writing, so reading has to start over from the beginning.
    std::rewind(sink);
    for (int c = std::fgetc(sink); c != EOF; c = std::fgetc(sink)) text.push_back(static_cast<char>(c));
    std::fclose(sink);
    return text;
}

// The game's console lines start "HH:MM:SS.mmm [" (the level may be coloured after that).
bool IsOwnLogLine(const std::string& line) {
    // A pattern of 14 characters in which '0' stands for any digit and every other character must
    // match exactly. "12:34:56.789 [info] ready" passes, while a line starting with a letter fails
    // at its first character.
    static constexpr std::string_view Shape = "00:00:00.000 [";
    if (line.size() < Shape.size()) return false;
    for (std::size_t i = 0; i < Shape.size(); ++i) {
        const char c = line[i];
        if (Shape[i] == '0' ? (c < '0' || c > '9') : c != Shape[i]) return false;
    }
    return true;
}

// Runs `work` (opening the sound device, the window) and folds what the system libraries printed
// meanwhile into one line of the log. The game's own lines among them go back to the terminal.
void FoldLibraryOutput(const char* what, const std::function<void()>& work) {
    // Reading the lines starts after the capture has ended, so whatever is printed below reaches
    // the real stderr again.
    const std::string said = WithStderrCaptured(work);
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < said.size()) {
        // The last line may lack its newline; find then returns npos and min turns that into the
        // end of the text. For "a\nb" the rounds take 0 to 1 and 2 to 3, and start becomes 4,
        // which ends the loop.
        const std::size_t end = std::min(said.find('\n', start), said.size());
        const std::string line = said.substr(start, end - start);
        // The game's own lines are already formatted, so they are printed as they stand; passing
        // them to the log again would give them a second time stamp. Blank lines are dropped.
        if (IsOwnLogLine(line)) fmt::print(stderr, "{}\n", line);
        else if (!line.empty()) lines.push_back(line);
        start = end + 1;
    }
    // When nothing but blank lines or the game's own was captured, the log gets no entry.
    if (lines.empty()) return;
    engine::Log::Info(fmt::format("The system libraries wrote {} line(s) while opening the {}: {}", lines.size(), what,
                                  fmt::join(lines, " | ")));
}

std::string ListBundles(const engine::Paths& paths) {
    std::vector<std::string> names;
    std::error_code ec;
    const auto folder = paths.ShippedDataPath() / game::GlobalConstants::BundlesFolderInShippedDataPath;
    // With the error_code overload a missing or unreadable folder yields an empty range instead of
    // an exception, so the result is "none".
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (entry.is_regular_file() && entry.path().filename().string().starts_with("maincontent_")) names.push_back(entry.path().filename().string());
    }
    // Directory order is unspecified; sorting keeps the log line the same from run to run.
    std::sort(names.begin(), names.end());
    return names.empty() ? std::string("none") : fmt::format("{}", fmt::join(names, ", "));
}

// `start` must be a value of SDL_GetPerformanceCounter, in ticks. The subtraction is done on the
// integers, before the conversion to double, so no precision is lost on large counter values.
double SecondsSince(Uint64 start) {
    return static_cast<double>(SDL_GetPerformanceCounter() - start) / static_cast<double>(SDL_GetPerformanceFrequency());
}

// Watches the game from the frame loop: logs how long the first world and
// every world change took until the board answers, and tells a headless run
// when the game has settled.
class ReadyWatch {
public:
    // The clock for "launch" starts at construction, which RunGame does after building the project
    // and requesting the first scene. Time spent before that, such as opening the sound device, is
    // not part of the logged figure.
    explicit ReadyWatch(game::ProjectScope& project) : _project(project), _start(SDL_GetPerformanceCounter()) {}

    // Has to run once per frame, because it learns about a load by seeing the loader busy. A load
    // seen in progress sets `_loading`; the first later frame with the game loaded and the loader
    // idle logs the time and clears it. Loader, scene scope and game manager may each be null
    // while scenes change.
    void Frame() {
        game::MainGameLoader* loader = _project.Loader();
        // The check on `_loading` keeps the start time from moving forward on every frame of the
        // same load.
        if (loader && loader->IsLoadingInProgress() && !_loading) {
            _loading = true;
            _loadStart = SDL_GetPerformanceCounter();
        }
        game::MainSceneScope* scope = _project.MainScene();
        const bool ready = scope && scope->GetGameManager() && scope->GetGameManager()->IsGameLoaded();
        // Asking the loader again matters on a world change: a game that still reports itself
        // loaded must not end the measurement while the loader is at work.
        if (ready && _loading && !(loader && loader->IsLoadingInProgress())) {
            _loading = false;
            const double total = SecondsSince(_loadStart);
            // The first world is timed from launch, later ones from the moment their load was
            // noticed. The second figure subtracts the loader's fixed wait: with a wait of 2 s, a
            // total of 5 s would be logged as 3 s without it.
            engine::Log::Info(fmt::format(
                "{} interactive {:.3f} s after {} ({:.3f} s without the {:.1f} s wait).",
                game::GameEnvironmentName(scope->World()), _worlds == 0 ? SecondsSince(_start) : total,
                _worlds == 0 ? "launch" : "the world change",
                (_worlds == 0 ? SecondsSince(_start) : total) - game::MainGameLoader::WaitBeforeLoadSeconds,
                game::MainGameLoader::WaitBeforeLoadSeconds));
            // Counted after the message, which uses zero to recognise the first world.
            ++_worlds;
        }
        game::LoadingScreenSplashHandler* screen = _project.LoadingScreen();
        // Worked out anew on every call, so it turns false again during the next world change. A
        // loaded game is not enough: the loading screen must exist and have faded out fully, or a
        // screenshot would show it over the board.
        _settled = ready && !_loading && screen && screen->Alpha() <= 0.0f;
    }
    bool Settled() const { return _settled; }

private:
    game::ProjectScope& _project;
    Uint64 _start;
    Uint64 _loadStart = 0;
    bool _loading = false;
    bool _settled = false;
    int _worlds = 0;
};


// Gives an empty vector both for a file that cannot be opened and for an empty one; LoadFont
// treats the two alike and moves on to its next candidate.
std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    // istreambuf_iterator reads raw characters, so bytes that look like white space are kept.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The shipped fonts first; the system's DejaVu (fonts-dejavu-core) until bundles carry them.
std::shared_ptr<engine::Font> LoadFont(const engine::Paths& paths) {
    // Order is priority: the first file with any content wins, and the system's copy is not read
    // when the shipped one is there.
    const std::filesystem::path candidates[] = {paths.ShippedDataPath() / "fonts" / "DejaVuSans.ttf",
                                                "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"};
    for (const auto& path : candidates) {
        auto bytes = ReadFile(path);
        if (!bytes.empty()) return engine::Font::Create("DejaVuSans", std::move(bytes));
    }
    // A missing font does not stop the run; callers receive null and have to cope with it, as the
    // showcase does by leaving its texts out.
    engine::Log::Warning("No font found: texts will not be drawn.");
    return nullptr;
}



// Extra handling of the run: SDL events (before the input), and a check after every frame.
using EventHook = std::function<void(const SDL_Event&)>;
using FrameHook = std::function<bool()>;  // true: stop now

// A full-screen layer that may take over whole frames (the simulated rewarded
// video): the frame loop runs it instead of the game, and the input goes to it.
struct ModalLayer {
    // Called with the frame time in seconds. The run functions install it in the frame loop when
    // it is set, so a default ModalLayer leaves the loop as it is.
    std::function<engine::Scene*(float)> frame;
    // Receives the event system of the active scene, possibly null, and returns the one that
    // should get the input.
    std::function<engine::EventSystem*(engine::EventSystem*)> input;
};

// Run before anything starts, so that a mistyped path is reported at once and not after the whole
// run. An empty result means no problem was found.
std::optional<std::string> ScreenshotProblem(const std::string& file) {
    const std::filesystem::path path(file);
    // A bare name such as "shot.png" has no parent path, so the current folder is the one to
    // check.
    const auto folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        return fmt::format("Cannot write the screenshot {}: the folder {} does not exist.", file, folder.string());
    }
    // Two spellings are accepted, all lower case or all upper case; "shot.Png" is refused.
    if (path.extension() != ".png" && path.extension() != ".PNG") {
        return fmt::format("Cannot write the screenshot {}: the file must end in .png.", file);
    }
    return std::nullopt;
}

// Fixed time steps on the software surface, so the output is repeatable.
// Without --frames it runs until `frame` says stop (or 60 s of game time).
int RunHeadless(const Options& o, engine::SceneManager& scenes, const FrameHook& frame, const std::function<void()>& atEnd,
                const ModalLayer& modal = {}) {
    // The surface size is fixed here, so --width and --height have no effect on a headless run.
    auto backend = engine::SdlRenderBackend::Headless({1080, 1920});
    if (!backend) return 1;
    engine::SdlTextRasterizer text;
    engine::SceneRenderer renderer(backend.get(), &text);
    engine::FrameLoop loop(scenes, renderer, *backend);
    if (modal.frame) loop.SetModalLayer(modal.frame);
    bool stop = false;
    // The hook runs inside a frame, so its answer is kept in `stop` and the loop below reads it
    // once the frame is complete. Once set, it stays set.
    loop.SetBeforeRender([&] {
        if (frame && frame()) stop = true;
    });
    // With --frames 10 the limit is 10. Without it, a run with a hook gets 60 s worth of frames,
    // 3600 at 60 fps, as a cap in case the game never settles. A run without a hook, as the
    // showcase is, draws 60 frames at any rate.
    const std::int64_t limit = o.frames > 0 ? o.frames : (frame ? std::int64_t{60} * o.fps : 60);
    std::int64_t done = 0;
    // An explicit --frames overrides the hook's stop, so exactly that many frames are drawn unless
    // a signal arrives.
    while (done < limit && !(o.frames <= 0 && stop) && !StopRequested()) {
        // The step comes from --fps and not from the time the frame really took, so a slow machine
        // produces the same sequence.
        loop.RunFrame(1.0f / static_cast<float>(o.fps), false);
        ++done;
    }
    // Comes before the screenshot, so the game's exit handling has run even when the picture
    // cannot be written and the function returns 1.
    if (atEnd) atEnd();
    if (!o.screenshot.empty()) {
        if (!backend->SaveScreenshot(o.screenshot)) {
            engine::Log::Error(fmt::format("The screenshot {} could not be written.", o.screenshot));
            return 1;
        }
        engine::Log::Info(fmt::format("Screenshot written to {}.", o.screenshot));
    }
    return 0;
}

// Back (Escape, Android's back button) goes to `onBack` when one is given; without one it quits.
int RunWindowed(const Options& o, engine::SceneManager& scenes, engine::DisplaySettings& display,
                const EventHook& onEvent, const FrameHook& frame, const std::function<void()>& atEnd = {},
                const ModalLayer& modal = {}, const std::function<void()>& onBack = {}) {
    engine::SdlWindow::Options windowOptions;
    windowOptions.width = o.width;
    windowOptions.height = o.height;
    windowOptions.allowAccelerated = !o.softwareRenderer;
    std::unique_ptr<engine::SdlWindow> window;
    // The window is declared outside and assigned inside the capture, because it has to live on
    // after the library output has been folded. Destruction runs in reverse order, so the
    // renderer, loop and input declared below go before the window they draw to or were sized
    // from.
    FoldLibraryOutput("window", [&] { window = engine::SdlWindow::Create(windowOptions); });
    // Every reason is logged where it happened, in one line with what to do instead.
    if (!window) return 1;
    // SDL returns null here when no driver is running, for instance with no sound device open,
    // hence the "none" in the message.
    const char* videoDriver = SDL_GetCurrentVideoDriver();
    const char* audioDriver = SDL_GetCurrentAudioDriver();
    engine::Log::Info(fmt::format("Video driver {}, audio driver {}, renderer {} ({}).", videoDriver ? videoDriver : "none",
                                  audioDriver ? audioDriver : "none", window->Backend().RendererName(),
                                  window->Backend().IsAccelerated() ? "accelerated" : "software"));
    engine::SdlTextRasterizer text;
    engine::SceneRenderer renderer(&window->Backend(), &text);
    engine::FrameLoop loop(scenes, renderer, window->Backend());
    loop.SetDisplaySettings(&display);
    if (modal.frame) loop.SetModalLayer(modal.frame);
    engine::SdlInput input(window->LogicalSize());
    // The target is looked up through a callback and not stored, since a scene change replaces the
    // active scene and its event system. The modal layer has the last word and can redirect the
    // input to itself.
    input.SetTarget([&scenes, &modal]() -> engine::EventSystem* {
        engine::Scene* scene = scenes.ActiveScene();
        engine::EventSystem* game = scene ? engine::EventSystem::FindIn(*scene) : nullptr;
        return modal.input ? modal.input(game) : game;
    });
    // `onEvent` sees every event first, Back included, so one press of Escape in the game raises
    // both OnKeyDown and, below, OnBackPressed.
    loop.SetEventHandler([&](const SDL_Event& event) {
        if (onEvent) onEvent(event);
        const bool back =
            event.type == SDL_KEYDOWN && (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK);
        // While the input wants text, Escape is passed on to it like other keys and neither closes
        // a window nor quits.
        if (back && !input.WantsText()) {
            if (onBack) onBack();
            else loop.RequestQuit();
            // Ends the handling here, so a key already used as Back does not reach the input as
            // well.
            return;
        }
        // After a device reset SDL's textures are lost, so the backend must hear of it before it
        // draws again. The event still goes on to the input.
        if (event.type == SDL_RENDER_DEVICE_RESET) window->Backend().OnDeviceReset();
        input.Handle(event);
    });
    loop.SetBeforeRender([&] {
        // Input is updated before the frame hook and the rendering, so what it changes can show in
        // the same frame.
        input.Update();
        if ((frame && frame()) || StopRequested()) loop.RequestQuit();
    });
    engine::FrameLoop::Options run;
    run.targetFps = o.fps;
    // Zero, the default, lets the window run until it is closed.
    run.maxFrames = o.frames;
    loop.Run(run);
    // Reached however the loop ended: a closed window, Back, a signal or the frame limit. The game
    // does its exit save through this call.
    if (atEnd) atEnd();
    return 0;
}

int RunDemo(const Options& o, engine::Paths& paths, engine::SeededRandom& random, bool headless) {
    engine::AudioDevice audio;
    if (!headless) FoldLibraryOutput("sound device", [&audio] { audio.Open(); });
    engine::AudioMixer mixer(&audio);
    engine::AudioSource music(mixer, engine::AudioSource::Group::Music);
    engine::AudioSource effects(mixer, engine::AudioSource::Group::Sfx);
    mixer.SetFloat(engine::AudioMixer::Sfx, -7.0f);

    engine::SceneManager scenes;
    app::DemoScene::Options demo;
    // The first world's bundle, when it has been built, lends its font and texts.
    std::unique_ptr<engine::ContentBundle> bundle;
    const auto bundleFile = paths.ShippedDataPath() / "IdlerBundles" / "maincontent_dragons";
    // A missing bundle is a normal case: `bundle` stays null, and the font and the art fall back
    // to the shipped or code-drawn ones.
    if (std::filesystem::exists(bundleFile)) bundle = engine::ContentBundle::Open(bundleFile);
    engine::Localization localization;
    if (bundle) localization.AddLanguagesFrom(*bundle);
    app::DemoScene::AddTerms(localization);
    engine::SimulatedAds ads(engine::AdsSettings::Load(paths), random);

    // The test for the bundle comes first, so a null one is never asked for its font; in that
    // case, or when it has no such font, LoadFont searches the files.
    demo.font = bundle && bundle->Has(engine::ContentBundle::Kind::Font, "DejaVuSans") ? bundle->GetFont("DejaVuSans")
                                                                                      : LoadFont(paths);
    demo.localization = &localization;
    demo.ads = &ads;
    demo.sfx = &effects;
    demo.random = &random;
    demo.bundle = bundle.get();
    // The callback holds `demo` by reference, so its fields must be filled before LoadScene is
    // called.
    scenes.RegisterScene(0, "Demo", [&demo](engine::Scene& scene) { app::DemoScene::Build(scene, demo); });
    scenes.LoadScene(0);

    engine::DisplaySettings display;
    display.SetTargetFrameRate(o.fps);
    // No frame hook is passed, so without --frames the headless showcase stops after 60 frames.
    // The windowed call passes no Back handler, which makes Escape quit.
    if (headless) return RunHeadless(o, scenes, {}, {});
    return RunWindowed(o, scenes, display, {}, {});
}

// The privacy policy's address from settings/links.json; empty (and the settings window's
// button hidden) when the file or the key is missing. The address itself is never logged.
std::string PrivacyPolicyUrl(const engine::Paths& paths) {
    const auto links = engine::ServiceSettings::Load(paths, "links.json");
    // A missing file, or one whose root is not an object, is passed over silently here. A usable
    // file without the key, or with a value that is not text, gets a warning below.
    if (!links || !links->is_object()) return {};
    const auto it = links->find("privacyPolicyUrl");
    if (it == links->end() || !it->is_string()) {
        engine::Log::Warning("settings/links.json has no privacyPolicyUrl text; the privacy policy button stays hidden.");
        return {};
    }
    return it->get<std::string>();
}

// The game: the three scenes of the composition root over the shipped bundles.
int RunGame(const Options& o, engine::Paths& paths, engine::SeededRandom& random, bool headless) {
    engine::SystemClock clock;
    engine::PosixFileSystem files;
    engine::Settings settings(paths, clock, files);
    engine::DisplaySettings display;
    display.SetTargetFrameRate(o.fps);
    engine::SceneManager scenes;
    // Collects plain pointers to the locals of this function. They are all declared before
    // `project`, so they are destroyed after it; a new service has to be declared and entered
    // above the project's construction too.
    game::ProjectScope::Services services;
    services.scenes = &scenes;
    services.paths = &paths;
    services.clock = &clock;
    services.random = &random;
    services.settings = &settings;
    services.fileSystem = &files;
    services.display = &display;
    services.targetFrameRate = o.fps;
    services.font = LoadFont(paths);
    // The game runs with no audio device at all (headless runs never open one).
    engine::AudioDevice audio;
    if (!headless) FoldLibraryOutput("sound device", [&audio] { audio.Open(); });
    engine::AudioMixer mixer(&audio);
    engine::AudioSource music(mixer, engine::AudioSource::Group::Music);
    engine::AudioSource effects(mixer, engine::AudioSource::Group::Sfx);
    services.mixer = &mixer;
    services.music = &music;
    services.sfx = &effects;
    engine::FileAnalytics analytics(paths, clock);
    engine::FileNotifications notifications(paths, clock, files);
    services.analytics = &analytics;
    services.notifications = &notifications;
    // Rewarded videos: the simulated SDK of settings/ads.json and its full-screen layer over the paused game.
    engine::SimulatedAds ads(engine::AdsSettings::Load(paths), random);
    services.ads = &ads;
    // Taken from the settings the ads object itself loaded, so the game asks for the same unit the
    // simulated SDK knows.
    services.adUnitRewardedId = ads.Settings().adUnitRewardedId;
    engine::XdgUrlOpener urlOpener;
    services.urlOpener = &urlOpener;
    services.privacyPolicyUrl = PrivacyPolicyUrl(paths);
    services.saveInBackground = true;
    // The desktop has no in-app review; feedback mail only with an account in settings/mail.json.
    engine::DesktopReview review;
    services.review = &review;
    // Stays empty without usable mail settings, and the game then gets a null pointer. The pointer
    // refers to the inside of this optional, so it must not be reset or filled again while the
    // project lives.
    std::optional<engine::SmtpMailClient> mail;
    if (auto mailSettings = engine::MailSettings::Load(paths)) mail.emplace(std::move(*mailSettings), clock);
    services.mail = mail ? &*mail : nullptr;
    // Debug tools are kept out of runs that take a screenshot, so they do not appear in the
    // picture.
    services.showDebugTools = o.screenshot.empty();
    services.bleedAtlasPages = !headless;
    game::ProjectScope project(services);
    // The theme is put together when the overlay calls this function, not here, so it uses the
    // bundle current at that moment. With no current bundle the atlas is null. The overlay is
    // declared after the project it captures and is therefore destroyed first.
    game::SimulatedAdOverlay adOverlay(ads, [&project] {
        game::AssetBundlesManager& bundles = project.AssetBundles();
        auto atlas = bundles.CurrentBundle() ? bundles.GetAtlasFromBundle("MainUiItems") : nullptr;
        return game::Theme::Make(std::move(atlas), project.Font(), project.BoldFont(), &project.Localization());
    }, services.mixer);
    const ModalLayer video{[&adOverlay](float dt) { return adOverlay.BeginFrame(dt); },
                           [&adOverlay](engine::EventSystem* game) { return adOverlay.InputTarget(game); }};
    scenes.LoadScene(game::GlobalConstants::Scenes::Initialization);

    ReadyWatch watch(project);
    auto& application = project.Application();
    // Passed as the end step of both run functions, so headless and windowed runs finish through
    // the same event.
    const auto quit = [&application] { application.OnApplicationQuit.Raise(); };
    if (headless) {
        // The watch runs on every frame even when --frames is given, so load times are still
        // logged; just its request to stop is ignored then.
        return RunHeadless(o, scenes, [&watch] {
            watch.Frame();
            return watch.Settled();
        }, quit, video);
    }
    // Translates SDL events into the application's lifecycle events. It changes nothing for the
    // handling after it: the same event still goes on to Back and the input.
    const EventHook lifecycle = [&application](const SDL_Event& event) {
        switch (event.type) {
            case SDL_KEYDOWN: application.OnKeyDown.Raise(); break;
            // A phone sends the app to the background; a desktop minimizes the window.
            case SDL_APP_WILLENTERBACKGROUND: application.OnApplicationPause.Raise(true); break;
            case SDL_APP_DIDENTERFOREGROUND: application.OnApplicationPause.Raise(false); break;
            // The system may end the process right after this event, so the quit event is raised
            // at once instead of waiting for the loop to finish.
            case SDL_APP_TERMINATING: application.OnApplicationQuit.Raise(); break;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) application.OnApplicationFocus.Raise(false);
                if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) application.OnApplicationFocus.Raise(true);
                if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) application.OnApplicationPause.Raise(true);
                // SDL also sends this when a maximized window returns to its normal size, so a
                // resume can arrive without a pause before it.
                if (event.window.event == SDL_WINDOWEVENT_RESTORED) application.OnApplicationPause.Raise(false);
                break;
            default: break;
        }
    };
    // Back is the game's to answer: it closes the window in front, and only on the bare main
    // screen asks to end, which then ends as a closed window does (quit: OnApplicationQuit, the save).
    bool quitRequested = false;
    // Sets a flag instead of ending the loop from inside the callback; the frame hook below
    // reports it. The flag is declared first so that it outlives the subscription that writes to
    // it.
    const engine::Subscription quitRequest =
        application.OnQuitRequested.Subscribe([&quitRequested] { quitRequested = true; });
    return RunWindowed(
        o, scenes, display, lifecycle,
        [&watch, &quitRequested] {
            watch.Frame();
            return quitRequested;
        },
        quit, video, [&application] { application.OnBackPressed.Raise(); });
}

}  // namespace

// Checks the options, claims the data folder, opens the log and then runs the showcase or the
// game. Exit codes: 0 for a normal end, 1 when the run could not start or write its screenshot, 2
// for a refused option and 3 when another game holds the data folder. Errors found by CLI11 itself
// return its own codes.
int main(int argc, char** argv) {
    Options o;
    // Numbers arrive as text so that ParseNumber can word the refusal. An empty string counts as
    // "not given".
    std::string seedText, framesText, widthText, heightText, fpsText;
    CLI::App cli{"Sky Merge: an idle merge game"};
    cli.add_flag("--demo", o.demo, "Show the engine showcase instead of the game");
    cli.add_option("--data-dir", o.dataDir, "Persistent data folder (saves, settings, logs)")->type_name("DIR");
    cli.add_option("--shipped-dir", o.shippedDir, "Shipped data folder (content bundles)")->type_name("DIR");
    cli.add_option("--seed", seedText, "Seed of the random source")->type_name("UINT");
    cli.add_flag("--headless", o.headless, "Render with the software renderer, no window");
    cli.add_option("--screenshot", o.screenshot, "Render headless, write this PNG and exit")->type_name("FILE");
    cli.add_option("--frames", framesText,
                   "Stop after this many frames; 0 or none: a window runs until closed, a headless run until the "
                   "game is ready to play")
        ->type_name("UINT");
    cli.add_option("--width", widthText, "Window width in pixels (with --height)")->type_name("UINT");
    cli.add_option("--height", heightText, "Window height in pixels (with --width)")->type_name("UINT");
    cli.add_option("--fps", fpsText, "Target frame rate (1 to 240)")->type_name("UINT");
    cli.add_flag("--software-renderer", o.softwareRenderer, "Draw the window with the software renderer");
    cli.add_flag("--verbose", o.verbose,
                 "Show every line of the log here, not only errors (the log file has them all)");
    cli.footer(
        "Controls:\n"
        "  Mouse (or touch)  tap buttons and creatures; drag a creature onto an equal one to merge them\n"
        "  Mouse wheel       scroll lists (map, shops, tournament)\n"
        "  Escape / Back     close the window in front; on the bare main screen, end the game (it saves)");
    // This macro returns from main by itself for --help or an unknown option, before any folder is
    // created or locked.
    CLI11_PARSE(cli, argc, argv);

    // The first problem found is the one reported; each later check is skipped once it is set.
    std::optional<std::string> problem;
    // The comma joins two assignments under one if: `problem` is set first, then `seedGiven`
    // becomes true when the text was accepted.
    if (!problem && !seedText.empty())
        problem = ParseNumber<std::uint64_t>("--seed", seedText, 0, UINT64_MAX, o.seed), o.seedGiven = !problem;
    if (!problem && !framesText.empty()) problem = ParseNumber<std::int64_t>("--frames", framesText, 0, INT64_MAX, o.frames);
    if (!problem && !widthText.empty()) problem = ParseNumber("--width", widthText, 320, 16384, o.width);
    if (!problem && !heightText.empty()) problem = ParseNumber("--height", heightText, 320, 16384, o.height);
    if (!problem && !fpsText.empty()) problem = ParseNumber("--fps", fpsText, 1, 240, o.fps);
    if (!problem && widthText.empty() != heightText.empty())
        problem = std::string("--width and --height go together: give both, or neither to fit the screen.");
    if (!problem && !o.screenshot.empty()) problem = ScreenshotProblem(o.screenshot);
    if (problem) {
        // Printed directly, without the time stamp of a log line, since no log has been set up
        // yet.
        fmt::print(stderr, "{}\n", *problem);
        return 2;
    }

    engine::Paths paths;
    // Both overrides must come before the first use of the folders below, or the lock and the log
    // would land in the default place.
    if (!o.dataDir.empty()) paths.SetPersistentDataPath(o.dataDir);
    if (!o.shippedDir.empty()) paths.SetShippedDataPath(o.shippedDir);
    // --screenshot implies a headless run, even without --headless.
    const bool headless = o.headless || !o.screenshot.empty();
    HandleStopSignals();

    // Before the log file: a second game on this folder must not move the first one's log aside, nor write anything.
    std::unique_ptr<engine::FolderLock> folderLock;
    // If the folder cannot be made, the run goes on without a lock and without a log file.
    const bool folderReady = paths.EnsurePersistentDataFolder();
    if (folderReady) {
        auto lock = engine::FolderLock::Result::Failed;
        // The lock object is declared outside this block so that it is held until main returns.
        // Letting go of it earlier would allow a second game to write to the same saves.
        folderLock = engine::FolderLock::Acquire(paths.PersistentDataPath(), lock);
        if (lock == engine::FolderLock::Result::HeldByAnother) {
            const std::string message = fmt::format("Sky Merge is already running with the data folder {}.",
                                                    paths.PersistentDataPath().string());
            engine::Log::Error(message);
            // Someone who started the game from a desktop icon sees no terminal, so the message is
            // shown in a box too; a headless run must not wait for a click.
            if (!headless) SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Sky Merge", message.c_str(), nullptr);
            return 3;
        }
        if (lock == engine::FolderLock::Result::Failed) {
            engine::Log::Warning(
                fmt::format("The data folder {} could not be locked; a second game on it would not be "
                            "noticed.",
                            paths.PersistentDataPath().string()));
        }
        engine::Log::OpenFile(paths.PersistentDataPath() / "skymerge.log");
    }

    // A player's terminal gets one line and the errors; the log file keeps everything.
    if (folderReady && !o.verbose) {
        fmt::print(stderr, "Sky Merge {}: the log is {} (--verbose shows it here).\n",
                   game::BuildConstants(paths).GetFullVersionString(),
                   (paths.PersistentDataPath() / "skymerge.log").string());
        engine::Log::SetConsoleMinimum(engine::LogLevel::Error);
    }
    // The performance counter gives a different seed from run to run. The seed is logged below, so
    // a run can be started again with the same one through --seed.
    const std::uint64_t seed = o.seedGiven ? o.seed : SDL_GetPerformanceCounter();
    engine::SeededRandom random(seed);
    engine::Log::Info(fmt::format("Sky Merge {} ({}, seed {}).", game::BuildConstants(paths).GetFullVersionString(),
                                  headless ? "headless" : "window", seed));
    engine::Log::Info(fmt::format("Data folder {}; shipped folder {}; bundles: {}.", paths.PersistentDataPath().string(),
                                  paths.ShippedDataPath().string(), ListBundles(paths)));
    const int code = o.demo ? RunDemo(o, paths, random, headless) : RunGame(o, paths, random, headless);
    engine::Log::Info(fmt::format("Exiting with code {}.", code));
    // Writes out what the log still holds, including the exit code, before the process ends.
    engine::Log::Flush();
    return code;
}
