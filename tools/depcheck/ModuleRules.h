#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace tools {

// One module as its folder declares it: `project_module(<target> DEPS ...)`.
struct ModuleDeclaration {
    std::string Target;
    std::string Folder;  // relative to the repository root, with '/' separators
    std::vector<std::string> Deps;
};

// The layering rules of the repository, checked over the source tree as it is
// on disk. Modules are read from each folder's CMakeLists.txt, never listed
// here, so a new module is covered the moment it is declared.
//
// - A file of a module includes headers (engine/X/..., game/X/...) only of its
//   own module and of the modules its folder declares in DEPS.
// - Declared dependencies point downwards: no cycles, and the engine never
//   depends on the game.
// - SDL headers appear only in engine/sdl and app (and their tests), and in the
//   few engine files listed in SdlExceptions, each with its reason.
// - game/startup, the composition root, is included only by itself, app and
//   the tests that run the root.
//
// Nothing throws: an unreadable file is reported as a violation of its own.
class ModuleRules {
public:
    struct SdlException {
        std::string Path;  // a folder or a file, relative to the root
        std::string Reason;
    };

    // Reads every CMakeLists.txt under engine/ and game/.
    static std::vector<ModuleDeclaration> ReadDeclarations(const std::filesystem::path& root);

    // The engine files that still talk to SDL directly; docs/ARCHITECTURE.md names them too.
    static const std::vector<SdlException>& SdlExceptions();

    // Every broken rule, one readable line each ("path:line: ..."); empty when all hold.
    static std::vector<std::string> Check(const std::filesystem::path& root);
};

}  // namespace tools
