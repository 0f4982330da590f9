/*
 * Assembles the timed event on the main screen: its windows, the event button, the two buttons of
 * the event world and the RatingWindow that ties them together. The objects depend on each other
 * in a circle, so they are all built first and connected afterwards through Construct calls and
 * lambdas that capture raw pointers. The loader and the bots are handed to the context to own, and
 * the same bots object serves the player's parts, the rating list and the rating window. Which
 * world is loaded decides whether the event button gets an action.
 */
#include "game/startup/EventWiring.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/common/Theme.h"
#include "game/common/UiLayout.h"
#include "game/competitions/BotsNamesAndScoreFiles.h"
#include "game/competitions/EventInfoWindow.h"
#include "game/competitions/EventRatingResult.h"
#include "game/competitions/RatingListWindow.h"
#include "game/competitions/RatingTableButton.h"
#include "game/competitions/RatingWindow.h"
#include "game/startup/EventWorldLoader.h"
#include "game/startup/MainSceneContext.h"
#include "game/ui/MainScreenButton.h"
#include "game/ui/MainScreenButtons.h"
#include "game/ui/MainUiCanvasHandler.h"
#include "game/ui/NewMaxLevelGameItemReachedWindowHandler.h"

namespace game {

namespace {

// A round button of the event world's screen at the event button's place, `shift` rows further down.
engine::Button* EventWorldButton(engine::GameObject& safeArea, const engine::GameObject& eventButton,
                                 const std::string& name, const Theme& theme, const char* icon, const char* caption,
                                 float shift) {
    // The cast is there only because RectOf takes a non-const object; the slot is read and not
    // changed.
    const engine::RectTransform& slot = UiLayout::RectOf(const_cast<engine::GameObject&>(eventButton));
    const float size = MainScreenButtons::Size;
    // Anchor, pivot and position are copied from the event button, which gives the same place only
    // if safeArea is that button's own parent. A larger shift lowers y and so moves the button
    // down.
    engine::GameObject* root =
        UiLayout::Place(safeArea, name, slot.AnchorMin(), slot.Pivot(),
                        {slot.AnchoredPosition().x, slot.AnchoredPosition().y - shift}, {size, size});
    engine::Image* face = UiLayout::Picture(*root, theme, "button_round", theme.Colors.ButtonBlue);
    face->SetPreserveAspect(true);
    auto* button = root->AddComponent<engine::Button>();
    button->SetTargetGraphic(face);
    button->SetPunchScale(theme.Space.ButtonPunch, 0.25f);
    engine::GameObject* picture =
        UiLayout::Place(*root, "Icon", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 10.0f}, {92.0f, 92.0f});
    UiLayout::Icon(*picture, theme, icon, theme.Colors.Money);
    // The caption gets the strip below the first 100 units of the button; best fit and no wrapping
    // keep a longer translation on one line, shrinking it to 16 at the least.
    engine::GameObject* band = UiLayout::Box(*root, "CaptionArea", 0.0f, 100.0f, size, size - 100.0f);
    engine::Text* text = UiLayout::Label(*band, "Caption", theme, "", theme.Sizes.Caption * 0.82f, theme.Colors.Text,
                                         engine::Text::Anchor::MiddleCenter, true);
    text->SetBestFit(true, 16.0f, theme.Sizes.Caption * 0.82f);
    text->SetWrap(false);
    UiLayout::Localize(*text, theme, caption);
    // Built inactive; WireEvent passes the object to RatingWindow through its views.
    root->SetActive(false);
    return button;
}

}  // namespace

