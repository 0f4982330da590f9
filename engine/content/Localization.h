#pragma once
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/ui/ITermSource.h"

namespace engine {

class ContentBundle;

// Player-facing texts by term key, one table per language ("English"), read
// from the bundles' "loc/<Language>.json" ({"TermKey": "Text with {NAME}"}).
// A term missing from the current language falls back to the fallback
// language; missing there too, the key itself is shown and logged once per term.
class Localization final : public ITermSource {
public:
    static constexpr std::string_view DefaultLanguage = "English";

    Localization() = default;

    // Adds or replaces the table of `language` from its JSON text. A malformed
    // table is logged and changes nothing; non-text entries are logged and skipped.
    bool AddLanguage(std::string_view language, std::string_view json);
    // Adds every table the bundle lists; returns how many loaded.
    int AddLanguagesFrom(ContentBundle& bundle);
    void Clear();

    std::vector<std::string> Languages() const;
    bool HasLanguage(std::string_view language) const;
    // Unknown languages are logged and ignored (the current one stays).
    bool SetLanguage(std::string_view language);
    const std::string& CurrentLanguage() const { return _current; }
    void SetFallbackLanguage(std::string_view language) { _fallback = std::string(language); }

    bool HasTerm(std::string_view term) const;
    // The term in the current language with every "{NAME}" whose NAME is given
    // replaced by its value. Values are inserted as they are (never scanned for
    // more placeholders); placeholders without a value stay visible.
    std::string Translate(std::string_view term, const TermParams& params = {}) const override;

    // Fills "{NAME}" placeholders of any text.
    static std::string FillParameters(std::string_view text, const TermParams& params);

    Event<> OnLanguageChanged;

private:
    const std::string* Find(std::string_view language, std::string_view term) const;

    std::map<std::string, std::map<std::string, std::string, std::less<>>, std::less<>> _tables;
    std::string _current{DefaultLanguage};
    std::string _fallback{DefaultLanguage};
    mutable std::set<std::string, std::less<>> _reportedMissing;
};

}  // namespace engine
