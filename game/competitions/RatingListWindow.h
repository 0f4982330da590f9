#pragma once
#include <string>

#include "engine/core/Subscription.h"
#include "game/ui/GameWindow.h"

namespace engine {
class GameObject;
class LayoutGroup;
class Random;
class ScrollRect;
class Text;
class Transform;
}  // namespace engine

namespace game {

class BotsNamesAndScoreFiles;
class RatingDialogs;
class RatingItem;
struct ScoreTable;
struct Theme;

// The event rating's list: the hundred entries by score with the player's row
// highlighted, the player's rank over the list, and a pinned copy of the
// player's row at the bottom that shows only while their row in the list is
// scrolled out of sight. It follows the table while open (every earning in the
// event world refreshes it).
class RatingListWindow : public GameWindow {
public:
    static constexpr const char* RowPrefix = "RatingItem";

    static RatingListWindow* Build(engine::GameObject& parent, const Theme& theme);

    void Construct(BotsNamesAndScoreFiles& bots, engine::Random* random);

    void OpenWindow() override;
    void RefreshScores(const std::vector<ScoreTable>& scores);
    // Row `index` of the list (0 the top), or null.
    RatingItem* Row(int index) const;
    int RowCount() const { return _rows; }
    // The player's rank label, as last shown.
    std::string RankLabel() const;
    bool IsPinnedRowShown() const;

    std::string WindowName() const override { return "RatingWindow"; }

    engine::Transform* scoresRoot = nullptr;
    engine::ScrollRect* scrollView = nullptr;
    engine::GameObject* scrollRect = nullptr;  // the visible area
    engine::LayoutGroup* layout = nullptr;
    RatingItem* userScoreItem = nullptr;
    RatingItem* userScoreInTableTransform = nullptr;
    engine::Text* rankText = nullptr;
    RatingDialogs* dialogs = nullptr;

protected:
    void Update() override;

private:
    void UpdatePinnedRow();

    BotsNamesAndScoreFiles* _bots = nullptr;
    engine::Subscription _scoresChanged;
    int _rows = 0;
};

}  // namespace game
