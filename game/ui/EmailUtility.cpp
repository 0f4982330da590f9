/*
 * Turns feedback and ratings into mail messages and passes them to the platform's mail sender.
 * sendMessage builds the whole message at once, then sends it through the runner, or directly when
 * there is none. Pump, started by Init, lets the sender deliver finished results once a frame.
 * Work left on the runner shares the _alive flag with this object, and the destructor clears it so
 * that such work stops without touching the object.
 */
#include "game/ui/EmailUtility.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/RoutineWaits.h"
#include "engine/platform/IMailSender.h"
#include "game/common/CoroutinesHelper.h"

namespace game {

namespace {

// Writes one code point as one to four bytes; U+20AC, for example, becomes E2 82 AC. It does no
// checking: surrogates and values above U+10FFFF must already have been replaced, as NextCodePoint
// does.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

constexpr char32_t Replacement = 0xFFFD;

// The next code point of `text` from `i`; a malformed, overlong or surrogate sequence
// is one U+FFFD for its first byte, so nothing broken reaches the mail.
char32_t NextCodePoint(std::string_view text, std::size_t& i) {
    // Needs i to be inside the text. The index moves past the lead byte at once and past the rest
    // only on success, so every failure uses up exactly one byte: C3 41 gives U+FFFD, and the next
    // call reads 41 as 'A'.
    const auto lead = static_cast<unsigned char>(text[i++]);
    if (lead < 0x80) return lead;
    int extra = 0;
    char32_t c = 0;
    char32_t min = 0;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1, c = lead & 0x1F, min = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2, c = lead & 0x0F, min = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3, c = lead & 0x07, min = 0x10000;
    } else {
        return Replacement;
    }
    if (i + static_cast<std::size_t>(extra) > text.size()) return Replacement;
    for (int k = 0; k < extra; ++k) {
        const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
        if ((next & 0xC0) != 0x80) return Replacement;
        c = (c << 6) | (next & 0x3F);
    }
    // min is the smallest value that needs this length, which catches overlong forms: C0 80
    // decodes to 0, below 0x80, and is replaced.
    if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return Replacement;
    i += static_cast<std::size_t>(extra);
    return c;
}

}  // namespace

EmailUtility::EmailUtility(engine::IMailSender* sender, CoroutinesHelper* runner, std::string deviceId, Texts texts)
    : _sender(sender), _runner(runner), _texts(std::move(texts)) {
    // The device's name travels as a header text: the mail client encodes it, and it is ours, not typed.
    _senderName = "User " + (deviceId.empty() ? std::string("unknown") : deviceId);
}

EmailUtility::~EmailUtility() { *_alive = false; }

void EmailUtility::Init() {
    if (_sender && _runner) _runner->DoCoroutine(Pump(_sender, _alive));
}

// Static, with its own copies of the pointer and the flag, so a resumed routine never reads a
// destroyed EmailUtility.
engine::Routine EmailUtility::Pump(engine::IMailSender* sender, std::shared_ptr<bool> alive) {
    while (*alive) {
        sender->DeliverCompleted();
        co_await engine::NextFrame();
    }
}

std::string EmailUtility::BodyFromTypedText(std::string_view typed) {
    std::string out;
    out.reserve(std::min(typed.size(), MaxBodyCharacters * 2) + 16);
    // Counts code points rather than bytes, so a full body can take up to 8000 bytes.
    std::size_t characters = 0;
    std::size_t i = 0;
    while (i < typed.size() && characters < MaxBodyCharacters) {
        const char32_t c = NextCodePoint(typed, i);
        if (c == '\r' || c == '\n') {
            // CRLF, a lone CR and a lone LF are all one line end.
            if (c == '\r' && i < typed.size() && typed[i] == '\n') ++i;
            // A line end counts as two characters and is never split: with 1999 used, the body
            // stops here instead of ending in a lone CR.
            if (characters + 2 > MaxBodyCharacters) break;
            out += "\r\n";
            characters += 2;
            continue;
        }
        // Drops DEL and the control ranges on both sides of it but keeps tabs; dropped characters
        // do not count towards the limit.
        if ((c < 0x20 && c != '\t') || c == 0x7F || (c >= 0x80 && c < 0xA0)) continue;
        AppendUtf8(out, c);
        ++characters;
    }
    return out;
}

std::string EmailUtility::SubjectFor(int star) const {
    // Clamping keeps a negative rating from becoming a huge string length; -1 gives no asterisks
    // and 7 gives five.
    return _texts.Subject + std::string(static_cast<std::size_t>(std::clamp(star, 0, 5)), '*');
}

bool EmailUtility::sendMessage(int star, std::string_view text) {
    if (!_sender) {
        if (!_toldMailIsOff) engine::Log::Warning("Feedback mail is off (no mail settings); the message is not sent.");
        _toldMailIsOff = true;
        return false;
    }
    // Built now rather than in the delayed call, because text is only a view and may be gone a
    // frame later.
    engine::MailMessage message{_senderName, SubjectFor(star), BodyFromTypedText(text)};
    auto send = [sender = _sender, alive = _alive, label = _texts.Label, message = std::move(message)]() mutable {
        // If this object ended during the delay, the message is dropped unsent.
        if (!*alive) return;
        // The completion may come after this world has gone: it only logs, and keeps nothing of ours.
        sender->SendAsync(std::move(message), label, [](const engine::MailResult& result) {
            switch (result.status) {
                case engine::MailResult::Status::Cancelled: engine::Log::Info("Send canceled " + result.label); break;
                case engine::MailResult::Status::Failed:
                    engine::Log::Error("[ " + result.label + " ]  " + result.error);
                    break;
                case engine::MailResult::Status::Sent: engine::Log::Info("Message sent."); break;
            }
        });
        engine::Log::Info("sending message");
    };
    // Started one frame later, so that the tap that asked for it finishes first.
    if (_runner) {
        _runner->DoActionWithDelay(std::move(send), 0.0f);
    } else {
        send();
    }
    // True means the message was handed on, not delivered; the outcome only reaches the log.
    return true;
}

bool EmailUtility::SendRatingMessage(int star) {
    std::string body = _texts.RatingBody;
    // Replaces the first placeholder only, 7 being its length; a text without one is sent
    // unchanged.
    if (const auto at = body.find("{STARS}"); at != std::string::npos) body.replace(at, 7, std::to_string(star));
    return sendMessage(star, body);
}

}  // namespace game
