// depcheck: checks the module layering of the source tree and lists every
// broken rule. Exit code 1 when anything is broken, so that the test run fails.
#include <cstdio>
#include <filesystem>
#include <string>

#include "tools/depcheck/ModuleRules.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: depcheck <repository root>\n");
        return 2;
    }
    const std::filesystem::path root(argv[1]);
    if (!std::filesystem::is_directory(root / "engine")) {
        std::fprintf(stderr, "depcheck: %s has no engine folder; is it the repository root?\n", argv[1]);
        return 2;
    }
    const auto problems = tools::ModuleRules::Check(root);
    for (const auto& problem : problems) std::printf("%s\n", problem.c_str());
    if (!problems.empty()) {
        std::printf("depcheck: %zu broken module rule(s); see docs/ARCHITECTURE.md\n", problems.size());
        return 1;
    }
    std::printf("depcheck: %zu modules, every rule holds\n", tools::ModuleRules::ReadDeclarations(root).size());
    return 0;
}
