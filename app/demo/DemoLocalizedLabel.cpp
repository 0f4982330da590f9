/*
 * Translates the current term into the object's TextMesh; a term source, when set, overwrites the
 * stored term.
 */
#include "app/demo/DemoLocalizedLabel.h"

#include "engine/render/TextMesh.h"

namespace app {

void DemoLocalizedLabel::Refresh() {
    auto* text = GetComponent<engine::TextMesh>();
    if (!text) return;
    if (_termSource) _term = _termSource();
    text->SetText(_terms.Translate(_term, _params ? _params() : engine::TermParams{}));
}

}  // namespace app
