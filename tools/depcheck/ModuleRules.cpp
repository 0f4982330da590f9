/*
 * Compares the source tree with the module layering declared in its CMakeLists.txt files and
 * returns one line of text for each violation. The declarations are read first and checked among
 * themselves, for engine modules that depend on the game and for cycles. Then each source file is
 * scanned for include lines. The file's path and the included path are both mapped to the module
 * with the longest matching folder, and the first module must list the second in its DEPS.
 * Everything works on text, so neither CMake nor a compiler has to run.
 */
#include "tools/depcheck/ModuleRules.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>

namespace tools {

namespace fs = std::filesystem;

namespace {

// Folders with the project's own sources; build trees and .git sit beside them.
const char* const SourceFolders[] = {"engine", "game", "tools", "tests", "bench", "app"};

// Only the last extension counts, and the comparison is case-sensitive.
bool IsSourceFile(const fs::path& path) {
    static const std::set<std::string> endings = {".h", ".hpp", ".cpp", ".cc", ".inl"};
    return endings.count(path.extension().string()) > 0;
}

std::string Relative(const fs::path& root, const fs::path& path) {
    return fs::relative(path, root).generic_string();
}

// The slash test keeps neighbours apart: "engine/audio" holds "engine/audio/a.h" but not
// "engine/audio2/a.h". Equality counts too, so a rule can name a single file in place of a folder.
bool StartsWithFolder(const std::string& path, const std::string& folder) {
    return path == folder || (path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
                              path[folder.size()] == '/');
}

// An unopened file and an empty one both give an empty string; only the ok flag tells them apart.
std::string ReadAll(const fs::path& path, bool& ok) {
    std::ifstream in(path, std::ios::binary);
    ok = static_cast<bool>(in);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Removing comments first keeps a commented-out declaration from being read, and keeps a ')'
// inside a comment from ending the argument list early.
std::string StripCMakeComments(const std::string& text) {
    std::string out;
    bool comment = false;
    for (char c : text) {
        if (c == '#') comment = true;
        if (c == '\n') comment = false;
        // The line break itself is kept, because the flag is cleared before this test. It still
        // separates the words before and after a comment.
        if (!comment) out += c;
    }
    return out;
}

struct Include {
    int Line;
    std::string Path;
};

std::vector<Include> IncludesOf(const std::string& text) {
    // Group 2 is the path between the quotes or angle brackets. The anchor at the line start skips
    // lines such as "// #include ...", while blanks around the '#' are accepted.
    static const std::regex include(R"(^\s*#\s*include\s*([<"])([^">]+)[">])");
    std::vector<Include> found;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        std::smatch m;
        if (std::regex_search(line, m, include)) found.push_back({number, m[2].str()});
    }
    return found;
}

bool IsSdlHeader(const std::string& include) {
    // The whole include must match, so "SDL.h" and "SDL2/SDL_image.h" count, but a project header
    // under "engine/sdl/" does not.
    static const std::regex sdl(R"(^(SDL2/)?SDL[A-Za-z0-9_]*\.h$)");
    return std::regex_match(include, sdl);
}

// The declared module a repository path belongs to: the longest folder that holds it.
const ModuleDeclaration* OwningModule(const std::vector<ModuleDeclaration>& modules, const std::string& path) {
    const ModuleDeclaration* best = nullptr;
    for (const auto& module : modules) {
        // Modules may be nested: with "engine/a" and "engine/a/b" declared, "engine/a/b/c.h"
        // belongs to the second. The result stays null when no folder matches.
        if (StartsWithFolder(path, module.Folder) && (!best || module.Folder.size() > best->Folder.size())) {
            best = &module;
        }
    }
    return best;
}

bool SdlAllowed(const std::string& path) {
    for (const char* folder : {"engine/sdl", "app", "tests/engine/sdl", "tests/app"}) {
        if (StartsWithFolder(path, folder)) return true;
    }
    for (const auto& exception : ModuleRules::SdlExceptions()) {
        if (StartsWithFolder(path, exception.Path)) return true;
    }
    return false;
}

bool StartupIncludeAllowed(const std::string& path) {
    // The start-up benchmark times the root itself (launch and world change).
    for (const char* folder : {"game/startup", "app", "tests/game/startup", "tests/e2e", "tests/scenes", "tests/app",
                               "bench/startup.cpp"}) {
        if (StartsWithFolder(path, folder)) return true;
    }
    return false;
}

// Walks the dependencies depth first. Open marks the modules on the current path and Done the
// finished ones, so a dependency on an Open module closes a cycle.
void CheckCycles(const std::vector<ModuleDeclaration>& modules, std::vector<std::string>& problems) {
    std::map<std::string, const ModuleDeclaration*> byTarget;
    for (const auto& module : modules) byTarget[module.Target] = &module;

    enum class Mark { None, Open, Done };
    // Reading a target that has no mark yet inserts None, the enum's zero value.
    std::map<std::string, Mark> marks;
    std::vector<std::string> path;
    std::set<std::string> reported;
    std::function<void(const std::string&)> visit = [&](const std::string& target) {
        marks[target] = Mark::Open;
        path.push_back(target);
        for (const auto& dep : byTarget[target]->Deps) {
            // DEPS can name targets that are not declared modules. Skipping them also keeps the
            // lookup in byTarget from inserting a null pointer that would then be dereferenced.
            if (!byTarget.count(dep)) continue;
            if (marks[dep] == Mark::Open) {
                // The cycle starts where the repeated target stands in the path. With the path A,
                // B, C and C depending on B, the text is "B -> C -> B"; A only leads there and is
                // left out.
                auto from = std::find(path.begin(), path.end(), dep);
                std::string cycle;
                for (auto it = from; it != path.end(); ++it) cycle += *it + " -> ";
                cycle += dep;
                // The set keeps a dependency that is written twice in one DEPS list from reporting
                // the same cycle twice.
                if (reported.insert(cycle).second) {
                    problems.push_back(byTarget[target]->Folder + "/CMakeLists.txt: the declared dependencies go round: " +
                                       cycle);
                }
            } else if (marks[dep] == Mark::None) {
                visit(dep);
            }
        }
        path.pop_back();
        marks[target] = Mark::Done;
    };
    // Each unvisited module is tried as a start, since one walk reaches only what its start
    // depends on.
    for (const auto& module : modules) {
        if (marks[module.Target] == Mark::None) visit(module.Target);
    }
}

}  // namespace

