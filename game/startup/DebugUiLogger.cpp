/*
 * Shows recent log lines in a text field while the component is enabled. The listener passes each
 * line to HandleLog, which queues it under a mutex on the thread that logged; Update takes the
 * queue, and Format and Show do the rest there.
 */
#include "game/startup/DebugUiLogger.h"

#include "engine/core/LogListener.h"
#include "engine/ui/Text.h"

namespace game {

namespace {

const char* LevelName(engine::LogLevel level) {
    switch (level) {
        case engine::LogLevel::Info: return "Info";
        case engine::LogLevel::Warning: return "Warning";
        case engine::LogLevel::Error: return "Error";
    }
    return "Log";
}

// Cuts `text` to at most `limit` code points, never inside a UTF-8 sequence.
std::string Shortened(std::string text, std::size_t limit) {
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Bytes of the form 10xxxxxx continue a character and are not counted. With limit 2, "aéb"
        // is cut at the first byte of b and gives "aé...", while "aé" stays whole.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
        if (characters++ == limit) return text.substr(0, i) + "...";
    }
    return text;
}

}  // namespace

DebugUiLogger::DebugUiLogger() = default;
// Defined here because the unique_ptr needs the complete LogListener, which the header only
// declares.
DebugUiLogger::~DebugUiLogger() = default;

void DebugUiLogger::Construct(engine::Text* textField, std::vector<std::string> secrets) {
    _textField = textField;
    _secrets.clear();
    for (auto& secret : secrets)
        if (!secret.empty()) _secrets.push_back(std::move(secret));
}

std::optional<std::string> DebugUiLogger::Format(engine::LogLevel level, std::string_view text,
                                                 const std::vector<std::string>& secrets) {
    if (level == engine::LogLevel::Warning) return std::nullopt;
    std::string line(text);
    // Masking precedes shortening, or a secret split by the cut would no longer match.
    for (const std::string& secret : secrets) {
        // An empty string matches everywhere, so the loop below would never end.
        if (secret.empty()) continue;
        for (auto at = line.find(secret); at != std::string::npos; at = line.find(secret, at + 3))
            line.replace(at, secret.size(), "***");
    }
    // A save record (or any document) logged whole would fill the screen with the player's data.
    if (const auto brace = line.find('{'); brace != std::string::npos && line.find('"', brace) != std::string::npos)
        line = line.substr(0, brace) + "{...}";
    return std::string(LevelName(level)) + ": " + Shortened(std::move(line), MaxLineCharacters);
}

void DebugUiLogger::HandleLog(engine::LogLevel level, std::string_view text) {
    // At 40 waiting lines the oldest makes room for the new one.
    std::lock_guard lock(_pendingMutex);
    // A flood between two frames keeps only what the backlog can show.
    if (_pending.size() >= 4 * MessagesBacklogSize) _pending.erase(_pending.begin());
    _pending.emplace_back(level, std::string(text));
}

void DebugUiLogger::OnEnable() {
    _listener = std::make_unique<engine::LogListener>(
        [this](engine::LogLevel level, std::string_view text) { HandleLog(level, text); });
}

void DebugUiLogger::OnDisable() { _listener.reset(); }

void DebugUiLogger::Update() {
    std::vector<std::pair<engine::LogLevel, std::string>> lines;
    {
        // The lock covers only the swap: Show may log, which leads back to HandleLog and the same
        // mutex.
        std::lock_guard lock(_pendingMutex);
        lines.swap(_pending);
    }
    for (const auto& [level, text] : lines)
        if (auto message = Format(level, text, _secrets)) Show(*message);
}

void DebugUiLogger::Show(const std::string& message) {
    if (message == _lastMessage) return;
    // Set before the null check, so that the error logged below is recognised as a repeat instead
    // of returning each frame.
    _lastMessage = message;
    if (!_textField) {
        // Heard again next frame as a line of its own, and dropped then as a repeat.
        engine::Log::Error("TextField is null. Can't show log.");
        return;
    }
    _messages.push_back(message);
    while (static_cast<int>(_messages.size()) > MessagesBacklogSize) _messages.pop_front();
    std::string all;
    for (const std::string& line : _messages) all += line + "\n";
    _textField->SetText(all);
}

}  // namespace game
