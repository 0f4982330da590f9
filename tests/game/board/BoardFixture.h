/*
 * Joins the board world to a googletest fixture, so a TEST_F builds the scene itself by calling
 * Build.
 */
#pragma once
#include <gtest/gtest.h>

#include "tests/game/board/BoardWorld.h"

namespace game::boardtest {

class BoardTest : public ::testing::Test, public BoardWorld {
public:
    explicit BoardTest(std::function<void(nlohmann::json&)> editBalance = {},
                       std::function<void(nlohmann::json&)> editItems = {})
        : BoardWorld(std::move(editBalance), std::move(editItems)) {}
};

}  // namespace game::boardtest
