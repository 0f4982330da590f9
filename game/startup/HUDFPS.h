#pragma once
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace engine {
class Text;
}  // namespace engine

namespace game {

// The frame rate of development builds in a corner: the mean over every
// `frequency` seconds, green from 30 frames a second, red above 10, yellow below.
class HUDFPS : public engine::Component {
public:
    void Construct(engine::Text* textMesh) { TextMesh = textMesh; }

    bool updateColor = true;
    float frequency = 0.5f;
    int nbDecimal = 1;
    engine::Text* TextMesh = nullptr;

    const std::string& CurrentText() const { return _fps; }
    engine::Color CurrentColor() const { return _color; }

protected:
    void Update() override;

private:
    float _accum = 0.0f;
    int _frames = 0;
    float _sinceRefresh = 0.0f;
    engine::Color _color = engine::Color::White();
    std::string _fps;
};

}  // namespace game
