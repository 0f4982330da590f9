#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace tools {

// Writes a looping tune from a small recipe: chord progression, tempo, key, a seeded
// melody in phrases (A A' B A), bass, arpeggio, pad and light drums.
class MusicComposer {
public:
    static std::string Render(const nlohmann::json& recipe);
    static double LoopSeconds(const nlohmann::json& recipe);
};

}  // namespace tools
