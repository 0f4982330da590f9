/*
 * Turns the merged mail settings document into a checked MailSettings, or none when mail has to
 * stay off. Text and flags are read leniently, with a wrong type treated as absent, while numbers
 * are read strictly; IsUsable() then judges the result as a whole. Callers therefore get either a
 * complete setup or nothing, and the warnings name fields but no values.
 */
#include "engine/platform/MailSettings.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

#include "engine/core/JsonNumber.h"
#include "engine/core/Log.h"
#include "engine/platform/ServiceSettings.h"

namespace engine {

namespace {

// Host names and IPv4 addresses only: the host becomes part of a URL, so
// nothing that could change its meaning (':', '/', '@', spaces) gets through.
bool IsHostName(std::string_view host) {
    return !host.empty() && host.size() < 254 && host.front() != '-' && host.front() != '.' &&
           std::all_of(host.begin(), host.end(), [](char c) {
               // The cast matters: isalnum is undefined for a negative char, which a UTF-8 byte
               // can be.
               return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-';
           });
}

// A plausibility test, not a full address grammar. It wants text on both sides of the first '@',
// so "@b" and "a@" fail, and it refuses control characters, spaces and the characters that delimit
// or list addresses in a mail header.
bool IsAddress(std::string_view address) {
    const auto at = address.find('@');
    if (at == std::string_view::npos || at == 0 || at + 1 >= address.size()) return false;
    return std::none_of(address.begin(), address.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u < 0x21 || u == 0x7F || c == '<' || c == '>' || c == ',' || c == '"';
    });
}

std::string StringOr(const nlohmann::json& doc, const char* key) {
    const auto it = doc.find(key);
    return it != doc.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// A value of another type gives the fallback, so "useTls": "false" written as text leaves TLS on.
bool BoolOr(const nlohmann::json& doc, const char* key, bool fallback) {
    const auto it = doc.find(key);
    return it != doc.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

}  // namespace

bool MailSettings::IsUsable() const {
    return IsHostName(host) && port > 0 && port < 65536 && timeoutSeconds >= MinTimeoutSeconds &&
           timeoutSeconds <= MaxTimeoutSeconds && IsAddress(account) && IsAddress(recipient);
}

std::optional<MailSettings> MailSettings::Load(const Paths& paths) {
    bool damaged = false;
    const auto doc = ServiceSettings::Load(paths, FileName, &damaged);
    if (!doc) {
        // A damaged file has already been logged by ServiceSettings::Load, so only a missing one
        // is reported here.
        if (!damaged) Log::Warning("Mail settings not found; feedback mail is off.");
        return std::nullopt;
    }
    MailSettings settings;
    settings.host = StringOr(*doc, "host");
    settings.account = StringOr(*doc, "account");
    settings.password = StringOr(*doc, "password");
    settings.recipient = StringOr(*doc, "recipient");
    settings.useTls = BoolOr(*doc, "useTls", true);
    settings.allowPlainSmtp = BoolOr(*doc, "allowPlainSmtp", false);
    // Read strictly: 4294967321 must not wrap around to port 25.
    bool numbersFit = true;
    if (const auto it = doc->find("port"); it != doc->end()) {
        const auto port = JsonNumber::ToInt(*it);
        numbersFit = port.has_value();
        // A missing port keeps the struct's default of 25. One that is present but unreadable
        // becomes 0, which IsUsable() refuses as well.
        settings.port = port.value_or(0);
    }
    if (const auto it = doc->find("timeoutSeconds"); it != doc->end()) {
        const auto timeout = JsonNumber::ToInt(*it);
        numbersFit = numbersFit && timeout.has_value();
        settings.timeoutSeconds = timeout.value_or(0);
    }
    if (!numbersFit || !settings.IsUsable()) {
        Log::Warning("Mail settings are incomplete or malformed (host, port, account, recipient); feedback mail is off.");
        return std::nullopt;
    }
    // Only a warning: UsesTls() still answers true for this pair of flags, so the settings can be
    // used.
    if (!settings.useTls && !settings.allowPlainSmtp) {
        Log::Warning("Mail settings turn TLS off without allowPlainSmtp; mail still goes over TLS.");
    }
    return settings;
}

}  // namespace engine
