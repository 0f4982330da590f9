/*
 * Stores each requested URL as its own string and answers with a preset result, without opening
 * anything.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/platform/IUrlOpener.h"

namespace engine {

// Test double: records the addresses.
class FakeUrlOpener final : public IUrlOpener {
public:
    bool OpenUrl(std::string_view url) override {
        opened.emplace_back(url);
        return result;
    }

    std::vector<std::string> opened;
    bool result = true;
};

}  // namespace engine
