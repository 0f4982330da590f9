#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/ITermSource.h"

namespace app {

// Keeps the TextMesh of its object showing a localized term; the parameters
// are asked for every frame, so counters and language switches show at once.
class DemoLocalizedLabel : public engine::Component {
public:
    DemoLocalizedLabel(const engine::ITermSource& terms, std::string term,
                       std::function<engine::TermParams()> params = {})
        : _terms(terms), _term(std::move(term)), _params(std::move(params)) {}

    void SetTerm(std::string term) { _term = std::move(term); }
    // Asked every frame for the term to show (a state that picks its line).
    void SetTermSource(std::function<std::string()> source) { _termSource = std::move(source); }

protected:
    void Start() override { Refresh(); }
    void LateUpdate() override { Refresh(); }

private:
    void Refresh();
    const engine::ITermSource& _terms;
    std::string _term;
    std::function<engine::TermParams()> _params;
    std::function<std::string()> _termSource;
};

}  // namespace app