void WireEvent(MainSceneContext& context) {
    const ProjectScope::Services& services = context.Services;
    // Without the buttons, the popup canvas or the settings nothing of the event is wired, and
    // PlayerParts.EventBots is left as it was.
    if (!context.Screen.Buttons || !context.Screen.Popups || !services.settings) return;

    auto* loader = context.Own(
        std::make_shared<EventWorldLoader>(context.Map, context.Saves, context.Loader, context.World));
    BotsNamesAndScoreFiles::Collaborators botParts;
    botParts.Settings = services.settings;
    botParts.Random = services.random;
    botParts.Paths = services.paths;
    botParts.FileSystem = services.fileSystem;
    botParts.PersistentDataPath = services.paths->PersistentDataPath();
    auto* bots = context.Own(std::make_shared<BotsNamesAndScoreFiles>(std::move(botParts)));
    context.PlayerParts.EventBots = bots;

    auto* info = EventInfoWindow::Build(*context.Screen.Popups, context.Look);
    info->ConstructWindow(context.AudioPlayer, context.MainScreen);
    auto* result = EventRatingResult::Build(*context.Screen.Popups, context.Look);
    result->ConstructWindow(context.AudioPlayer, context.MainScreen);
    auto* list = RatingListWindow::Build(*context.Screen.Popups, context.Look);
    list->ConstructWindow(context.AudioPlayer, context.MainScreen);
    // The list can be completed at once, as it needs only the bots and the random source; the info
    // window and the event button have to wait for the rating window.
    list->Construct(*bots, services.random);

    MainScreenButtons& buttons = *context.Screen.Buttons;
    engine::GameObject* eventButton = buttons.Object(MainScreenButton::Event);
    auto* button = RatingTableButton::Build(*eventButton, buttons.EventButton(), context.Look);
    // Taking the parent from the event button itself keeps the copied coordinates valid for both
    // new buttons.
    engine::GameObject& safeArea = *eventButton->GetTransform().Parent()->GetGameObject();
    // A shift of 0 puts the ratings button exactly over the event button, and RowPitch puts the
    // exit button one row lower.
    engine::Button* ratings =
        EventWorldButton(safeArea, *eventButton, "RatingsTableButton", context.Look, "event_rating_list",
                         "MainScreen_EventRating", 0.0f);
    engine::Button* exit = EventWorldButton(safeArea, *eventButton, "ExitEventButton", context.Look, "event_exit",
                                            "MainScreen_EventExit", MainScreenButtons::RowPitch);

    // The rating component gets a scene object of its own instead of a place among the popups, and
    // reaches its windows and buttons through the views.
    auto* rating = context.Scene.CreateGameObject("RatingWindow")->AddComponent<RatingWindow>();
    RatingWindow::Collaborators parts;
    parts.Settings = services.settings;
    parts.Clock = services.clock;
    parts.Random = services.random;
    parts.PlayerInfo = context.PlayerInfo;
    parts.Saves = context.Saves;
    parts.Loader = loader;
    parts.Bots = bots;
    parts.Terms = context.Look.Terms;
    RatingWindow::Views views;
    views.ratingTableButton = button;
    views.eventInfoWindow = info;
    views.resultWindow = result;
    views.ratingList = list;
    views.exitEventButton = exit->GetGameObject();
    views.ratingsTableButton = ratings->GetGameObject();
    rating->Construct(parts, views);
    // The info window asks the rating window through these functions each time it calls them, so
    // it sees the current state and not a copy from start-up.
    info->Construct(
        loader, services.settings, [rating] { return rating->CanStartEvent(); },
        [rating] { return rating->IsStarted(); });
    // The first action opens the reward window and the second the event's info; which one a tap
    // runs is decided inside the button.
    button->Construct([rating] { rating->ShowRewardWindow(); }, [info] { info->OpenWindow(); });
    // The rating component keeps the subscriptions whose lambdas point at it, so they are not held
    // longer than it exists.
    rating->Keep(ratings->OnClick.Subscribe([rating] { rating->ShowRatingsTable(); }));
    rating->Keep(exit->OnClick.Subscribe([rating] { rating->ExitFromEvent(); }));

    // The event button belongs to the other worlds; the event world has its list and its way out instead.
    if (context.World != GameEnvironment::DragonsEvent) {
        buttons.Attach(MainScreenButton::Event, [button] { button->OnButtonClicked(); });
    }
    if (context.MainScreen) context.MainScreen->SetStartEventTimer([rating] { rating->StartTimer(); });
    if (NewMaxLevelGameItemReachedWindowHandler* window = context.Screen.NewMaxLevel) {
        // The reached level is ignored; any raise of the event reports to the bots. The window
        // keeps this subscription, while the captured bots belong to the context.
        window->Keep(window->OnEventLevelReached.Subscribe([bots](int) { bots->QuibbetUnlocked(); }));
    }
}

}  // namespace game
