// contentc: builds the shipped content from content/.
//   contentc --content <dir> --fonts <dir> --bundles <dir> --resources <dir> [--sheets <dir>]
//   contentc --contact-sheet <world> <png> [--content <dir>] [--fonts <dir>]
#include "tools/contentc/BundleBuilder.h"

#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <mutex>
#include <thread>

namespace fs = std::filesystem;

namespace {

const char* const kWorlds[] = {"dragons", "monsters", "babydragons"};

// Writes through a temporary file so a build that stops half-way never leaves a torn bundle.
void WriteFile(const fs::path& path, const std::string& bytes) {
    // Missing parent folders are created first, because opening a stream does not create them.
    fs::create_directories(path.parent_path());
    const fs::path temp = path.string() + ".tmp";
    {
        // The inner block closes the stream before the rename, so buffered bytes reach the
        // temporary file before it takes the final name.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) throw std::runtime_error("cannot write " + temp.string());
    }
    fs::rename(temp, path);
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    return std::string(std::istreambuf_iterator<char>(in), {});
}

int Usage() {
    std::cerr << "usage: contentc --content <dir> --fonts <dir> --bundles <dir> --resources <dir> [--sheets <dir>]\n"
                 "       contentc --contact-sheet <world> <png> [--content <dir>] [--fonts <dir>]\n";
    return 2;
}

}  // namespace

// Exit codes: 0 for success, 1 when a build, read or write throws, 2 for wrong arguments.
int main(int argc, char** argv) {
    std::map<std::string, std::string> options;
    std::string sheetWorld, sheetPng;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--contact-sheet" && i + 2 < argc) {
            sheetWorld = argv[++i];
            sheetPng = argv[++i];
        } else if (arg.rfind("--", 0) == 0 && i + 1 < argc) {
            // Options are kept under their name without the dashes, so "--fonts x" becomes fonts =
            // x. A repeated option keeps its last value.
            options[arg.substr(2)] = argv[++i];
        } else {
            return Usage();
        }
    }
    tools::BuildInputs inputs;
    inputs.contentDir = options.count("content") ? options["content"] : "content";
    inputs.fontDir = options.count("fonts") ? options["fonts"] : "/usr/share/fonts/truetype/dejavu";
    try {
        tools::ClipCache clips(inputs.contentDir / "shared" / "sounds");
        // Contact sheet mode builds a single world in this thread and writes just the picture, so
        // it returns before the output folders are required.
        if (!sheetWorld.empty()) {
            auto out = tools::BundleBuilder::Build(inputs, sheetWorld, clips, true);
            WriteFile(sheetPng, out.sheet.Render(sheetWorld).EncodePng());
            return 0;
        }
        if (!options.count("bundles") || !options.count("resources")) return Usage();
        const fs::path bundles = options["bundles"], resources = options["resources"];
        const bool sheets = options.count("sheets") > 0;

        // Worlds build side by side; shared clips are rendered once.
        std::map<std::string, tools::BundleBuilder::Output> results;
        std::map<std::string, std::string> errors;
        std::mutex mutex;
        std::vector<std::thread> threads;
        for (const char* world : kWorlds) {
            // The world is captured by value because the loop variable moves on while the thread
            // runs. The other locals are shared by reference and outlive the threads, which are
            // joined below.
            threads.emplace_back([&, world]() {
                // An exception that left the thread function would end the whole process, so it is
                // turned into a message for the main thread.
                try {
                    auto out = tools::BundleBuilder::Build(inputs, world, clips, sheets);
                    // The lock is taken after the build, so worlds wait for each other only while
                    // storing their results.
                    std::lock_guard lock(mutex);
                    results.emplace(world, std::move(out));
                } catch (const std::exception& e) {
                    std::lock_guard lock(mutex);
                    errors[world] = e.what();
                }
            });
        }
        // After the joins no thread touches the maps, so they are read without the lock.
        for (auto& t : threads) t.join();
        for (const auto& [world, error] : errors) std::cerr << "contentc: " << world << ": " << error << "\n";
        // Writing starts only when every world has been built; one failed world leaves the
        // existing output files as they were.
        if (!errors.empty()) return 1;
        // The map is ordered by name, so warnings and files come out in the same order whichever
        // thread finished first.
        for (auto& [world, out] : results) {
            for (const auto& w : out.warnings) std::cerr << "contentc: warning: " << world << ": " << w << "\n";
            WriteFile(bundles / tools::BundleBuilder::BundleName(world), out.archive);
            if (sheets) WriteFile(fs::path(options["sheets"]) / (world + ".png"), out.sheet.Render(world).EncodePng());
        }
        WriteFile(bundles / "CREDITS", ReadFile(inputs.contentDir / "shared" / "CREDITS"));
        WriteFile(resources / "avatars" / "nicknames.txt", ReadFile(inputs.contentDir / "shared" / "avatars" / "nicknames.txt"));
    } catch (const std::exception& e) {
        std::cerr << "contentc: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
