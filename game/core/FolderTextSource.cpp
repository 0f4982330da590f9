/*
 * Looks a text up by name below one folder and returns its whole content, or nothing when the name
 * is refused or the file cannot be read.
 */
#include "game/core/FolderTextSource.h"

#include <fstream>
#include <iterator>

namespace game {

std::optional<std::string> FolderTextSource::GetTextAsset(std::string_view name) const {
    const std::filesystem::path relative{std::string(name)};
    if (name.empty() || relative.is_absolute() || relative.has_root_name()) return std::nullopt;
    // Compares whole path components, so "a/../b" is refused while "a..b.json" passes.
    for (const auto& part : relative)
        if (part == "..") return std::nullopt;

    std::error_code ec;
    const auto path = _folder / relative;
    if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) return std::nullopt;
    return text;
}

}  // namespace game
