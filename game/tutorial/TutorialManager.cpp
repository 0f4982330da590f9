#include "game/tutorial/TutorialManager.h"

namespace game {

namespace {
// A guard against an order table that never ends; the chain has 34 steps.
constexpr int MaxFinishedListLength = 999;
}  // namespace

TutorialManager::TutorialManager()
    : TutorialStepsOrder{
          {1, TutorialSteps::TalkingPerson1},
          {2, TutorialSteps::TalkingPerson2},
          {3, TutorialSteps::GameItemBuy1},
          {4, TutorialSteps::LootBoxTap1},
          {5, TutorialSteps::GameItemBuy2},
          {6, TutorialSteps::LootBoxTap2},
          {7, TutorialSteps::TalkingPerson3},
          {8, TutorialSteps::GameItemMerge1},
          {9, TutorialSteps::CloseNewGameItemMergedWindow1},
          {10, TutorialSteps::TalkingPerson4},
          {11, TutorialSteps::GameItemStartFly1},
          {12, TutorialSteps::FreeLootBoxDropAndTap1},
          {13, TutorialSteps::TalkingPerson5},
          {14, TutorialSteps::GameItemStopFly1},
          {15, TutorialSteps::GameItemMerge2},
          {16, TutorialSteps::CloseNewGameItemMergedWindow2},
          {17, TutorialSteps::GameItemStartFly2},
          {18, TutorialSteps::TalkingPerson6},
          {19, TutorialSteps::SpeedBoostOpen1},
          {20, TutorialSteps::SpeedBoostBuy1},
          {21, TutorialSteps::SpeedBoostClose1},
          {22, TutorialSteps::TalkingPersonUfoAppear1},
          {23, TutorialSteps::UfoWindowFreeButtonTap1},
          {24, TutorialSteps::RankingAppear1},
          {25, TutorialSteps::TalkingPersonRankingWindowOpen},
          {26, TutorialSteps::TalkingPerson7},
          {27, TutorialSteps::Tier2CurrencyBuyButton},
          {28, TutorialSteps::Tier2CurrencyBuyButton2},
          {29, TutorialSteps::Tier2CurrencyClose},
          {30, TutorialSteps::OpenShopWindow},
          {31, TutorialSteps::OpenShopWindowOthersTab},
          {32, TutorialSteps::ShopWindowBuyUpgrade},
          {33, TutorialSteps::ShopWindowClose},
          {34, TutorialSteps::TalkingPerson8},
      } {}

std::vector<TutorialStepSaveEntryDto> TutorialManager::GetCompletelyFinishedTutorialList() const {
    std::vector<TutorialStepSaveEntryDto> list;
    for (int order = 1; order <= MaxFinishedListLength; ++order) {
        auto it = TutorialStepsOrder.find(order);
        if (it == TutorialStepsOrder.end()) break;
        list.push_back(TutorialStepSaveEntryDto{order, it->second, true});
    }
    return list;
}

}  // namespace game
