/*
 * Puts a translated term into the Text on the same object. Each setter stores its value and then
 * refreshes, so the shown text follows at once.
 */
#include "engine/ui/LocalizedText.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace engine {

void LocalizedText::SetTerm(std::string term) {
    _term = std::move(term);
    Refresh();
}

void LocalizedText::SetParams(TermParams params) {
    _params = std::move(params);
    Refresh();
}

void LocalizedText::SetParam(const std::string& name, std::string value) {
    // The first entry with this name is replaced in place, which keeps the order of the
    // parameters.
    for (auto& [key, current] : _params) {
        if (key == name) {
            current = std::move(value);
            Refresh();
            return;
        }
    }
    _params.emplace_back(name, std::move(value));
    Refresh();
}

void LocalizedText::SetTermSource(const ITermSource* source) {
    _source = source;
    Refresh();
}

void LocalizedText::Refresh() {
    auto* text = GetComponent<Text>();
    // Without a Text the stored term and parameters stay, ready for a later refresh.
    if (!text) return;
    if (_term.empty()) {
        text->SetText({});
        return;
    }
    text->SetText(_source ? _source->Translate(_term, _params) : _term);
}

}  // namespace engine
