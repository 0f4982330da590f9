/*
 * Edits one line of UTF-8 text with a caret counted in characters, and shows it through a separate
 * text component. Text set by code and text typed by the user both pass through Insert, which
 * filters by content type and limit; a real difference then goes to Changed, which updates the
 * display and raises OnValueChanged. Focus starts in ActivateInputField and ends in EndEdit,
 * reached directly or through the event system's deselection. Typed text and keys are ignored
 * without focus.
 */
#include "engine/ui/InputField.h"

#include <charconv>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/EventSystem.h"
#include "engine/render/ColorConvert.h"
#include "engine/render/Font.h"
#include "engine/render/RenderContext.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRasterizer.h"
#include "engine/render/TextWrap.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

// Byte offsets of each character start, plus the end.
std::vector<size_t> CharacterStarts(const std::string& text) {
    // For a one-byte character followed by a two-byte one the result is 0, 1, 3, so each caret
    // position from 0 to the length has an offset. The step is at least one byte, which keeps the
    // loop moving on bytes that start no character.
    std::vector<size_t> starts;
    for (size_t i = 0; i < text.size();) {
        starts.push_back(i);
        i += static_cast<size_t>(std::max(1, TextWrap::Utf8Length(static_cast<unsigned char>(text[i]))));
    }
    starts.push_back(text.size());
    return starts;
}

}  // namespace

int InputField::Length() const { return static_cast<int>(CharacterStarts(_text).size()) - 1; }

void InputField::SetContentType(ContentType type) {
    _contentType = type;
    // Runs the existing text through the new filter: "12a" becomes "12" for integers. The copy is
    // needed because SetText takes a view and clears _text before reading it.
    SetText(std::string(_text));
}

void InputField::SetCharacterLimit(int limit) {
    // Zero means no limit, and negative values are treated as zero. Setting the text again cuts
    // off what no longer fits.
    _characterLimit = limit < 0 ? 0 : limit;
    SetText(std::string(_text));
}

void InputField::SetTextComponent(Text* text) {
    _textComponent = text;
    UpdateDisplay();
}

void InputField::SetPlaceholder(Graphic* placeholder) {
    _placeholder = placeholder;
    UpdateDisplay();
}

void InputField::SetText(std::string_view text) {
    const std::string before = _text;
    _text.clear();
    // Insert writes at the caret, so an old position would point past the end of the emptied text.
    _caret = 0;
    Insert(text);
    if (_text != before) Changed();
    UpdateDisplay();
}

bool InputField::Accepts(char32_t ch, int at) const {
    if (ch < 0x20 || ch == 0x7f) return false;  // one line: no control characters
    if (_contentType == ContentType::IntegerNumber) {
        if (ch >= '0' && ch <= '9') {
            // Nothing may stand before a minus sign.
            return !(at == 0 && !_text.empty() && _text[0] == '-');
        }
        // A minus fits only at the front and only once. A lone "-" may therefore stand while
        // typing, though IntegerValue gives no value for it.
        return ch == '-' && at == 0 && (_text.empty() || _text[0] != '-');
    }
    return true;
}

void InputField::Insert(std::string_view utf8) {
    for (size_t i = 0; i < utf8.size();) {
        const unsigned char lead = static_cast<unsigned char>(utf8[i]);
        const int length = TextWrap::Utf8Length(lead);
        if (length <= 0 || i + static_cast<size_t>(length) > utf8.size()) break;  // broken UTF-8 ends the input
        // The mask keeps the payload bits of the lead byte, and each following byte adds six more:
        // C3 A9 gives 3, then 3 * 64 + 41 = 233.
        char32_t ch = length == 1 ? lead : lead & (0x7f >> length);
        for (int k = 1; k < length; ++k) ch = (ch << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3f);
        const std::string_view piece = utf8.substr(i, static_cast<size_t>(length));
        // Advanced before the checks, so a refused character is skipped and the rest is still
        // tried; reaching the limit ends the input instead.
        i += static_cast<size_t>(length);
        if (_characterLimit > 0 && Length() >= _characterLimit) break;
        if (!Accepts(ch, _caret)) continue;
        // Recomputed for each character, since the previous insertion has shifted the offsets.
        const auto starts = CharacterStarts(_text);
        _text.insert(starts[static_cast<size_t>(_caret)], piece);
        ++_caret;
    }
}

void InputField::Changed() {
    // The display is updated first, so listeners find it matching the new text.
    UpdateDisplay();
    OnValueChanged.Raise(_text);
}

void InputField::UpdateDisplay() {
    if (Text* text = _textComponent.Get()) text->SetText(_text);
    if (Graphic* placeholder = _placeholder.Get()) placeholder->SetEnabled(_text.empty() && !_focused);
}

std::optional<long long> InputField::IntegerValue() const {
    if (_text.empty()) return std::nullopt;
    long long value = 0;
    const char* begin = _text.data();
    const char* end = begin + _text.size();
    const auto [ptr, error] = std::from_chars(begin, end, value);
    // The whole text must be one number; a number too large for long long also gives no value.
    if (error != std::errc{} || ptr != end) return std::nullopt;
    return value;
}

