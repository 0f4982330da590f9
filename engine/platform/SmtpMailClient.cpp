/*
 * Builds a MIME text mail by hand and sends it with libcurl, on the calling thread or on one
 * worker thread per mail. BuildMessage turns the text into wire bytes, and Perform feeds those
 * bytes to curl through ReadUpload while CheckCancel watches for cancellation. A worker parks its
 * result and callback in _completed under _mutex; DeliverCompleted takes them out, joins finished
 * workers and runs the callbacks on its caller's thread. Cancelling works by number: a send
 * remembers _cancelGeneration from its start and stops once CancelAll has moved it on.
 */
#include "engine/platform/SmtpMailClient.h"

#include <curl/curl.h>
#include <fmt/format.h>

#include <algorithm>
#include <cstring>
#include <mutex>

#include "engine/core/Clock.h"
#include "engine/core/DayOfWeek.h"

namespace engine {

namespace {

// Curl's global state must be set up before the first handle exists; call_once lets further
// clients skip it.
void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Packs three bytes into 24 bits and reads them out as four 6-bit indexes into the alphabet. One
// or two bytes left at the end are padded with '='; empty input gives an empty string.
std::string Base64(std::string_view data) {
    static constexpr char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((data.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 2 < data.size(); i += 3) {
        const unsigned v = (static_cast<unsigned char>(data[i]) << 16) | (static_cast<unsigned char>(data[i + 1]) << 8) |
                           static_cast<unsigned char>(data[i + 2]);
        out += Alphabet[(v >> 18) & 63];
        out += Alphabet[(v >> 12) & 63];
        out += Alphabet[(v >> 6) & 63];
        out += Alphabet[v & 63];
    }
    // Two bytes left, "Ma" (0x4D 0x61), give v = 0x4D6100 and the indexes 19, 22 and 4, so "TWE=".
    // One byte left gives two characters and "==".
    if (i < data.size()) {
        unsigned v = static_cast<unsigned char>(data[i]) << 16;
        if (i + 1 < data.size()) v |= static_cast<unsigned char>(data[i + 1]) << 8;
        out += Alphabet[(v >> 18) & 63];
        out += Alphabet[(v >> 12) & 63];
        out += i + 1 < data.size() ? Alphabet[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

// Header texts are printable ASCII or encoded words. Encoding also keeps line
// breaks in a text from starting a header of their own.
std::string HeaderText(std::string_view text, bool phrase) {
    // Control characters fail the range test first, so strchr never sees a NUL, which it would
    // match with the end of its list. A phrase, the display name in From, must also be free of the
    // listed punctuation to stay plain.
    const bool plain = text.size() < 60 && std::all_of(text.begin(), text.end(), [&](char c) {
                           const auto u = static_cast<unsigned char>(c);
                           if (u < 0x20 || u > 0x7E) return false;
                           return !phrase || std::strchr("()<>@,;:\\\".[]", c) == nullptr;
                       });
    if (plain) return std::string(text);
    std::string out;
    std::size_t start = 0;
    while (start < text.size()) {
        // The step back below stops at start + 1, so a run of bare continuation bytes still moves
        // forward and the loop ends.
        std::size_t end = std::min(text.size(), start + 39);  // 52 base64 characters: the first line stays under 78
        // Never split a UTF-8 sequence between two encoded words.
        while (end < text.size() && end > start + 1 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
        if (!out.empty()) out += "\r\n ";
        out += "=?UTF-8?B?" + Base64(text.substr(start, end - start)) + "?=";
        start = end;
    }
    return out;
}

std::string MailDate(const DateTimeOffset& now) {
    static constexpr const char* Days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static constexpr const char* Months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                             "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const auto offsetMinutes = static_cast<long long>(now.Offset().TotalMinutes());
    // Sign and size are split because / and % on a negative number give negative parts: -210
    // minutes prints as -0330.
    const long long absMinutes = offsetMinutes < 0 ? -offsetMinutes : offsetMinutes;
    return fmt::format("{}, {:02} {} {:04} {:02}:{:02}:{:02} {}{:02}{:02}", Days[static_cast<int>(now.DayOfWeek())],
                       now.Day(), Months[now.Month() - 1], now.Year(), now.Hour(), now.Minute(), now.Second(),
                       offsetMinutes < 0 ? '-' : '+', absMinutes / 60, absMinutes % 60);
}

struct Upload {
    const std::string* data;
    std::size_t offset = 0;
};

std::size_t ReadUpload(char* buffer, std::size_t size, std::size_t count, void* user) {
    auto* upload = static_cast<Upload*>(user);
    const std::size_t n = std::min(size * count, upload->data->size() - upload->offset);
    std::memcpy(buffer, upload->data->data() + upload->offset, n);
    upload->offset += n;
    return n;
}

struct Progress {
    const std::atomic<int>* generation;
    int started;
};

// A nonzero return makes curl stop with CURLE_ABORTED_BY_CALLBACK, which Perform reports as
// Cancelled.
int CheckCancel(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const auto* progress = static_cast<Progress*>(user);
    return progress->generation->load() != progress->started ? 1 : 0;
}

}  // namespace

SmtpMailClient::SmtpMailClient(MailSettings settings, const Clock& clock) : _settings(std::move(settings)), _clock(clock) {
    InitCurlOnce();
}

SmtpMailClient::~SmtpMailClient() {
    // Workers use this object's settings, mutex and result list, so they must end before its
    // members go. Cancelling first lets them stop early instead of running to their timeouts.
    // Results not yet delivered are dropped without their callbacks.
    CancelAll();
    for (auto& job : _jobs) {
        if (job->thread.joinable()) job->thread.join();
    }
}

std::string SmtpMailClient::Url() const {
    // Port 465 speaks TLS from the first byte; other ports upgrade with STARTTLS.
    const bool implicitTls = _settings.UsesTls() && _settings.port == 465;
    return fmt::format("{}://{}:{}", implicitTls ? "smtps" : "smtp", _settings.host, _settings.port);
}

std::string SmtpMailClient::BuildMessage(const MailMessage& message) const {
    std::string out;
    out += "Date: " + MailDate(_clock.UtcNow()) + "\r\n";
    out += "From: " + HeaderText(message.senderDisplayName, true) + " <" + _settings.account + ">\r\n";
    out += "To: <" + _settings.recipient + ">\r\n";
    out += "Subject: " + HeaderText(message.subject, false) + "\r\n";
    out += "MIME-Version: 1.0\r\n";
    out += "Content-Type: text/plain; charset=UTF-8\r\n";
    out += "Content-Transfer-Encoding: base64\r\n";
    out += "\r\n";
    // Base64 keeps any text (lone dots, long lines, bare newlines) intact on the wire.
    const std::string body = Base64(message.body);
    // MIME limits encoded lines to 76 characters. An empty body adds no line, so the message ends
    // after the blank line.
    for (std::size_t i = 0; i < body.size(); i += 76) out += body.substr(i, 76) + "\r\n";
    return out;
}

MailResult SmtpMailClient::Send(const MailMessage& message, const std::string& label) {
    return Perform(BuildMessage(message), label, _cancelGeneration.load());
}

MailResult SmtpMailClient::Perform(const std::string& data, const std::string& label, int generation) {
    MailResult result;
    result.label = label;
    if (!_settings.IsUsable()) {
        result.error = "mail settings are incomplete";
        return result;
    }
    CURL* curl = curl_easy_init();
    if (!curl) {
        result.error = "mail client could not start";
        return result;
    }
    const std::string url = Url();
    const std::string from = "<" + _settings.account + ">";
    // curl keeps only the pointer to this list, so it is freed after the transfer.
    curl_slist* recipients = curl_slist_append(nullptr, ("<" + _settings.recipient + ">").c_str());
    Upload upload{&data};
    Progress progress{&_cancelGeneration, generation};

    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    // CURLUSESSL_ALL makes the transfer fail when TLS cannot be set up, rather than go on in plain
    // text.
    curl_easy_setopt(curl, CURLOPT_USE_SSL, _settings.UsesTls() ? static_cast<long>(CURLUSESSL_ALL)
                                                                 : static_cast<long>(CURLUSESSL_NONE));
    curl_easy_setopt(curl, CURLOPT_USERNAME, _settings.account.c_str());
    curl_easy_setopt(curl, CURLOPT_PASSWORD, _settings.password.c_str());
    curl_easy_setopt(curl, CURLOPT_MAIL_FROM, from.c_str());
    curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, recipients);
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, ReadUpload);
    curl_easy_setopt(curl, CURLOPT_READDATA, &upload);
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    // Without this curl may use signals for its timeouts, which does not suit a process with
    // several threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, static_cast<long>(_settings.timeoutSeconds));
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, static_cast<long>(std::min(_settings.timeoutSeconds, 15)));
    // curl calls the progress callback only while NOPROGRESS is 0, so cancelling depends on this
    // line.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, CheckCancel);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &progress);

    const CURLcode code = curl_easy_perform(curl);
    curl_slist_free_all(recipients);
    curl_easy_cleanup(curl);

    if (code == CURLE_OK) {
        result.status = MailResult::Status::Sent;
    } else if (code == CURLE_ABORTED_BY_CALLBACK) {
        result.status = MailResult::Status::Cancelled;
        result.error = "cancelled";
    } else {
        // curl's own error buffer can name the host; its generic text names nothing.
        result.status = MailResult::Status::Failed;
        result.error = curl_easy_strerror(code);
    }
    return result;
}

void SmtpMailClient::SendAsync(MailMessage message, std::string label, Callback onCompleted) {
    auto job = std::make_unique<Job>();
    Job* jobPtr = job.get();
    // Read before the thread starts, so a CancelAll right after this call also stops a worker that
    // has not begun.
    const int generation = _cancelGeneration.load();
    // The message is built here on the caller's thread, so its Date is the time of the request,
    // not of the transfer. The job's address stays fixed because the list holds it by pointer.
    job->thread = std::thread([this, jobPtr, generation, data = BuildMessage(message), label = std::move(label),
                               callback = std::move(onCompleted)]() mutable {
        MailResult result = Perform(data, label, generation);
        {
            std::lock_guard lock(_mutex);
            _completed.emplace_back(std::move(result), std::move(callback));
        }
        jobPtr->done = true;
    });
    _jobs.push_back(std::move(job));
}

void SmtpMailClient::DeliverCompleted() {
    std::vector<std::pair<MailResult, Callback>> completed;
    {
        std::lock_guard lock(_mutex);
        completed.swap(_completed);
    }
    // A worker that finishes after the swap may be joined here, while its result waits for the
    // next call.
    for (auto it = _jobs.begin(); it != _jobs.end();) {
        if ((*it)->done) {
            (*it)->thread.join();
            it = _jobs.erase(it);
        } else {
            ++it;
        }
    }
    // Runs without the lock and after the job loop, so a callback may start another send.
    for (auto& [result, callback] : completed) {
        if (callback) callback(result);
    }
}

void SmtpMailClient::CancelAll() { ++_cancelGeneration; }

}  // namespace engine
