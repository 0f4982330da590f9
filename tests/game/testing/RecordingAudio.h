#pragma once
#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/economy/IAudioPlayer.h"

namespace game::testing {

// The sound service as a record of what was asked of it; with a journal it
// also writes each call there, in order with the other doubles.
class RecordingAudio final : public IAudioPlayer {
public:
    RecordingAudio() = default;
    explicit RecordingAudio(std::vector<std::string>& journal) : _journal(&journal) {}

    void PlaySound(SoundId id) override {
        Sounds.push_back(id);
        Note(fmt::format("sound {}", EnumName(id)));
    }
    void SpeedBoostStatusChanged(bool active) override {
        SpeedBoostStates.push_back(active);
        Note(fmt::format("audio speed boost {}", active));
    }
    void IncomeBoostStatusChanged(bool active) override {
        IncomeBoostStates.push_back(active);
        Note(fmt::format("audio income boost {}", active));
    }

    std::vector<SoundId> Sounds;
    std::vector<bool> SpeedBoostStates, IncomeBoostStates;

private:
    void Note(std::string line) {
        if (_journal) _journal->push_back(std::move(line));
    }
    std::vector<std::string>* _journal = nullptr;
};

}  // namespace game::testing
