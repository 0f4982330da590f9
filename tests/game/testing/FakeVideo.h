#pragma once
#include <deque>
#include <string>
#include <vector>

#include "game/ui/IRewardedVideo.h"

namespace game::testing {

// Rewarded videos without an SDK. A request waits until the test answers it
// (Answer), unless results were scripted beforehand: each request then takes
// the next one at once, as a video that ends before the caller returns.
class FakeVideo final : public IRewardedVideo {
public:
    void ShowRewardedVideo(const std::string& placement, ResultCallback onResult) override {
        Placements.push_back(placement);
        if (!Scripted.empty()) {
            const AdShowResult result = Scripted.front();
            Scripted.pop_front();
            if (onResult) onResult(result);
            return;
        }
        Pending = std::move(onResult);
    }
    bool IsVideoReady() const override { return Ready; }

    // Answers the waiting request, if any; a second answer finds none.
    void Answer(AdShowResult result) {
        auto callback = std::move(Pending);
        Pending = nullptr;
        if (callback) callback(result);
    }
    bool HasPendingRequest() const { return static_cast<bool>(Pending); }

    std::vector<std::string> Placements;
    std::deque<AdShowResult> Scripted;
    ResultCallback Pending;
    bool Ready = true;
};

}  // namespace game::testing
