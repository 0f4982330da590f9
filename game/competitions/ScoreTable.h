#pragma once
#include <string>

#include "game/core/BigInt.h"

namespace game {

// One row of the event rating: a bot or the player. The score's only stored
// form is its short text (`sstringScore`), so every change goes through that
// text and carries its precision; `score` is the parsed copy for sorting.
struct ScoreTable {
    ScoreTable() = default;
    ScoreTable(int avatarIndex, std::string name, std::string sstringScore, int botId)
        : avatarIndex(avatarIndex),
          name(std::move(name)),
          sstringScore(std::move(sstringScore)),
          botId(botId),
          score(this->sstringScore) {}

    BigInt GetScore() const { return score; }
    void SetScore(const BigInt& value) {
        sstringScore = value.ToString();
        score = BigInt(sstringScore);
    }
    void AddScore(const BigInt& amount) {
        BigInt sum = score;
        sum.Add(amount);
        SetScore(sum);
    }
    void ResetScore() { SetScore(BigInt(0)); }

    int avatarIndex = 0;
    std::string name;
    std::string sstringScore = "0";
    int botId = 0;  // the player: -1
    BigInt score;
};

}  // namespace game
