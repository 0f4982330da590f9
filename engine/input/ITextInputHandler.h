#pragma once
#include <string_view>

#include "engine/input/TextKey.h"

namespace engine {

// The selected object of the EventSystem that takes typed text (an input field).
class ITextInputHandler {
public:
    virtual ~ITextInputHandler() = default;
    virtual void OnTextInput(std::string_view utf8) = 0;
    virtual void OnTextKey(TextKey key) = 0;
    // Focus moved elsewhere (another selection, a tap outside).
    virtual void OnDeselect() = 0;
};

}  // namespace engine