std::vector<ModuleDeclaration> ModuleRules::ReadDeclarations(const fs::path& root) {
    // The argument list runs to the first ')' and may span several lines.
    static const std::regex declaration(R"(project_module\s*\(([^)]*)\))");
    std::vector<ModuleDeclaration> modules;
    for (const char* top : {"engine", "game"}) {
        if (!fs::is_directory(root / top)) continue;
        for (const auto& item : fs::recursive_directory_iterator(root / top)) {
            if (!item.is_regular_file() || item.path().filename() != "CMakeLists.txt") continue;
            bool ok = false;
            const std::string text = StripCMakeComments(ReadAll(item.path(), ok));
            std::smatch m;
            // A CMakeLists.txt without the call declares no module. When there are several calls,
            // the first one counts.
            if (!std::regex_search(text, m, declaration)) continue;
            std::istringstream words(m[1].str());
            ModuleDeclaration module;
            module.Folder = Relative(root, item.path().parent_path());
            words >> module.Target;
            std::string word;
            bool inDeps = false;
            while (words >> word) {
                // Words between the target and DEPS are passed over: "(a X DEPS b c)" gives target
                // a with b and c.
                if (word == "DEPS") inDeps = true;
                else if (inDeps) module.Deps.push_back(word);
            }
            modules.push_back(std::move(module));
        }
    }
    // Directory iteration has no defined order; sorting by folder keeps the order of the messages
    // stable.
    std::sort(modules.begin(), modules.end(),
              [](const auto& a, const auto& b) { return a.Folder < b.Folder; });
    return modules;
}

const std::vector<ModuleRules::SdlException>& ModuleRules::SdlExceptions() {
    static const std::vector<SdlException> exceptions = {
        {"engine/audio", "playback is SDL_mixer's; a second backend would wrap a single implementation"},
        {"engine/render/ImageCodec.cpp", "decodes and encodes PNG images with SDL_image, also for the software renderer"},
        {"engine/content/ContentBundleLoader.cpp", "reads bundles through SDL_RWops, which reaches inside the Android package"},
    };
    return exceptions;
}

std::vector<std::string> ModuleRules::Check(const fs::path& root) {
    std::vector<std::string> problems;
    const auto modules = ReadDeclarations(root);
    std::map<std::string, const ModuleDeclaration*> byTarget;
    for (const auto& module : modules) byTarget[module.Target] = &module;

    for (const auto& module : modules) {
        if (!StartsWithFolder(module.Folder, "engine")) continue;
        for (const auto& dep : module.Deps) {
            auto it = byTarget.find(dep);
            // A dependency that is not found is no module of this tree, so this rule has nothing
            // to say about it.
            if (it != byTarget.end() && StartsWithFolder(it->second->Folder, "game")) {
                problems.push_back(module.Folder + "/CMakeLists.txt: " + module.Target + " declares " + dep +
                                   ", but the engine never depends on the game");
            }
        }
    }
    CheckCycles(modules, problems);

    std::vector<fs::path> files;
    for (const char* top : SourceFolders) {
        if (!fs::is_directory(root / top)) continue;
        for (const auto& item : fs::recursive_directory_iterator(root / top)) {
            if (item.is_regular_file() && IsSourceFile(item.path())) files.push_back(item.path());
        }
    }
    std::sort(files.begin(), files.end());

    for (const auto& file : files) {
        const std::string path = Relative(root, file);
        bool ok = false;
        const std::string text = ReadAll(file, ok);
        // An unreadable file becomes a problem line, and the remaining files are still checked.
        if (!ok) {
            problems.push_back(path + ": cannot be read");
            continue;
        }
        const ModuleDeclaration* own = OwningModule(modules, path);
        for (const auto& include : IncludesOf(text)) {
            const std::string where = path + ":" + std::to_string(include.Line) + ": ";
            // This check and the next come before the test for an owning module, so they also
            // cover files outside any module, such as tests and tools.
            if (IsSdlHeader(include.Path) && !SdlAllowed(path)) {
                problems.push_back(where + "includes " + include.Path + "; SDL belongs in engine/sdl and app only");
            }
            if (StartsWithFolder(include.Path, "game/startup") && !StartupIncludeAllowed(path)) {
                problems.push_back(where + "includes " + include.Path +
                                   "; game/startup is the composition root and nothing but app includes it");
            }
            if (!own) continue;
            // The include is matched as it is written, so only paths spelled from the repository
            // root map to a module. System headers and plain file names give null and are skipped.
            const ModuleDeclaration* used = OwningModule(modules, include.Path);
            if (!used || used == own) continue;
            // Only direct declarations count. If a declares b and b declares c, a file of a that
            // includes a header of c still needs c in its own DEPS.
            if (std::find(own->Deps.begin(), own->Deps.end(), used->Target) == own->Deps.end()) {
                problems.push_back(where + "includes " + include.Path + ", but " + own->Folder +
                                   "/CMakeLists.txt does not declare " + used->Target + " in DEPS");
            }
        }
    }
    return problems;
}

}  // namespace tools
