#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Paths;

// "settings/mail.json" in the data folder, else in the shipped folder:
//
//     { "host": "smtp.example.org", "port": 465, "account": "sender@example.org",
//       "password": "...", "recipient": "feedback@example.org" }
//
// Mail goes over TLS (port 465: TLS from the start; any other port: STARTTLS,
// required). Plain SMTP is used only when the file says "useTls": false and
// also "allowPlainSmtp": true (a local test server). None of these values is
// ever logged.
struct MailSettings {
    static constexpr std::string_view FileName = "mail.json";

    std::string host;
    int port = 25;
    bool useTls = true;
    bool allowPlainSmtp = false;
    std::string account;
    std::string password;
    std::string recipient;
    int timeoutSeconds = 30;
    static constexpr int MinTimeoutSeconds = 1;
    static constexpr int MaxTimeoutSeconds = 600;

    // Plain SMTP only when both settings ask for it.
    bool UsesTls() const { return useTls || !allowPlainSmtp; }
    // Host, port, timeout, account and recipient present and well-formed (no value in any message).
    bool IsUsable() const;

    // None (logged by file name) when there is no file or it lacks a usable
    // setup; a port outside 1 to 65535 or a timeout outside 1 to 600 seconds
    // is not usable.
    static std::optional<MailSettings> Load(const Paths& paths);
};

}  // namespace engine
