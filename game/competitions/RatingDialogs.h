#pragma once
#include <string>

#include "engine/core/Component.h"

namespace engine {
class LocalizedText;
class Random;
}  // namespace engine

namespace game {

// The event's speech bubble: a random line of its kind, popping in each time it is shown.
class RatingDialogs : public engine::Component {
public:
    enum class DialogType { welcome = 0, win = 1, comfort = 2 };

    static constexpr const char* introPrefix = "rating_intro";
    static constexpr const char* successPrefix = "rating_success";
    static constexpr const char* comfortPrefix = "rating_girlText";
    static constexpr int introCount = 3;
    static constexpr int successCount = 4;
    static constexpr int comfortCount = 4;

    static std::string GetTerm(DialogType type, engine::Random& random);

    void Construct(engine::Random* random) { _random = random; }
    void Show();

    engine::LocalizedText* text = nullptr;
    DialogType dialogType = DialogType::welcome;

protected:
    // The appearing animation: back to full size from wherever Show left it.
    void Update() override;

private:
    engine::Random* _random = nullptr;
};

}  // namespace game
