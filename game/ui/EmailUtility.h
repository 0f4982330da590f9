#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Routine.h"

namespace engine {
class IMailSender;
}  // namespace engine

namespace game {

class CoroutinesHelper;

// The fixed texts of the feedback mails (not secrets: the game's own words).
struct FeedbackMailTexts {
    std::string Subject = "Sky Merge feedback (Google Play) ";
    std::string RatingBody = "Sky Merge was rated {STARS} stars in the game.";
    std::string Label = "skymerge-feedback";
};

// Sends the player's feedback (and the note of a high rating) by mail to the
// publisher. The account, the server and the recipient are the mail client's,
// read from the settings file by the platform layer; nothing of them passes
// through here. Without a client (no settings) nothing is sent and the first
// request says so once; the windows behave the same either way.
//
// Whatever the player typed goes into the body only, cleaned by BodyFromTypedText:
// subject, sender name and label are fixed texts of the game.
class EmailUtility {
public:
    static constexpr std::size_t MaxBodyCharacters = 2000;

    using Texts = FeedbackMailTexts;

    // sender and runner may be null (no mail settings / sent at once, tests).
    EmailUtility(engine::IMailSender* sender, CoroutinesHelper* runner, std::string deviceId, Texts texts = {});
    ~EmailUtility();
    EmailUtility(const EmailUtility&) = delete;
    EmailUtility& operator=(const EmailUtility&) = delete;

    // Starts handing finished sends to their completion logs once a frame.
    void Init();

    // The typed feedback as a body: UTF-8 (a broken sequence becomes U+FFFD), every line end
    // CRLF, other control characters dropped, at most MaxBodyCharacters code points.
    static std::string BodyFromTypedText(std::string_view typed);

    // False when no mail can be sent (no mail settings).
    bool sendMessage(int star, std::string_view text);
    // The note of a 4- or 5-star rating.
    bool SendRatingMessage(int star);

    bool IsMailOn() const { return _sender != nullptr; }
    const std::string& SenderName() const { return _senderName; }
    std::string SubjectFor(int star) const;

private:
    static engine::Routine Pump(engine::IMailSender* sender, std::shared_ptr<bool> alive);

    engine::IMailSender* _sender = nullptr;
    CoroutinesHelper* _runner = nullptr;
    std::string _senderName;
    Texts _texts;
    bool _toldMailIsOff = false;
    // Routines on the shared runner check it: this object may end before them.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace game
