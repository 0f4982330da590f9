/*
 * Puts the developer tools over the main screen when the build contains them and the services ask
 * for them. WireDebugTools builds the panel on a canvas of its own, copies the context's pointers
 * into the panel's collaborators, then attaches the on-screen log and the frame-rate display to
 * texts that Build has made. The context must therefore hold its player, screen, save and
 * tournament parts before the call.
 */
#include "game/startup/DebugToolsWiring.h"

#include "game/startup/MainSceneContext.h"

#if SKYMERGE_DEBUG_TOOLS
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/platform/ServiceSettings.h"
#include "game/common/SceneBasics.h"
#include "game/core/GlobalConstants.h"
#include "game/competitions/RankingTableManager.h"
#include "game/startup/DebugManager.h"
#include "game/startup/DebugUiLogger.h"
#include "game/startup/HUDFPS.h"
#endif

namespace game {

// The macro serves as an ordinary expression here, so it must be defined with a numeric value even
// when the tools are off.
bool DebugToolsBuilt() { return SKYMERGE_DEBUG_TOOLS != 0; }

#if SKYMERGE_DEBUG_TOOLS

namespace {

// The values of the service settings that must never reach the screen.
std::vector<std::string> SecretsOf(const ProjectScope::Services& services) {
    // Entries may be empty; DebugUiLogger::Construct drops those. Without paths or a readable
    // mail.json the list holds just the ad unit.
    std::vector<std::string> secrets{services.adUnitRewardedId};
    if (!services.paths) return secrets;
    if (const auto mail = engine::ServiceSettings::Load(*services.paths, "mail.json"); mail && mail->is_object())
        for (const char* key : {"password", "account", "recipient", "host"})
            if (const auto it = mail->find(key); it != mail->end() && it->is_string())
                secrets.push_back(it->get<std::string>());
    return secrets;
}

}  // namespace

void WireDebugTools(MainSceneContext& context) {
    if (!context.Services.showDebugTools) return;
    // Above the tutorial's shade and the warnings, so that the panel can be reached at any step;
    // below the loading screen.
    constexpr int SortingOrder = GlobalConstants::RenderingLayers::WarningCanvas + 10;
    engine::GameObject* canvas = SceneBasics::AddScreenCanvas(context.Scene, "DebugToolsCanvas", SortingOrder);
    DebugManager* debug = DebugManager::Build(*canvas, context.Look);
    DebugManager::Collaborators parts;
    parts.PlayerInfo = context.PlayerInfo;
    parts.MainScreen = context.MainScreen;
    parts.Saves = context.Saves;
    // Without a tournament the function stays empty, and Construct then hides the ranking button.
    if (RankingTableManager* tournament = context.Tournament)
        parts.SetRankingSettings = [tournament](const DebugManager::RankingInputs& in) {
            tournament->SetRankingSettings(in.GameItemUpperBonus, in.GameItemLowerBonus, in.GameItemLowestBot,
                                           in.DaysIntoTheTourney, in.OverpoweredBotsCount,
                                           in.OverpoweredBotsGameItemLevelUpperLimitBonus,
                                           in.OverpoweredBotsGameItemLevelLowerLimitBonus);
        };
    // The lambda outlives this call, so it keeps the application's address rather than the context
    // reference.
    ApplicationEvents* application = &context.Project.Application();
    parts.Quit = [application] { application->OnQuitRequested.Raise(); };
    debug->Construct(std::move(parts));
    // The log sits on the panel and the frame rate on the root, so only the former is switched off
    // with the panel.
    debug->Panel->AddComponent<DebugUiLogger>()->Construct(debug->LogText, SecretsOf(context.Services));
    debug->GetGameObject()->AddComponent<HUDFPS>()->Construct(debug->FpsText);
}

#else

void WireDebugTools(MainSceneContext&) {}

#endif

}  // namespace game
