#pragma once
#include <string>

namespace engine {

// One mail from the configured account to the configured recipient. Texts are
// UTF-8; header texts are encoded and line breaks in them cannot add headers.
struct MailMessage {
    std::string senderDisplayName;
    std::string subject;
    std::string body;
};

}  // namespace engine
