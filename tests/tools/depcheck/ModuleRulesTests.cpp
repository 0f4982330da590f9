/*
 * Tests ModuleRules against small source trees written to temporary folders. The fixture writes a
 * tree that breaks no rule, and tests either check it as it stands or add files to it. The table
 * of broken rules builds a new clean tree for each case and lays the case's files over it, so the
 * one expected message can come only from those files. Messages are compared whole, including the
 * path and, for includes, the line number.
 */
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/testing/TempFolder.h"
#include "tools/depcheck/ModuleRules.h"

namespace tools {
namespace {

using engine::testing::TempFolder;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A small tree that keeps every rule: core at the bottom, a game module on it,
// SDL in engine/sdl, the composition root included only by app.
class ModuleRulesTest : public ::testing::Test {
protected:
    // GoogleTest makes a new fixture for each test, so files written by one test are not seen by
    // the next.
    void SetUp() override { WriteCleanTree(folder); }

    // Static and given its target, so that the table test can fill trees of its own besides the
    // fixture's folder. The local Write stands in for the member of the same name, which needs an
    // object.
    static void WriteCleanTree(const TempFolder& tree) {
        auto Write = [&](const std::string& path, const std::string& text) { TempFolder::Write(tree.Path() / path, text); };
        Write("engine/core/CMakeLists.txt", "project_module(engine_core DEPS fmt::fmt)\n");
        Write("engine/core/Log.h", "#pragma once\n#include <string>\n");
        // Targets from outside the tree, such as SDL2::SDL2 here and fmt::fmt above, must be
        // accepted in DEPS without a folder that declares them.
        Write("engine/sdl/CMakeLists.txt", "project_module(engine_sdl DEPS engine_core SDL2::SDL2)\n");
        Write("engine/sdl/Window.cpp", "#include <SDL.h>\n#include \"engine/core/Log.h\"\n");
        Write("game/core/CMakeLists.txt", "project_module(game_core DEPS engine_core)\n");
        // Other.h is never written, nor are Wallet.h and Root.h, which later files include. The
        // tree still has to pass, so an include is judged by its path and not by whether the file
        // exists. This line also shows that a module may include its own headers without declaring
        // itself.
        Write("game/core/BigInt.h", "#include \"engine/core/Log.h\"\n#include \"game/core/Other.h\"\n");
        // A declaration over several lines, with a comment in it.
        Write("game/economy/CMakeLists.txt",
              "# the economy\nproject_module(game_economy\n  DEPS game_core  # numbers\n  engine_core)\n");
        // Includes from both declared modules. engine_core stands after the comment in the
        // declaration above, so a reader that stopped at the comment would report Log.h here.
        Write("game/economy/Wallet.cpp", "#include \"game/core/BigInt.h\"\n#include \"engine/core/Log.h\"\n");
        Write("game/startup/CMakeLists.txt", "project_module(game_startup DEPS game_economy game_core engine_core)\n");
        Write("game/startup/Root.cpp", "#include \"game/startup/Root.h\"\n#include \"game/economy/Wallet.h\"\n");
        // app has no declaration in this tree, yet may include both SDL and the composition root.
        Write("app/main.cpp", "#include <SDL.h>\n#include \"game/startup/Root.h\"\n");
        // A test in the composition root's own test folder may include it; the table below shows
        // the same include refused under tests/game/economy.
        Write("tests/game/startup/RootTests.cpp", "#include \"game/startup/Root.h\"\n");
    }

    void Write(const std::string& path, const std::string& text) { TempFolder::Write(folder.Path() / path, text); }
    std::vector<std::string> Check() { return ModuleRules::Check(folder.Path()); }

