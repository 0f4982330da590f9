#pragma once
#include <atomic>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/platform/IMailSender.h"
#include "engine/platform/MailSettings.h"

namespace engine {

class Clock;

// Mail over SMTP with TLS through libcurl, from the settings' account to the
// settings' recipient. Each asynchronous send runs on its own worker thread;
// its result waits for DeliverCompleted() on the main thread. Nothing of the
// settings (host, addresses, password) reaches the log or a result.
class SmtpMailClient final : public IMailSender {
public:
    SmtpMailClient(MailSettings settings, const Clock& clock);
    // Cancels the sends still running and waits for their threads.
    ~SmtpMailClient() override;
    SmtpMailClient(const SmtpMailClient&) = delete;
    SmtpMailClient& operator=(const SmtpMailClient&) = delete;

    void SendAsync(MailMessage message, std::string label, Callback onCompleted) override;
    void DeliverCompleted() override;
    // Sends that are still running end as Cancelled.
    void CancelAll();

    // Blocking send (what each worker runs).
    MailResult Send(const MailMessage& message, const std::string& label);
    // The message as it goes over the wire: headers, blank line, base64 body; CRLF lines.
    std::string BuildMessage(const MailMessage& message) const;
    std::string Url() const;

private:
    struct Job {
        std::thread thread;
        std::atomic<bool> done{false};
    };

    MailResult Perform(const std::string& data, const std::string& label, int generation);

    MailSettings _settings;
    const Clock& _clock;
    std::atomic<int> _cancelGeneration{0};
    std::mutex _mutex;
    std::list<std::unique_ptr<Job>> _jobs;  // main thread only
    std::vector<std::pair<MailResult, Callback>> _completed;  // guarded by _mutex
};

}  // namespace engine
