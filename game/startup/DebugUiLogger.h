#pragma once
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Log.h"

namespace engine {
class LogListener;
class Text;
}  // namespace engine

namespace game {

// The on-screen log of development builds: the last ten lines of the game's
// log (warnings left out, a repeat dropped) in a text field. A line is a
// glimpse, never a dump: the values of the settings' secrets are masked, a
// JSON document in a line (a save record) is cut off at its first brace, and
// a long line is shortened.
class DebugUiLogger : public engine::Component {
public:
    static constexpr int MessagesBacklogSize = 10;
    static constexpr std::size_t MaxLineCharacters = 160;

    // textField may be null (then the error below is logged instead); secrets are the values
    // never to show (a mail password, an account, an ad unit).
    DebugUiLogger();
    ~DebugUiLogger() override;
    void Construct(engine::Text* textField, std::vector<std::string> secrets);

    // The text a log line shows; none for the lines the on-screen log leaves out (warnings).
    static std::optional<std::string> Format(engine::LogLevel level, std::string_view text,
                                             const std::vector<std::string>& secrets);
    // The line as the log gave it; runs on the thread that logged.
    void HandleLog(engine::LogLevel level, std::string_view text);

    const std::deque<std::string>& Messages() const { return _messages; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Show(const std::string& message);

    engine::Text* _textField = nullptr;
    std::vector<std::string> _secrets;
    std::deque<std::string> _messages;
    std::string _lastMessage;
    std::unique_ptr<engine::LogListener> _listener;
    // Lines heard since the last frame (any thread), shown by Update on the main thread.
    std::mutex _pendingMutex;
    std::vector<std::pair<engine::LogLevel, std::string>> _pending;
};

}  // namespace game
