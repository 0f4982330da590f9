#pragma once
#include <functional>
#include <optional>

#include "engine/platform/IReviewService.h"

namespace game::testing {

// The platform's in-app review without a platform: each step answers at once
// with the scripted code, or, with Hold, waits until the test calls Answer.
class FakeReviewService final : public engine::IReviewService {
public:
    void RequestReviewFlow(RequestCallback onDone) override {
        ++Requests;
        auto answer = [this, onDone = std::move(onDone)] {
            if (!onDone) return;
            if (RequestError == NoError) {
                onDone(engine::ReviewInfo{"token"}, NoError);
            } else {
                onDone(std::nullopt, RequestError);
            }
        };
        if (Hold) {
            Pending = std::move(answer);
        } else {
            answer();
        }
    }
    void LaunchReviewFlow(const engine::ReviewInfo& info, LaunchCallback onDone) override {
        ++Launches;
        LaunchedToken = info.token;
        if (onDone) onDone(LaunchError);
    }

    // Answers a held request; a second answer finds none.
    void Answer() {
        auto pending = std::move(Pending);
        Pending = nullptr;
        if (pending) pending();
    }

    int RequestError = NoError;
    int LaunchError = NoError;
    bool Hold = false;
    int Requests = 0;
    int Launches = 0;
    std::optional<std::string> LaunchedToken;
    std::function<void()> Pending;
};

}  // namespace game::testing
