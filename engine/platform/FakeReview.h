#pragma once
#include "engine/platform/IReviewService.h"

namespace engine {

// Test double: answers at once with the configured codes and counts the calls.
class FakeReview final : public IReviewService {
public:
    void RequestReviewFlow(RequestCallback onDone) override {
        ++requests;
        if (!onDone) return;
        if (requestError == NoError) onDone(ReviewInfo{"fake-review"}, NoError);
        else onDone(std::nullopt, requestError);
    }
    void LaunchReviewFlow(const ReviewInfo&, LaunchCallback onDone) override {
        ++launches;
        if (onDone) onDone(launchError);
    }

    int requestError = NoError;
    int launchError = NoError;
    int requests = 0;
    int launches = 0;
};

}  // namespace engine
