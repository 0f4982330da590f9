/*
 * Builds child rectangles and puts images or labels on them. Rect and Stretch create the object
 * and return it, and AddImage and AddText then attach a component to such an object and return
 * that for further tuning.
 */
#include "game/startup/StartupUi.h"

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {

engine::GameObject* StartupUi::Rect(engine::GameObject& parent, const std::string& name, engine::Vector2 anchor,
                                    engine::Vector2 position, engine::Vector2 size) {
    engine::GameObject* object = parent.CreateChild<engine::RectTransform>(name);
    // The cast holds because the child was just created with a RectTransform as its transform.
    auto& rect = static_cast<engine::RectTransform&>(object->GetTransform());
    // With both anchors on one point the size delta is the full size, whatever the parent
    // measures.
    rect.SetAnchors(anchor, anchor);
    rect.SetPivot({0.5f, 0.5f});
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return object;
}

engine::GameObject* StartupUi::Stretch(engine::GameObject& parent, const std::string& name) {
    engine::GameObject* object = parent.CreateChild<engine::RectTransform>(name);
    static_cast<engine::RectTransform&>(object->GetTransform()).StretchToParent();
    return object;
}

engine::Image* StartupUi::AddImage(engine::GameObject& object, std::shared_ptr<engine::Sprite> sprite,
                                   engine::Color color, bool preserveAspect) {
    // Read the border before the sprite is moved into the image; afterwards this pointer is null
    // and no image would be sliced.
    const bool sliced = sprite && !sprite->Border().IsZero();
    auto* image = object.AddComponent<engine::Image>(std::move(sprite), color);
    if (sliced) image->SetType(engine::Image::Type::Sliced);
    image->SetPreserveAspect(preserveAspect);
    return image;
}

engine::Text* StartupUi::AddText(engine::GameObject& object, std::shared_ptr<engine::Font> font, std::string text,
                                 float size, engine::Color color, float outline) {
    auto* label = object.AddComponent<engine::Text>(std::move(font), std::move(text), size);
    label->SetColor(color);
    if (outline > 0.0f) label->SetOutline(outline, kOutline);
    return label;
}

}  // namespace game
