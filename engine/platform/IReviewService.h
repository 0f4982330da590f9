#pragma once
#include <functional>
#include <optional>
#include <string>

namespace engine {

// What a review flow request hands back for launching it.
struct ReviewInfo {
    std::string token;
};

// The platform's in-app review service. Error codes: 0 is success; the
// constants below are the ones this layer gives.
class IReviewService {
public:
    static constexpr int NoError = 0;
    static constexpr int ErrorNotAvailable = -1;  // no in-app review on this platform
    static constexpr int ErrorInvalidRequest = -2;

    using RequestCallback = std::function<void(std::optional<ReviewInfo> info, int errorCode)>;
    using LaunchCallback = std::function<void(int errorCode)>;

    virtual ~IReviewService() = default;
    virtual void RequestReviewFlow(RequestCallback onDone) = 0;
    virtual void LaunchReviewFlow(const ReviewInfo& info, LaunchCallback onDone) = 0;
};

}  // namespace engine
