#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// Named parameters of a term, in the order given: {"count", "5"} fills "{count}".
using TermParams = std::vector<std::pair<std::string, std::string>>;

// Where LocalizedText gets its words; the content layer's Localization implements it.
class ITermSource {
public:
    virtual ~ITermSource() = default;
    // Returns the term in the current language with its parameters filled in; a missing term
    // returns the term key itself so the screen shows something readable.
    virtual std::string Translate(std::string_view term, const TermParams& params) const = 0;
};

}  // namespace engine
