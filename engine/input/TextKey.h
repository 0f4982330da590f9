#pragma once
#include <cstdint>

namespace engine {

// Editing keys the platform layer forwards while a text field has focus
// (typed characters arrive as UTF-8 text instead).
enum class TextKey : std::uint8_t {
    Backspace,
    Delete,
    Left,
    Right,
    Home,
    End,
    Enter,
    Escape,
};

}  // namespace engine
