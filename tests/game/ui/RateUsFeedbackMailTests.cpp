/*
 * Checks that words typed by a player are mailed as body text and cannot alter the mail around
 * them. The first test takes the whole path: EmailUtility passes the text to an SMTP client, a
 * loopback server records what arrives, and the record is split at its first blank line into
 * headers and a base64 body. The table test after it feeds short texts straight to
 * BodyFromTypedText, whose result the first test also expects on the wire.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/platform/MailSettings.h"
#include "engine/platform/SmtpMailClient.h"
#include "game/ui/EmailUtility.h"
#include "tests/engine/platform/LoopbackSmtpServer.h"

namespace game {
namespace {

using engine::LogLevel;

// Collects six bits per character and emits a byte whenever eight are there. "SGk=" gives 18 and
// 6, so value is 1158 with 12 bits; 1158 >> 4 is 72, 'H'. Adding 36 leaves 10 bits, and the next
// byte is 105, 'i'.
std::string Base64Decode(const std::string& text) {
    static const std::string Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    unsigned value = 0;
    int bits = 0;
    for (const char c : text) {
        const auto at = Alphabet.find(c);
        if (at == std::string::npos) continue;  // line breaks and padding
        value = (value << 6) | static_cast<unsigned>(at);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += static_cast<char>((value >> bits) & 0xFF);
        }
    }
    return out;
}

std::size_t CodePoints(const std::string& text) {
    std::size_t n = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx and are not counted, so the four bytes of
    // the dragon emoji count as one.
    for (const char c : text) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

// The player types a lone ".", every kind of line end, a line that looks like a header and far
// more than the limit; the loopback server sees one mail whose headers are the game's own.
TEST(RateUsFeedbackMail, TypedWordsReachTheServerAsTheBodyOnly) {
    LoopbackSmtpServer server;
    engine::MailSettings settings;
    settings.host = "127.0.0.1";
    settings.port = server.Port();
    settings.useTls = false;
    settings.allowPlainSmtp = true;
    settings.account = "sender@test.example";
    settings.password = "app-password";
    settings.recipient = "feedback@test.example";
    settings.timeoutSeconds = 10;
    engine::FakeClock clock(engine::DateTimeOffset(2026, 12, 23, 8, 5, 9, engine::TimeSpan::Zero()));
    engine::SmtpMailClient client(settings, clock);
    engine::LogCapture logs;
    EmailUtility mail(&client, nullptr, "abc");

    std::string typed =
        "Nice game\n.\r\nBcc: everyone@example.org\rSubject: spam\r\n\r\n.\nDragons \xF0\x9F\x90\x89 \xFF!\n";
    typed += std::string(5000, 'x');
    ASSERT_TRUE(mail.sendMessage(2, typed));
    // Up to 1000 rounds of 10 ms, about the ten seconds of timeoutSeconds; the loop ends as soon
    // as the success line is logged.
    for (int i = 0; i < 1000 && !logs.Contains(LogLevel::Info, "Message sent."); ++i) {
        client.DeliverCompleted();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(logs.Contains(LogLevel::Info, "Message sent.")) << server.Data();

    const std::string data = server.Data();
    const auto blank = data.find("\r\n\r\n");
    ASSERT_NE(blank, std::string::npos);
    // The two extra characters keep the line end of the last header, so a search that ends in CRLF
    // matches there too.
    const std::string headers = data.substr(0, blank + 2);
    EXPECT_EQ(headers.find("Bcc"), std::string::npos);
    EXPECT_EQ(headers.find("spam"), std::string::npos);
    EXPECT_NE(headers.find("Subject: Sky Merge feedback (Google Play) **\r\n"), std::string::npos);
    EXPECT_NE(headers.find("From: User abc <sender@test.example>\r\n"), std::string::npos);
    // No line of the wire text starts with a dot: the lone "." cannot end the mail early.
    const std::string wireBody = data.substr(blank + 4);
    for (std::size_t at = 0; at < wireBody.size(); at = wireBody.find("\r\n", at) + 2) {
        EXPECT_NE(wireBody[at], '.');
        // Without this break, npos + 2 would wrap round to 1 and the scan would start over without
        // end.
        if (wireBody.find("\r\n", at) == std::string::npos) break;
    }

    const std::string body = Base64Decode(wireBody);
    EXPECT_EQ(body, EmailUtility::BodyFromTypedText(typed));
    EXPECT_EQ(body.rfind("Nice game\r\n.\r\nBcc: everyone@example.org\r\nSubject: spam\r\n\r\n.\r\nDragons "
                         "\xF0\x9F\x90\x89 \xEF\xBF\xBD!\r\n",
                         0),
              0u)
        << "every line end CRLF, the broken byte replaced, the emoji kept";
    EXPECT_LE(CodePoints(body), EmailUtility::MaxBodyCharacters);
    // The lower bound shows that the text was cut close to the limit and not much earlier.
    EXPECT_GT(CodePoints(body), EmailUtility::MaxBodyCharacters - 5);
    EXPECT_FALSE(logs.ContainsSubstring("app-password"));
    EXPECT_FALSE(logs.ContainsSubstring("sender@test.example"));
}

struct BodyCase {
    const char* name;
    std::string typed;
    std::string body;
};

class FeedbackBody : public ::testing::TestWithParam<BodyCase> {};

TEST_P(FeedbackBody, IsCleanUtf8WithCrlfLines) {
    EXPECT_EQ(EmailUtility::BodyFromTypedText(GetParam().typed), GetParam().body);
}

// A broken sequence yields one replacement character per byte: two for the overlong form, three
// for the surrogate. The explicit length 10 keeps the zero byte inside the control text. In the
// last case 1999 letters and one two-byte character make 2000 characters, so the second one is
// dropped whole.
INSTANTIATE_TEST_SUITE_P(
    Texts, FeedbackBody,
    ::testing::Values(BodyCase{"Plain", "Hello", "Hello"}, BodyCase{"LoneLf", "a\nb", "a\r\nb"},
                      BodyCase{"LoneCr", "a\rb", "a\r\nb"}, BodyCase{"Crlf", "a\r\nb", "a\r\nb"},
                      BodyCase{"ControlsDropped", std::string("a\x01\x1b[31mb\0c", 10), "a[31mbc"},
                      BodyCase{"TabKept", "a\tb", "a\tb"}, BodyCase{"Overlong", "\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},
                      BodyCase{"Surrogate", "\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
                      BodyCase{"CutShort", "\xE2\x98", "\xEF\xBF\xBD\xEF\xBF\xBD"},
                      BodyCase{"LimitNeverSplitsACharacter", std::string(1999, 'a') + "\xC3\xA9\xC3\xA9",
                               std::string(1999, 'a') + "\xC3\xA9"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game
