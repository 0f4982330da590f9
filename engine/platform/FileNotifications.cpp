/*
 * Keeps channels, scheduled notifications and the next id in one JSON document, on top of the
 * in-memory logic of the base class. The constructor reads the document once; from then on the
 * base class changes its lists and calls Changed(), which writes the whole state again. The lists
 * in memory are what callers see, so a failed write is logged and loses nothing until the program
 * ends.
 */
#include "engine/platform/FileNotifications.h"

#include <fmt/format.h>

#include <cstdint>
#include <fstream>
#include <limits>
#include <sstream>

#include "engine/content/Paths.h"
#include "engine/core/AtomicFile.h"
#include "engine/core/JsonNumber.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"

namespace engine {

FileNotifications::FileNotifications(const Paths& paths, const Clock& clock, IFileSystem& fileSystem)
    : FileNotifications(paths.PersistentDataPath() / FileName, clock, fileSystem) {}

FileNotifications::FileNotifications(std::filesystem::path file, const Clock& clock, IFileSystem& fileSystem)
    : MemoryNotifications(clock), _file(std::move(file)), _fileSystem(fileSystem) {
    Load();
}

void FileNotifications::Load() {
    std::error_code error;
    // No file is the normal first run: the lists stay empty and nothing is logged.
    if (!std::filesystem::exists(_file, error)) return;
    std::ifstream in(_file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    std::string failure;
    if (const auto doc = JsonText::Parse<nlohmann::ordered_json>(text.str(), &failure)) {
        try {
            // Parsed into locals first, so an exception on a later field leaves the base class's
            // lists untouched and empty. A missing "channels" or "scheduled" key throws and counts
            // as damage; a missing "nextId" does not.
            auto channels = doc->at("channels").get<std::vector<NotificationChannel>>();
            auto scheduled = doc->at("scheduled").get<std::vector<Notification>>();
            std::int64_t nextId = 1;
            if (const auto it = doc->find("nextId"); it != doc->end()) {
                const auto stored = JsonNumber::ToInt(*it);
                if (!stored) throw nlohmann::ordered_json::other_error::create(501, "nextId is not a whole number", &*doc);
                nextId = *stored;
            }
            // In 64 bits: an id of int max must not make the next one wrap.
            for (const auto& n : scheduled) nextId = std::max<std::int64_t>(nextId, std::int64_t{n.id} + 1);
            _channels = std::move(channels);
            _scheduled = std::move(scheduled);
            // Past int max ids start again from 1, skipping those in use.
            _nextId = nextId > std::numeric_limits<int>::max() ? 1 : static_cast<int>(nextId);
            return;
        } catch (const nlohmann::ordered_json::exception& e) {
            failure = e.what();
        }
    }
    // Never replace a copy kept from an earlier damaged file.
    auto aside = _file.string() + ".unreadable";
    for (int copy = 2; std::filesystem::exists(aside, error) && copy < 1000; ++copy)
        aside = fmt::format("{}.unreadable-{}", _file.string(), copy);
    std::filesystem::rename(_file, aside, error);
    Log::Error(fmt::format("Notifications file {} is damaged ({}); kept as {} and starting empty.", _file.string(),
                           failure, aside));
}

void FileNotifications::Changed() {
    nlohmann::ordered_json doc;
    doc["channels"] = _channels;
    doc["scheduled"] = _scheduled;
    doc["nextId"] = _nextId;
    std::string failure;
    // The replace handler writes invalid UTF-8 in a title or text as a replacement character; the
    // default handler would throw out of the call that made the change.
    if (!AtomicFile::Write(_fileSystem, _file, doc.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace), failure)) {
        Log::Error(fmt::format("Notifications could not be saved to {}: {}.", _file.string(), failure));
    }
}

}  // namespace engine
