#pragma once
#include <string>
#include <vector>

#include "engine/platform/IMailSender.h"

namespace game::testing {

// A mail client that keeps what it was asked to send and reports each as sent
// at the next DeliverCompleted.
class RecordingMailSender final : public engine::IMailSender {
public:
    void SendAsync(engine::MailMessage message, std::string label, Callback onCompleted) override {
        Sent.push_back(message);
        Labels.push_back(label);
        engine::MailResult result;
        result.status = Status;
        result.label = std::move(label);
        result.error = Status == engine::MailResult::Status::Failed ? "connection refused" : "";
        _waiting.push_back({std::move(result), std::move(onCompleted)});
    }
    void DeliverCompleted() override {
        auto waiting = std::move(_waiting);
        _waiting.clear();
        for (auto& [result, callback] : waiting)
            if (callback) callback(result);
    }

    std::vector<engine::MailMessage> Sent;
    std::vector<std::string> Labels;
    engine::MailResult::Status Status = engine::MailResult::Status::Sent;

private:
    std::vector<std::pair<engine::MailResult, Callback>> _waiting;
};

}  // namespace game::testing
