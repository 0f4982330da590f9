#pragma once
#include "engine/platform/IReviewService.h"

namespace engine {

// The desktop has no in-app review: every request answers ErrorNotAvailable.
class DesktopReview final : public IReviewService {
public:
    void RequestReviewFlow(RequestCallback onDone) override {
        if (onDone) onDone(std::nullopt, ErrorNotAvailable);
    }
    void LaunchReviewFlow(const ReviewInfo&, LaunchCallback onDone) override {
        if (onDone) onDone(ErrorNotAvailable);
    }
};

}  // namespace engine
