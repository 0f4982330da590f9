/*
 * Tests the mail client and its settings without leaving the machine. The client tests send real
 * messages to a LoopbackSmtpServer and compare the result, the server's records and the captured
 * log. The settings tests write JSON into temporary data and shipped folders and check what
 * MailSettings::Load accepts and logs. Throughout, a fake clock and captured logs keep the outcome
 * repeatable, and passwords and addresses must not turn up in logs or error texts.
 */
#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "LoopbackSmtpServer.h"
#include "engine/content/Paths.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/platform/MailSettings.h"
#include "engine/platform/SmtpMailClient.h"
#include "engine/testing/TempFolder.h"

using engine::testing::TempFolder;

using engine::LogCapture;
using engine::MailMessage;
using engine::MailResult;
using engine::MailSettings;
using engine::SmtpMailClient;

namespace {

// Shared by the settings and ExpectNoSecrets, so the leak check looks for exactly the password
// that was used.
const char* const Password = "app-password-xyz";

// Both useTls = false and allowPlainSmtp = true are needed to talk to the loopback server, which
// knows no TLS. The failure test takes the second one back.
MailSettings LoopbackSettings(int port) {
    MailSettings s;
    s.host = "127.0.0.1";
    s.port = port;
    s.useTls = false;
    s.allowPlainSmtp = true;
    s.account = "sender@test.example";
    s.password = Password;
    s.recipient = "feedback@test.example";
    s.timeoutSeconds = 10;
    return s;
}

// The lone dot in the body would end the DATA section early if it were sent raw, and the non-ASCII
// characters force both subject and body to be encoded.
MailMessage Feedback() { return {"User 1234", "Feedback ★★★", "Great game!\n.\nLine with ünïcode 🐉"}; }

// Nothing a log line or a result says may give away the account's settings.
void ExpectNoSecrets(const LogCapture& log, const MailResult& result) {
    for (const char* secret : {Password, "sender@test.example", "feedback@test.example", "127.0.0.1"}) {
        EXPECT_FALSE(log.ContainsSubstring(secret)) << secret;
        EXPECT_EQ(result.error.find(secret), std::string::npos) << secret;
    }
}

// Polls like a frame loop would, for at most ten seconds.
void WaitForCompletion(SmtpMailClient& client, const int& calls) {
    // The callback runs inside DeliverCompleted on this same thread, so a plain int read through a
    // reference is enough. 1000 rounds of 10 ms make up the ten seconds.
    for (int i = 0; i < 1000 && calls == 0; ++i) {
        client.DeliverCompleted();
        if (calls == 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

TEST(SmtpMailClient, DeliversToTheLoopbackServerWithLoginAndEncodedTexts) {
    LoopbackSmtpServer server;
    // The Date header comes from this clock: 2026-12-23 08:05:09 at offset zero is the Wednesday
    // expected below.
    engine::FakeClock clock(engine::DateTimeOffset(2026, 12, 23, 8, 5, 9, engine::TimeSpan::Zero()));
    LogCapture log;
    SmtpMailClient client(LoopbackSettings(server.Port()), clock);

    // Send blocks until the outcome is known. The server stores the message before it confirms it,
    // so both records can be read right after a Sent result.
    const MailResult result = client.Send(Feedback(), "feedback");
    EXPECT_EQ(result.status, MailResult::Status::Sent) << result.error;
    EXPECT_EQ(result.label, "feedback");

    const auto commands = server.Commands();
    // Compares whole lines, so a command with anything added to it does not match.
    auto has = [&](const std::string& c) { return std::find(commands.begin(), commands.end(), c) != commands.end(); };
    // AUTH PLAIN of "\0sender@test.example\0app-password-xyz", inline or after the 334 prompt.
    EXPECT_TRUE(has("AHNlbmRlckB0ZXN0LmV4YW1wbGUAYXBwLXBhc3N3b3JkLXh5eg==") ||
                has("AUTH PLAIN AHNlbmRlckB0ZXN0LmV4YW1wbGUAYXBwLXBhc3N3b3JkLXh5eg=="));
    EXPECT_TRUE(has("MAIL FROM:<sender@test.example>"));
    EXPECT_TRUE(has("RCPT TO:<feedback@test.example>"));

    const std::string data = server.Data();
    // ReadLine strips the line ends and Session puts them back, which is why the expected lines
    // can include "\r\n". It pins the end of each line, so trailing extras would be found out.
    for (const char* line : {"Date: Wed, 23 Dec 2026 08:05:09 +0000\r\n", "From: User 1234 <sender@test.example>\r\n",
                             "To: <feedback@test.example>\r\n", "Subject: =?UTF-8?B?RmVlZGJhY2sg4piF4piF4piF?=\r\n",
                             "Content-Type: text/plain; charset=UTF-8\r\n",
                             "\r\nR3JlYXQgZ2FtZSEKLgpMaW5lIHdpdGggw7xuw69jb2RlIPCfkIk=\r\n"}) {
        EXPECT_NE(data.find(line), std::string::npos) << line << "\nin\n" << data;
    }
    ExpectNoSecrets(log, result);
}

TEST(SmtpMailClient, FailuresAreReportedWithoutSettings) {
    struct Case {
        const char* what;
        // Empty means that no server is running while the client tries to connect.
        std::optional<LoopbackSmtpServer::Mode> server;
        // Goes into allowPlainSmtp while useTls stays false, so a false value here makes the
        // client insist on TLS.
        bool plainAllowed;
        const char* expectedError;
    };
    // The error is compared for equality, so a text with a host name or a server reply appended
    // would fail as well.
    const std::vector<Case> cases = {
        {"login refused", LoopbackSmtpServer::Mode::RejectLogin, true, "Login denied"},
        {"nobody listening", std::nullopt, true, "Couldn't connect to server"},
        {"server without TLS", LoopbackSmtpServer::Mode::Accept, false, "Requested SSL level failed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Declared outside the branch so that the server lives through the send. It is built in
        // place because its mutex and atomic make it impossible to move. In the other branch the
        // server is destroyed before the client exists, which leaves its port without a listener.
        std::optional<LoopbackSmtpServer> server;
        int port = 0;
        if (c.server) {
            server.emplace(*c.server);
            port = server->Port();
        } else {
            LoopbackSmtpServer closed;  // a port that was just free
            port = closed.Port();
        }
        engine::FakeClock clock;
        LogCapture log;
        MailSettings settings = LoopbackSettings(port);
        settings.allowPlainSmtp = c.plainAllowed;
        SmtpMailClient client(settings, clock);
        const MailResult result = client.Send(Feedback(), "feedback");
        EXPECT_EQ(result.status, MailResult::Status::Failed);
        EXPECT_EQ(result.error, c.expectedError);
        ExpectNoSecrets(log, result);
        // The client may greet the server before it finds TLS missing, so recorded commands are
        // fine as long as none contains AUTH. That covers both the inline login and the one that
        // waits for a prompt.
        if (server && !c.plainAllowed) {
            for (const auto& command : server->Commands()) {
                EXPECT_EQ(command.find("AUTH"), std::string::npos) << "no login over a plain connection";
            }
        }
    }
}

TEST(SmtpMailClient, AsynchronousSendsCompleteOnTheCallingThreadAndCanBeCancelled) {
    // Declared before both blocks so that it outlives the clients built on it.
    engine::FakeClock clock;
    {
        LoopbackSmtpServer server;
        // The client is declared after the server and is therefore destroyed first, while the
        // server is still there to answer.
        SmtpMailClient client(LoopbackSettings(server.Port()), clock);
        int calls = 0;
        MailResult received;
        // A default id stands for no thread, so the comparison below cannot pass unless the
        // callback stored a real one.
        std::thread::id callbackThread;
        client.SendAsync(Feedback(), "rate-5", [&](const MailResult& r) {
            ++calls;
            received = r;
            callbackThread = std::this_thread::get_id();
        });
        WaitForCompletion(client, calls);
        ASSERT_EQ(calls, 1);
        EXPECT_EQ(received.status, MailResult::Status::Sent);
        EXPECT_EQ(received.label, "rate-5");
        EXPECT_EQ(callbackThread, std::this_thread::get_id());
        // A second delivery with nothing new pending must leave the count at 1.
        client.DeliverCompleted();
        EXPECT_EQ(calls, 1) << "each completion is delivered once";
    }
    {
        // A silent server never sends its greeting, so this send cannot succeed; a Cancelled
        // status has to come from CancelAll.
        LoopbackSmtpServer server(LoopbackSmtpServer::Mode::Silent);
        SmtpMailClient client(LoopbackSettings(server.Port()), clock);
        int calls = 0;
        MailResult received;
        client.SendAsync(Feedback(), "feedback", [&](const MailResult& r) {
            ++calls;
            received = r;
        });
        // Called straight after the start, so the transfer may or may not have connected yet.
        // Either way the callback must still run, once, with the Cancelled status.
        client.CancelAll();
        WaitForCompletion(client, calls);
        ASSERT_EQ(calls, 1);
        EXPECT_EQ(received.status, MailResult::Status::Cancelled);
    }
}

TEST(SmtpMailClient, HeaderTextsCannotAddHeaders) {
    engine::FakeClock clock;
    // No server is started, since this test only builds message texts.
    SmtpMailClient client(LoopbackSettings(25), clock);
    const std::string message =
        client.BuildMessage({"Eve <evil@x.example>", "Hi\r\nBcc: evil@x.example", "body\r\nBcc: evil@x.example"});
    // The search covers the whole message. The body holds "\r\nBcc:" too, so this also fails if
    // the body is written out unencoded.
    EXPECT_EQ(message.find("\r\nBcc:"), std::string::npos) << message;
    // The angle brackets in the name could otherwise be read as the address, so the name has to
    // appear as an encoded word.
    EXPECT_NE(message.find("From: =?UTF-8?B?"), std::string::npos) << "a display name with specials is encoded";
    // 200 characters cannot fit on one line of at most 78, so the subject has to be spread over
    // several.
    const std::string longSubject(200, 'a');
    const std::string folded = client.BuildMessage({"User", longSubject, ""});
    std::size_t start = 0;
    // Walks through the message line by line. The difference leaves out the "\r\n" itself, and the
    // assertion demands that the last line is terminated too; without it a missing end would make
    // the loop run on a bogus position.
    while (start < folded.size()) {
        const std::size_t end = folded.find("\r\n", start);
        ASSERT_NE(end, std::string::npos);
        EXPECT_LE(end - start, 78u) << "header lines stay within the mail line limit";
        start = end + 2;
    }
}

// Each test gets its own pair of empty folders, so no settings file carries over from another test
// or from the real installation.
class MailSettingsTest : public ::testing::Test {
protected:
    void WriteData(std::string_view json) { TempFolder::Write(_data.Path() / "settings/mail.json", json); }
    void WriteShipped(std::string_view json) { TempFolder::Write(_shipped.Path() / "settings/mail.json", json); }
    // The data folder comes first and the shipped folder second. Swapping them would reverse which
    // file wins.
    engine::Paths PathsOf() const { return engine::Paths(_data.Path(), _shipped.Path()); }

    TempFolder _data;
    TempFolder _shipped;
    // Captures from the start of the test, before any Load can write a line.
    LogCapture _log;
};

TEST_F(MailSettingsTest, TheDataFolderOverridesTheShippedFile) {
    WriteShipped(R"({"host": "smtp.shipped.example", "port": 465, "account": "a@shipped.example",
                     "password": "shipped-secret", "recipient": "r@shipped.example"})");
    auto shipped = MailSettings::Load(PathsOf());
    ASSERT_TRUE(shipped.has_value());
    EXPECT_EQ(shipped->host, "smtp.shipped.example");
    // The file doesn't mention TLS, so this checks that it is on by default.
    EXPECT_TRUE(shipped->UsesTls());
    // The scheme follows the port: 465 gives smtps, where TLS starts with the connection, while
    // 587 below gives smtp. The temporary clock lives until the end of the full expression, just
    // long enough for the temporary client.
    EXPECT_EQ(SmtpMailClient(*shipped, engine::FakeClock()).Url(), "smtps://smtp.shipped.example:465");

    // The shipped file stays in place, so the second load proves precedence and not merely that a
    // file was found.
    WriteData(R"({"host": "smtp.local.example", "port": 587, "account": "a@local.example",
                  "password": "local-secret", "recipient": "r@local.example"})");
    auto local = MailSettings::Load(PathsOf());
    ASSERT_TRUE(local.has_value());
    EXPECT_EQ(local->password, "local-secret");
    EXPECT_EQ(SmtpMailClient(*local, engine::FakeClock()).Url(), "smtp://smtp.local.example:587");
    // Both passwords contain "secret", so one search covers the two loads.
    EXPECT_FALSE(_log.ContainsSubstring("secret"));
}

TEST_F(MailSettingsTest, UnusableSettingsTurnMailOffWithoutNamingValues) {
    struct Case {
        const char* what;
        // Null means that no file is written at all.
        const char* json;
        const char* expectedLog;
    };
    // Several cases sit right next to a limit: 65536 is one above the highest port, 601 one second
    // above ten minutes, and 0 would mean no timeout. The malformed ones share one message, which
    // lists the fields to look at but not their values.
    const std::vector<Case> cases = {
        {"no file", nullptr, "Mail settings not found; feedback mail is off."},
        {"host with a path", R"({"host": "evil.example/x?", "account": "a@b.example", "recipient": "r@b.example", "password": "pw-secret"})",
         "Mail settings are incomplete or malformed (host, port, account, recipient); feedback mail is off."},
        {"recipient with a second address", R"({"host": "h.example", "account": "a@b.example", "recipient": "r@b.example>,<x@y.example", "password": "pw-secret"})",
         "Mail settings are incomplete or malformed (host, port, account, recipient); feedback mail is off."},
        {"no account", R"({"host": "h.example", "recipient": "r@b.example", "password": "pw-secret"})",
         "Mail settings are incomplete or malformed (host, port, account, recipient); feedback mail is off."},
        // 2^32 + 25 and 2^32 + 10 used to wrap around to port 25 and a 10 s timeout.
        {"port beyond int", R"({"host": "h.example", "port": 4294967321, "account": "a@b.example", "recipient": "r@b.example", "password": "pw-secret"})",
         "Mail settings are incomplete or malformed (host, port, account, recipient); feedback mail is off."},
        {"port beyond 65535", R"({"host": "h.example", "port": 65536, "account": "a@b.example", "recipient": "r@b.example", "password": "pw-secret"})",
         "Mail settings are incomplete or malformed (host, port, account, recipient); feedback mail is off."},
        {"fractional port", R"({"host": "h.example", "port": 465.5, "account": "a@b.example", "recipient": "r@b.example", "password": "pw-secret"})",
         "Mail settings are incomplete or malformed (host, port, account, recipient); feedback mail is off."},
        {"timeout beyond int", R"({"host": "h.example", "port": 465, "timeoutSeconds": 4294967306, "account": "a@b.example", "recipient": "r@b.example", "password": "pw-secret"})",
         "Mail settings are incomplete or malformed (host, port, account, recipient); feedback mail is off."},
        {"timeout beyond ten minutes", R"({"host": "h.example", "port": 465, "timeoutSeconds": 601, "account": "a@b.example", "recipient": "r@b.example", "password": "pw-secret"})",
         "Mail settings are incomplete or malformed (host, port, account, recipient); feedback mail is off."},
        {"no timeout at all", R"({"host": "h.example", "port": 465, "timeoutSeconds": 0, "account": "a@b.example", "recipient": "r@b.example", "password": "pw-secret"})",
         "Mail settings are incomplete or malformed (host, port, account, recipient); feedback mail is off."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this, a message from the previous case could satisfy the check for this one.
        _log.Clear();
        // The previous case's file must not be read again. Removing a file that isn't there is no
        // error, which the first case needs. The shipped folder stays empty, so there is nothing
        // to fall back on.
        std::filesystem::remove(_data.Path() / "settings/mail.json");
        if (c.json) WriteData(c.json);
        EXPECT_FALSE(MailSettings::Load(PathsOf()).has_value());
        EXPECT_TRUE(_log.Contains(c.expectedLog)) << c.expectedLog;
        EXPECT_FALSE(_log.ContainsSubstring("pw-secret"));
        // The account and recipient addresses share this domain, so one search catches either of
        // them.
        EXPECT_FALSE(_log.ContainsSubstring("b.example"));
    }
}

TEST_F(MailSettingsTest, PlainSmtpNeedsBothSettings) {
    WriteData(R"({"host": "h.example", "port": 25, "useTls": false, "account": "a@b.example", "recipient": "r@b.example"})");
    auto settings = MailSettings::Load(PathsOf());
    // The file gives no password, and that alone does not make the settings unusable.
    ASSERT_TRUE(settings.has_value());
    // Turning TLS off with useTls alone is overruled: the settings load, keep TLS on and log a
    // warning.
    EXPECT_TRUE(settings->UsesTls());
    EXPECT_TRUE(_log.Contains("Mail settings turn TLS off without allowPlainSmtp; mail still goes over TLS."));
    // UsesTls is worked out from the current fields, so changing one after loading takes effect at
    // once.
    settings->allowPlainSmtp = true;
    EXPECT_FALSE(settings->UsesTls());
}

}  // namespace