    TempFolder folder;
};

TEST_F(ModuleRulesTest, ATreeThatKeepsTheRulesPasses) { EXPECT_THAT(Check(), IsEmpty()); }

TEST_F(ModuleRulesTest, ModulesAreReadFromEachFoldersDeclaration) {
    const auto modules = ModuleRules::ReadDeclarations(folder.Path());
    std::vector<std::pair<std::string, std::string>> found;
    // Folder and target are paired so that one matcher checks both, along with the order of the
    // modules. app and tests declare nothing here and must not appear.
    for (const auto& m : modules) found.emplace_back(m.Folder, m.Target);
    EXPECT_THAT(found, ElementsAre(std::pair<std::string, std::string>{"engine/core", "engine_core"},
                                   std::pair<std::string, std::string>{"engine/sdl", "engine_sdl"},
                                   std::pair<std::string, std::string>{"game/core", "game_core"},
                                   std::pair<std::string, std::string>{"game/economy", "game_economy"},
                                   std::pair<std::string, std::string>{"game/startup", "game_startup"}));
    // Index 3 is game/economy in the order above. Its DEPS must keep their written order and hold
    // no words from the comment.
    EXPECT_THAT(modules[3].Deps, ElementsAre("game_core", "engine_core"));
}

TEST_F(ModuleRulesTest, EachBrokenRuleIsNamedWithItsPlace) {
    struct Case {
        const char* name;
        // Relative path and text of each file laid over the clean tree. A path that is already
        // there, such as engine/sdl/CMakeLists.txt, replaces the clean version.
        std::vector<std::pair<std::string, std::string>> files;
        std::string problem;
    };
    const std::vector<Case> cases = {
        {"an include of a module not declared",
         {{"game/core/Price.h", "#pragma once\n\n#include \"game/economy/Wallet.h\"\n"}},
         "game/core/Price.h:3: includes game/economy/Wallet.h, but game/core/CMakeLists.txt does not declare "
         "game_economy in DEPS"},
        {"a module added later is checked by its own declaration",
         {{"game/board/CMakeLists.txt", "project_module(game_board DEPS game_core)\n"},
          {"game/board/Cell.cpp", "#include \"game/economy/Wallet.h\"\n"}},
         "game/board/Cell.cpp:1: includes game/economy/Wallet.h, but game/board/CMakeLists.txt does not declare "
         "game_economy in DEPS"},
        {"SDL in the game",
         {{"game/economy/Sound.cpp", "#include <SDL_mixer.h>\n"}},
         "game/economy/Sound.cpp:1: includes SDL_mixer.h; SDL belongs in engine/sdl and app only"},
        {"SDL in an engine module without an exception",
         {{"engine/core/Timer.cpp", "#include <SDL2/SDL_timer.h>\n"}},
         "engine/core/Timer.cpp:1: includes SDL2/SDL_timer.h; SDL belongs in engine/sdl and app only"},
        {"SDL in a tool",
         {{"tools/x/main.cpp", "#include \"SDL.h\"\n"}},
         "tools/x/main.cpp:1: includes SDL.h; SDL belongs in engine/sdl and app only"},
        {"the composition root included by a game module that even declares it",
         {{"game/ui/CMakeLists.txt", "project_module(game_ui DEPS game_startup)\n"},
          {"game/ui/Hook.cpp", "#include \"game/startup/Root.h\"\n"}},
         "game/ui/Hook.cpp:1: includes game/startup/Root.h; game/startup is the composition root and nothing "
         "but app includes it"},
        {"the composition root included by a test of another module",
         {{"tests/game/economy/WalletTests.cpp", "#include \"game/startup/Root.h\"\n"}},
         "tests/game/economy/WalletTests.cpp:1: includes game/startup/Root.h; game/startup is the composition root "
         "and nothing but app includes it"},
        {"the engine declaring a game module",
         {{"engine/sdl/CMakeLists.txt", "project_module(engine_sdl DEPS engine_core game_core)\n"}},
         "engine/sdl/CMakeLists.txt: engine_sdl declares game_core, but the engine never depends on the game"},
        {"declared dependencies that go round",
         {{"game/core/CMakeLists.txt", "project_module(game_core DEPS engine_core game_economy)\n"}},
         "game/economy/CMakeLists.txt: the declared dependencies go round: game_core -> game_economy -> game_core"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A tree per case, or the files of earlier cases would add their own problems to this one.
        TempFolder tree;
        WriteCleanTree(tree);
        for (const auto& [path, text] : c.files) TempFolder::Write(tree.Path() / path, text);
        EXPECT_THAT(ModuleRules::Check(tree.Path()), ElementsAre(c.problem));
    }
}

TEST_F(ModuleRulesTest, TheListedEngineExceptionsMayUseSdl) {
    // Runs over the list held by ModuleRules, so an exception added there is tested without a
    // change here.
    for (const auto& exception : ModuleRules::SdlExceptions()) {
        SCOPED_TRACE(exception.Path);
        EXPECT_FALSE(exception.Reason.empty());
        // A dot in the path marks a single file; a path without one is taken as a folder and gets
        // a Backend.cpp inside it. A folder with a dot in its name would be mistaken for a file.
        const bool isFile = exception.Path.find('.') != std::string::npos;
        Write(isFile ? exception.Path : exception.Path + "/Backend.cpp", "#include <SDL.h>\n");
    }
    EXPECT_THAT(Check(), IsEmpty());
    // Beside an excepted file, SDL is still refused.
    Write("engine/render/Sprite.cpp", "#include <SDL.h>\n");
    // The excepted files are still on disk, so a single message shows that they pass while
    // Sprite.cpp does not.
    EXPECT_THAT(Check(), ElementsAre("engine/render/Sprite.cpp:1: includes SDL.h; SDL belongs in engine/sdl and app only"));
}

}  // namespace
}  // namespace tools
