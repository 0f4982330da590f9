#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>

#include "engine/content/Paths.h"
#include "engine/core/Clock.h"
#include "engine/core/JsonText.h"
#include "engine/platform/AdsSettings.h"
#include "engine/platform/MailSettings.h"
#include "engine/platform/SmtpMailClient.h"
#include "fuzz/FuzzFolder.h"

// One text as both service settings files of the data folder, read the way the
// game reads them at start. Mail settings that load must hold the very port and
// timeout the file says, in range: a number that wrapped around would not.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto folder = FuzzFolder::Fresh();
    FuzzFolder::Write(folder / "data/settings/mail.json", data, size);
    FuzzFolder::Write(folder / "data/settings/ads.json", data, size);
    const engine::Paths paths(folder / "data", folder / "shipped");
    if (const auto mail = engine::MailSettings::Load(paths)) {
        FUZZ_CHECK(mail->IsUsable());
        FUZZ_CHECK(mail->port > 0 && mail->port < 65536);
        FUZZ_CHECK(mail->timeoutSeconds >= 1 && mail->timeoutSeconds <= 600);
        const auto doc = engine::JsonText::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
        FUZZ_CHECK(doc.has_value());
        for (const auto& [key, value] : {std::pair<const char*, int>{"port", mail->port},
                                         std::pair<const char*, int>{"timeoutSeconds", mail->timeoutSeconds}}) {
            if (const auto it = doc->find(key); it != doc->end()) FUZZ_CHECK(*it == value);
        }
        const engine::FakeClock clock;
        (void)engine::SmtpMailClient(*mail, clock).Url();
    }
    const auto ads = engine::AdsSettings::Load(paths);
    FUZZ_CHECK(ads.fillRate >= 0.0f && ads.fillRate <= 1.0f);
    return 0;
}
