#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "game/core/IConfigTextSource.h"

namespace game {

// Text assets read from the files of one folder: "<folder>/<name>".
// Names that would leave the folder (absolute, "..") give none.
class FolderTextSource final : public IConfigTextSource {
public:
    explicit FolderTextSource(std::filesystem::path folder) : _folder(std::move(folder)) {}

    std::optional<std::string> GetTextAsset(std::string_view name) const override;

    const std::filesystem::path& Folder() const { return _folder; }

private:
    std::filesystem::path _folder;
};

}  // namespace game
