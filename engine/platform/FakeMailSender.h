/*
 * Queues each message's callback instead of calling it, so a test decides when the answers arrive
 * and with which result. The record of sent messages survives delivery.
 */
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/IMailSender.h"

namespace engine {

// Test double: keeps the messages; DeliverCompleted answers each with `result`.
class FakeMailSender final : public IMailSender {
public:
    struct Sent {
        MailMessage message;
        std::string label;
    };

    void SendAsync(MailMessage message, std::string label, Callback onCompleted) override {
        sent.push_back({std::move(message), label});
        _pending.emplace_back(std::move(label), std::move(onCompleted));
    }
    void DeliverCompleted() override {
        // The queue is emptied before any callback runs, so a callback that sends again adds to
        // the next delivery and does not disturb this loop.
        auto pending = std::move(_pending);
        _pending.clear();
        for (auto& [label, callback] : pending) {
            MailResult r = result;
            r.label = label;
            if (callback) callback(r);
        }
    }

    std::vector<Sent> sent;
    MailResult result{MailResult::Status::Sent, {}, {}};

private:
    std::vector<std::pair<std::string, Callback>> _pending;
};

}  // namespace engine
