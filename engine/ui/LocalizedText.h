#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/ITermSource.h"

namespace engine {

class Text;

// Keeps the Text on its object showing a term in the current language. The
// term source is handed in by whoever builds the screen (no global lookup);
// without one the text shows the term key.
class LocalizedText : public Component {
public:
    LocalizedText() = default;
    LocalizedText(const ITermSource* source, std::string term, TermParams params = {})
        : _source(source), _term(std::move(term)), _params(std::move(params)) {}

    const std::string& Term() const { return _term; }
    void SetTerm(std::string term);
    const TermParams& Params() const { return _params; }
    void SetParams(TermParams params);
    // Replaces one parameter's value (adds it when absent).
    void SetParam(const std::string& name, std::string value);
    void SetTermSource(const ITermSource* source);
    // Re-reads the translation (after a language change).
    void Refresh();

protected:
    void OnEnable() override { Refresh(); }

private:
    const ITermSource* _source = nullptr;
    std::string _term;
    TermParams _params;
};

}  // namespace engine
