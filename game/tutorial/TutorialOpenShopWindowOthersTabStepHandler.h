#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "game/tutorial/TutorialStepHandler.h"

namespace game {

class ITutorialShop;
class MainUiCanvasHandler;
class PlayerInfoController;

// Points at the shop's upgrades tab; switching it on completes the step. The
// tab can only be chosen from a best creature of level 10 on, so until then
// nothing shows at all (a panel over a tab that cannot be chosen would lock
// the game, and every restart would bring it back); the test runs again as
// each new-creature window closes. Once it holds, the shop is opened if
// hidden and every other popup closed. A tab already on completes at once.
class TutorialOpenShopWindowOthersTabStepHandler : public TutorialStepHandler {
public:
    static constexpr TutorialSteps FixedStep = TutorialSteps::OpenShopWindowOthersTab;
    static constexpr int GameItemLevelRequired = 10;

    // shop missing: the step warns and is skipped. playerInfo and mainScreen may be null.
    void Construct(TutorialManager& tutorialManager, ITutorialShop* shop, PlayerInfoController* playerInfo,
                   MainUiCanvasHandler* mainScreen);

    TutorialSteps TutorialStep() const override { return FixedStep; }
    void StartStep() override;
    bool CheckIfCanStartTutorialStep() const;

    engine::Toggle* TargetButton() const { return _targetButton.Get(); }

private:
    void DoStartStep();

    ITutorialShop* _shop = nullptr;
    PlayerInfoController* _playerInfo = nullptr;
    MainUiCanvasHandler* _mainScreen = nullptr;
    engine::Ref<engine::Toggle> _targetButton;
};

}  // namespace game
