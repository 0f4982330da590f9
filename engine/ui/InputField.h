#pragma once
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/input/IPointerClickHandler.h"
#include "engine/input/ITextInputHandler.h"
#include "engine/render/Renderable.h"

namespace engine {

class Graphic;
class Text;

// A one-line text box. A tap gives it the keyboard focus (the EventSystem's
// selection, which the platform layer feeds with typed text); Enter or losing
// the focus ends the edit and raises OnEndEdit. The IntegerNumber content type
// accepts digits and one leading minus only, so whatever reaches the game
// parses (IntegerValue). Draws its caret while focused.
class InputField : public Renderable, public IPointerClickHandler, public ITextInputHandler {
public:
    enum class ContentType { Standard, IntegerNumber };

    Event<const std::string&> OnValueChanged;
    Event<const std::string&> OnEndEdit;

    const std::string& GetText() const { return _text; }
    // Filtered by the content type and the character limit like typed text.
    void SetText(std::string_view text);
    ContentType GetContentType() const { return _contentType; }
    void SetContentType(ContentType type);
    // In characters (code points); 0 for none.
    int CharacterLimit() const { return _characterLimit; }
    void SetCharacterLimit(int limit);
    void SetTextComponent(Text* text);
    void SetPlaceholder(Graphic* placeholder);
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool value) { _interactable = value; }

    // The value of an integer field; none when empty, a lone minus or out of range.
    std::optional<long long> IntegerValue() const;
    bool IsFocused() const { return _focused; }
    // Caret position in characters from the start.
    int CaretPosition() const { return _caret; }
    void ActivateInputField();
    void DeactivateInputField();

    void OnPointerClick(PointerEventData& eventData) override;
    void OnTextInput(std::string_view utf8) override;
    void OnTextKey(TextKey key) override;
    void OnDeselect() override;

    void Render(RenderContext& context) override;

protected:
    void Awake() override { UpdateDisplay(); }
    void OnDisable() override;

private:
    // Inserts at the caret what the content type and the limit allow.
    void Insert(std::string_view utf8);
    bool Accepts(char32_t ch, int atCharacter) const;
    void UpdateDisplay();
    void Changed();
    void EndEdit();
    int Length() const;

    std::string _text;
    ContentType _contentType = ContentType::Standard;
    int _characterLimit = 0;
    int _caret = 0;
    bool _focused = false;
    bool _interactable = true;
    Ref<Text> _textComponent;
    Ref<Graphic> _placeholder;
};

}  // namespace engine
