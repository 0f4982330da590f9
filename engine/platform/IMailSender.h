#pragma once
#include <functional>
#include <string>

#include "engine/platform/MailMessage.h"
#include "engine/platform/MailResult.h"

namespace engine {

// Sends mail without blocking the game. Completions are handed to their
// callbacks by DeliverCompleted(), which the game calls once per frame on the
// main thread.
class IMailSender {
public:
    using Callback = std::function<void(const MailResult&)>;

    virtual ~IMailSender() = default;
    virtual void SendAsync(MailMessage message, std::string label, Callback onCompleted) = 0;
    virtual void DeliverCompleted() = 0;
};

}  // namespace engine
