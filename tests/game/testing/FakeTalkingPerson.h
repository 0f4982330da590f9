#pragma once
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "game/ui/ITalkingPerson.h"

namespace game::testing {

// The talking person as a record of the lines opened; Close plays the player
// closing the bubble.
class FakeTalkingPerson final : public ITalkingPerson {
public:
    void OpenDialog(const std::string& term) override {
        Terms.push_back(term);
        Open = true;
    }
    void OpenDialogOverTarget(const std::string& term, const std::string& hintTerm) override {
        OpenDialog(term);
        HintTerms.push_back(hintTerm);
    }
    void CloseDialog() override {
        if (Open) Close();
    }
    bool IsOpen() const override { return Open; }
    engine::Event<>& OnClosed() override { return Closed; }

    void Close() {
        Open = false;
        Closed.Raise();
    }

    std::vector<std::string> Terms;
    std::vector<std::string> HintTerms;
    bool Open = false;
    engine::Event<> Closed;
};

}  // namespace game::testing
