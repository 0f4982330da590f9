#pragma once

namespace engine {

// Why an advertising request failed, as the ads interface reports it.
enum class AdError {
    None = 0,
    NotInitialized = 1,
    NoFill = 2,
    NotReady = 3,
    AlreadyShowing = 4,
    Unavailable = 5,
};

}  // namespace engine
