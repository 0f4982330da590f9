#include "game/startup/DebugToolsWiring.h"

#include "game/startup/MainSceneContext.h"

#if SKYMERGE_DEBUG_TOOLS
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/platform/ServiceSettings.h"
#include "game/startup/DebugManager.h"
#include "game/startup/DebugUiLogger.h"
#include "game/startup/HUDFPS.h"
#endif

namespace game {

bool DebugToolsBuilt() { return SKYMERGE_DEBUG_TOOLS != 0; }

#if SKYMERGE_DEBUG_TOOLS

namespace {

// The values of the service settings that must never reach the screen.
std::vector<std::string> SecretsOf(const ProjectScope::Services& services) {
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
    if (!context.Screen.OverlayCanvas) return;
    DebugManager* debug = DebugManager::Build(*context.Screen.OverlayCanvas, context.Look);
    DebugManager::Collaborators parts;
    parts.PlayerInfo = context.PlayerInfo;
    parts.MainScreen = context.MainScreen;
    parts.Saves = context.Saves;
    ApplicationEvents* application = &context.Project.Application();
    parts.Quit = [application] { application->OnQuitRequested.Raise(); };
    debug->Construct(std::move(parts));
    debug->Panel->AddComponent<DebugUiLogger>()->Construct(debug->LogText, SecretsOf(context.Services));
    debug->GetGameObject()->AddComponent<HUDFPS>()->Construct(debug->FpsText);
}

#else

void WireDebugTools(MainSceneContext&) {}

#endif

}  // namespace game
