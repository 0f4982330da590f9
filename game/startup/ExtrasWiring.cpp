/*
 * Builds the rating, store-page and cross-promotion windows on the popup layer and gives each its
 * services. Store addresses are read from the settings once, before any window is made, and passed
 * to the two windows that open links. The feedback mailer comes before the star rating window,
 * which takes it as a collaborator. Two of the windows are then tied to side menu entries, and the
 * debug tools are wired last.
 */
#include "game/startup/ExtrasWiring.h"

#include <array>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/content/Settings.h"
#include "engine/core/Random.h"
#include "engine/platform/ServiceSettings.h"
#include "game/common/CoroutinesHelper.h"
#include "game/persistence/SaveManager.h"
#include "game/startup/DebugToolsWiring.h"
#include "game/startup/MainSceneContext.h"
#include "game/ui/CrossPromoWindowHandler.h"
#include "game/ui/EmailUtility.h"
#include "game/ui/MainUiCanvasHandler.h"
#include "game/ui/RateUsWindowHandler.h"
#include "game/ui/RateUsWindowHandlerNew.h"
#include "game/ui/SideMenuWindowHandler.h"

namespace game {

namespace {

// Store addresses from settings/links.json; every missing one stays empty (its button hidden).
struct StoreLinks {
    std::string StorePage;
    std::string ApplicationId;
    std::array<std::string, CrossPromoWindowHandler::SiblingGameCount> SiblingGames;
};

// A missing key and a value that is not a string both give an empty string, so a malformed entry
// is treated like an absent one.
std::string TextOf(const nlohmann::json& doc, const char* key) {
    const auto it = doc.find(key);
    return it != doc.end() && it->is_string() ? it->get<std::string>() : std::string();
}

StoreLinks ReadStoreLinks(const engine::Paths* paths) {
    StoreLinks links;
    const auto doc = paths ? engine::ServiceSettings::Load(*paths, "links.json") : std::nullopt;
    if (!doc || !doc->is_object()) return links;
    links.StorePage = TextOf(*doc, "storePageUrl");
    links.ApplicationId = TextOf(*doc, "applicationId");
    // Each address is looked up by the analytics key at the same index, so the array follows the
    // order of AnalyticsKeys, whatever the order in the file.
    if (const auto games = doc->find("siblingGames"); games != doc->end() && games->is_object())
        for (std::size_t i = 0; i < links.SiblingGames.size(); ++i)
            links.SiblingGames[i] = TextOf(*games, CrossPromoWindowHandler::AnalyticsKeys[i]);
    return links;
}

// The name the feedback mails are signed with: made once per installation and kept in the
// engine's settings, so that the mails of one player can be told apart (nothing personal in it).
std::string DeviceId(engine::Settings* settings, engine::Random* random) {
    static constexpr std::string_view Key = "feedbackDeviceId";
    if (!settings) return {};
    std::string id = settings->GetString(Key);
    // Only the length is checked: a stored id of 16 characters is reused, while an absent one or
    // one of another length is replaced and stored again.
    if (id.size() == 16) return id;
    static constexpr char Hex[] = "0123456789abcdef";
    id.clear();
    for (int i = 0; i < 16; ++i) id += Hex[random ? random->Range(0, 16) : 0];
    settings->SetString(Key, id);
    return id;
}

}  // namespace

void WireExtras(MainSceneContext& context) {
    const ProjectScope::Services& services = context.Services;
    PlayerInfoController* player = context.PlayerInfo;
    // Without a player, popup layer or side menu nothing here is wired, the debug tools at the end
    // included.
    if (!player || !context.Screen.Popups || !context.Screen.SideMenu) return;
    const StoreLinks links = ReadStoreLinks(services.paths);

    EmailUtility* mail = context.Own(std::make_shared<EmailUtility>(services.mail, context.Coroutines,
                                                                    DeviceId(services.settings, services.random)));
    mail->Init();

    auto* stars = RateUsWindowHandlerNew::Build(*context.Screen.Popups, context.Look);
    stars->ConstructWindow(context.AudioPlayer, context.MainScreen);
    stars->Construct(*player, services.review, mail, context.Coroutines);
    context.Screen.SideMenu->SetEntryWindow(SideMenuWindowHandler::Entry::Rating, stars);
    // The crystals are on disk as soon as they are credited, not at the next autosave.
    CoroutinesHelper* coroutines = context.Coroutines;
    SaveManager* saves = context.Saves;
    // The handler copies the two pointers instead of referring to the context. The save is handed
    // to the coroutine helper with a zero delay rather than called from within the reward event.
    stars->Keep(stars->OnRewardGiven.Subscribe([coroutines, saves] {
        if (coroutines && saves) coroutines->DoActionWithDelay([saves] { saves->SaveNow(); }, 0.0f);
    }));

    auto* storePage = RateUsWindowHandler::Build(*context.Screen.Popups, context.Look);
    storePage->ConstructWindow(context.AudioPlayer, context.MainScreen);
    // This window gets no side menu entry, unlike the other two.
    storePage->Construct(*player, services.urlOpener, links.StorePage, links.ApplicationId);

    auto* crossPromo = CrossPromoWindowHandler::Build(*context.Screen.Popups, context.Look);
    crossPromo->ConstructWindow(context.AudioPlayer, context.MainScreen);
    crossPromo->Construct(*player, context.Analytics, services.urlOpener, links.SiblingGames);
    context.Screen.SideMenu->SetEntryWindow(SideMenuWindowHandler::Entry::CrossPromo, crossPromo);

    WireDebugTools(context);
}

}  // namespace game