void InputField::ActivateInputField() {
    if (!IsActiveAndEnabled() || !_interactable || !CanvasGroup::AllowsInteraction(GetGameObject())) return;
    if (Scene* scene = GetScene()) {
        if (EventSystem* events = EventSystem::FindIn(*scene)) events->SetSelectedGameObject(GetGameObject());
    }
    _focused = true;
    _caret = Length();
    UpdateDisplay();
}

void InputField::DeactivateInputField() {
    if (!_focused) return;
    if (Scene* scene = GetScene()) {
        if (EventSystem* events = EventSystem::FindIn(*scene); events && events->SelectedGameObject() == GetGameObject()) {
            // EndEdit has then already run through OnDeselect, hence the return. A focused field
            // that isn't the selected object, or has no event system, ends its edit directly
            // below.
            events->SetSelectedGameObject(nullptr);  // calls OnDeselect
            return;
        }
    }
    EndEdit();
}

void InputField::EndEdit() {
    if (!_focused) return;
    // Cleared before the event is raised, so a listener that deactivates the field again returns
    // at once and OnEndEdit isn't raised twice.
    _focused = false;
    UpdateDisplay();
    OnEndEdit.Raise(_text);
}

void InputField::OnPointerClick(PointerEventData&) { ActivateInputField(); }

void InputField::OnTextInput(std::string_view utf8) {
    if (!_focused) return;
    const std::string before = _text;
    Insert(utf8);
    // Raised at most once per call, however many characters came in, and not at all if each was
    // refused.
    if (_text != before) Changed();
}

void InputField::OnTextKey(TextKey key) {
    if (!_focused) return;
    // Offsets are taken before the edit; erasing the bytes between two neighbouring starts removes
    // a whole character and leaves valid boundaries.
    const auto starts = CharacterStarts(_text);
    const int length = static_cast<int>(starts.size()) - 1;
    switch (key) {
        case TextKey::Backspace:
            if (_caret > 0) {
                _text.erase(starts[static_cast<size_t>(_caret - 1)],
                            starts[static_cast<size_t>(_caret)] - starts[static_cast<size_t>(_caret - 1)]);
                --_caret;
                Changed();
            }
            break;
        case TextKey::Delete:
            if (_caret < length) {
                _text.erase(starts[static_cast<size_t>(_caret)],
                            starts[static_cast<size_t>(_caret + 1)] - starts[static_cast<size_t>(_caret)]);
                Changed();
            }
            break;
        case TextKey::Left: _caret = std::max(0, _caret - 1); break;
        case TextKey::Right: _caret = std::min(length, _caret + 1); break;
        case TextKey::Home: _caret = 0; break;
        case TextKey::End: _caret = length; break;
        case TextKey::Enter:
        // Both keys end the edit and keep the text as typed.
        case TextKey::Escape: DeactivateInputField(); break;
    }
}

void InputField::OnDeselect() { EndEdit(); }

void InputField::OnDisable() { DeactivateInputField(); }

// Draws only the caret; the text component holds the text itself.
void InputField::Render(RenderContext& context) {
    Text* text = _textComponent.Get();
    if (!_focused || !text) return;
    // Blinks twice a second on real time, so a paused game still shows it.
    if (std::fmod(GetTime().UnscaledTime(), 1.0) >= 0.5) return;
    const RectTransform* rect = text->GetRectTransform();
    if (!rect) return;
    const Rect r = rect->GetRect();
    // Both stay zero without a rasterizer or font, which puts the caret where an empty text would
    // begin.
    float caretX = 0.0f, width = 0.0f;
    if (TextRasterizer* rasterizer = context.Text(); rasterizer && text->GetFont()) {
        TextStyle style;
        style.pixelSize = text->FontSize();
        const auto starts = CharacterStarts(_text);
        const std::string_view before(_text.data(), starts[static_cast<size_t>(std::clamp(_caret, 0, Length()))]);
        caretX = rasterizer->Measure(*text->GetFont(), before, style).width;
        width = rasterizer->Measure(*text->GetFont(), _text, style).width;
    }
    const int column = static_cast<int>(text->Alignment()) % 3;
    // The free width is shared out by column: 0, half or all of it goes to the left. With a width
    // of 200, text 80 wide and column 1, the text starts 60 in, and the caret follows after the
    // measured part before it.
    const float x = r.x + (r.width - width) * (column * 0.5f) + caretX;
    const float h = text->FontSize();
    const float y = r.y + r.height * 0.5f - h * 0.5f;
    const Affine2D local = LocalToWorld(*rect);
    const Color32 color = ToColor32(text->GetColor());
    // The caret is 6% of the font size wide but at least 2 units: size 50 gives 3, size 20 gives
    // 2.
    const float x0 = x, x1 = x + std::max(2.0f, h * 0.06f), y0 = y, y1 = y + h;
    std::array<RenderVertex, 4> quad{{{x0, y0, color, 0, 0}, {x1, y0, color, 0, 0}, {x1, y1, color, 0, 0}, {x0, y1, color, 0, 0}}};
    for (auto& v : quad) {
        const float px = v.x, py = v.y;
        v.x = local.MapX(px, py);
        v.y = local.MapY(px, py);
    }
    context.DrawQuad(nullptr, quad);
}

}  // namespace engine
