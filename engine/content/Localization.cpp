/*
 * Stores one term-to-text map per language and looks a term up in the current language first, then
 * in the fallback. Tables arrive as JSON text, either directly or from a bundle, and Translate()
 * passes the text it finds through FillParameters(). The set of terms already reported missing is
 * filled by the const lookup and emptied when tables or the current language change.
 */
#include "engine/content/Localization.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "engine/content/ContentBundle.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"

namespace engine {

bool Localization::AddLanguage(std::string_view language, std::string_view json) {
    const auto doc = JsonText::Parse(json);
    if (!doc || !doc->is_object()) {
        Log::Error(fmt::format("Localization table {} is malformed: not a JSON object.", language));
        return false;
    }
    std::map<std::string, std::string, std::less<>> table;
    for (const auto& [term, text] : doc->items()) {
        if (!text.is_string()) {
            Log::Error(fmt::format("Localization table {}: term {} is not a text.", language, term));
            continue;
        }
        table.emplace(term, text.get<std::string>());
    }
    // The table is stored only once it is complete, and it replaces the old one rather than
    // merging with it. Terms found only in the old table are gone, so when two bundles list the
    // same language the later one wins.
    _tables[std::string(language)] = std::move(table);
    // A term may have arrived with the new table: let it report again if still missing.
    _reportedMissing.clear();
    return true;
}

int Localization::AddLanguagesFrom(ContentBundle& bundle) {
    int loaded = 0;
    for (const auto& language : bundle.Names(ContentBundle::Kind::Localization)) {
        const auto text = bundle.GetLocalizationText(language);
        if (text && AddLanguage(language, *text)) ++loaded;
    }
    return loaded;
}

// The current and fallback languages stay selected and no event is raised. Until tables are added
// again, Translate() returns the keys.
void Localization::Clear() {
    _tables.clear();
    _reportedMissing.clear();
}

std::vector<std::string> Localization::Languages() const {
    std::vector<std::string> names;
    for (const auto& [name, table] : _tables) names.push_back(name);
    return names;
}

bool Localization::HasLanguage(std::string_view language) const { return _tables.find(language) != _tables.end(); }

bool Localization::SetLanguage(std::string_view language) {
    if (!HasLanguage(language)) {
        Log::Warning(fmt::format("Localization has no language {}; keeping {}.", language, _current));
        return false;
    }
    if (_current == language) return true;
    // The new language is set before the event is raised, so handlers that call Translate()
    // already get its texts.
    _current = std::string(language);
    _reportedMissing.clear();
    OnLanguageChanged.Raise();
    return true;
}

// The pointer refers into the stored table and is good only until that table is replaced or
// cleared. An empty text counts as found, so it does not lead to the fallback.
const std::string* Localization::Find(std::string_view language, std::string_view term) const {
    const auto table = _tables.find(language);
    if (table == _tables.end()) return nullptr;
    const auto it = table->second.find(term);
    return it == table->second.end() ? nullptr : &it->second;
}

bool Localization::HasTerm(std::string_view term) const {
    return Find(_current, term) != nullptr || Find(_fallback, term) != nullptr;
}

std::string Localization::Translate(std::string_view term, const TermParams& params) const {
    const std::string* text = Find(_current, term);
    if (!text) text = Find(_fallback, term);
    if (!text) {
        // emplace() reports an insertion only the first time, which limits the warning to one per
        // term until the set is cleared.
        if (_reportedMissing.emplace(term).second) {
            Log::Warning(fmt::format("Localization term {} is missing in {}.", term, _current));
        }
        return std::string(term);
    }
    return FillParameters(*text, params);
}

// Scans once from left to right and never looks at its own output. For "Hi {NAME}!" the braces are
// at 3 and 8, the name is the 4 characters from 4, and the scan resumes at 9 with "!".
std::string Localization::FillParameters(std::string_view text, const TermParams& params) {
    if (params.empty()) return std::string(text);
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t open = text.find('{', i);
        if (open == std::string_view::npos) break;
        const std::size_t close = text.find('}', open + 1);
        if (close == std::string_view::npos) break;
        // The name starts after the last '{' before the '}', so "{{NAME}" keeps one brace.
        const std::size_t nameStart = text.rfind('{', close) + 1;
        const std::string_view name = text.substr(nameStart, close - nameStart);
        // Copies what lies before the placeholder's own brace. In "{{NAME}" nameStart is 2, so one
        // character, the first brace, is copied.
        out.append(text.substr(i, nameStart - 1 - i));
        const auto param = std::find_if(params.begin(), params.end(), [&](const auto& p) { return p.first == name; });
        if (param != params.end()) {
            out.append(param->second);
        } else {
            // The length takes in both braces: for "{X}" nameStart is 1 and close is 2, which
            // gives 3 characters.
            out.append(text.substr(nameStart - 1, close - nameStart + 2));
        }
        i = close + 1;
    }
    // This also keeps a '{' that has no closing brace, since the loop stops without consuming it.
    out.append(text.substr(i));
    return out;
}

}  // namespace engine
