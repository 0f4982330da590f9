#pragma once
#include <string>

namespace engine {

// How a send ended. `error` is a generic description (it never holds a
// setting); `label` is the caller's name for the send.
struct MailResult {
    enum class Status { Sent, Failed, Cancelled };

    Status status = Status::Failed;
    std::string error;
    std::string label;
};

}  // namespace engine
