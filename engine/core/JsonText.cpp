/*
 * Scans the raw text once with a counter instead of recursion, so the check itself uses no extra
 * stack however deep the text nests.
 */
#include "engine/core/JsonText.h"

#include <fmt/format.h>

namespace engine {

bool JsonText::IsNestedDeeperThan(std::string_view text, int limit) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (inString) {
            // In "a\"[" the escaped quote does not end the string, so the bracket after it is not
            // counted.
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') inString = true;
        else if ((c == '[' || c == '{') && ++depth > limit) return true;
        else if (c == ']' || c == '}') --depth;
    }
    return false;
}

std::string JsonText::NestingError() { return fmt::format("nested deeper than {} levels", MaxNesting); }

}  // namespace engine
