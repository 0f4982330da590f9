#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/PosixFileSystem.h"
#include "game/core/ConfigsManager.h"
#include "game/core/FolderTextSource.h"
#include "game/persistence/SaveManager.h"
#include "game/quests/QuestsManager.h"
#include "fuzz/FuzzFolder.h"

namespace {

class Dragons final : public game::ICurrentGameEnvironmentProvider {
public:
    game::GameEnvironment CurrentGameEnvironment() const override { return game::GameEnvironment::Dragons; }
};

// The tutorial lives above the save layer; its order only matters to the
// migration of very old files, which still runs with an empty list.
class NoTutorial final : public game::ICompletedTutorialListProvider {
public:
    std::vector<game::TutorialStepSaveEntryDto> GetCompletelyFinishedTutorialList() const override { return {}; }
};

const game::ConfigsManager& Configs() {
    static const auto configs = game::ConfigsManager::Create(game::FolderTextSource(PROJECT_SOURCE_ROOT "/content/dragons"));
    FUZZ_CHECK(configs != nullptr);
    return *configs;
}

}  // namespace

// "DragonsSaveFiles/SaveFile.bin" as the game finds it at start: load and
// migrate it, write it back as the game does after every contributor filled in
// its part, and load that again. Whatever the file held, the load must come up
// with a record, and the written file must load without being set aside.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto folder = FuzzFolder::Fresh();
    FuzzFolder::Write(folder / "DragonsSaveFiles/SaveFile.bin", data, size);
    const engine::FakeClock clock;
    const Dragons world;
    const NoTutorial tutorial;
    engine::PosixFileSystem fileSystem;
    game::SaveManager manager(Configs(), world, tutorial, &game::QuestsManager::AddQuestsToActive, clock, fileSystem,
                              folder);
    manager.LoadNow(nullptr);
    FUZZ_CHECK(manager.GetLatestSaveFile() != nullptr);
    if (!manager.SaveNow()) return 0;  // a newer file is kept, not overwritten

    const std::size_t files = FuzzFolder::FileCount(folder);
    game::SaveManager again(Configs(), world, tutorial, &game::QuestsManager::AddQuestsToActive, clock, fileSystem,
                            folder);
    again.LoadNow(nullptr);
    FUZZ_CHECK(again.GetLatestSaveFile() != nullptr);
    FUZZ_CHECK(FuzzFolder::FileCount(folder) == files);
    return 0;
}
