/*
 * Keeps two trees of folders in memory: _visible, which the calls read and change, and _durable,
 * which SyncFolder updates. Both hold pointers to the same File objects, and a File carries its
 * own synced bytes, so names and contents reach the disk separately. A replacement that survives a
 * cut goes through OpenForWrite, Write, SyncFile, Rename and then SyncFolder. Changing calls ask
 * Change(), which counts them and refuses them once the budget of CutAfter is used up; PowerLoss
 * then rebuilds both trees from what was synced.
 */
#pragma once
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "engine/core/IFileSystem.h"

namespace game::savetest {

// A file system in memory that keeps only what a power cut keeps: the bytes
// of a file once the file is synced, and the entries of a folder (new, renamed
// and removed names) once the folder is synced. CutAfter(n) lets n more
// changing calls through and fails every one after it, as if the power went
// at that moment; PowerLoss() then throws away everything not yet on disk.
class PowerLossFileSystem final : public engine::IFileSystem {
public:
    // `root` and the folders above it exist and are on disk.
    explicit PowerLossFileSystem(const std::filesystem::path& root) {
        // Walks up until parent_path() gives the path itself or nothing: for /a/b it enters /a/b,
        // /a and /, and names each lower folder in the one above it.
        for (auto f = Key(root); ; f = f.parent_path()) {
            _visible[f];
            if (f == f.parent_path() || f.empty()) break;
            _visible[f.parent_path()].folders.insert(f.filename().string());
        }
        _durable = _visible;
    }

    void CutAfter(int changes) { _changesLeft = changes; }
    // At 0 the budget is spent but no call was refused yet; -1 means that one was.
    bool WasCut() const { return _changesLeft && *_changesLeft < 0; }
    // The changing calls so far.
    int Changes() const { return _changes; }

    void PowerLoss() {
        std::map<std::filesystem::path, Folder> survived;
        // Folders survive through their parent's entries on disk; their own
        // entries only if they were synced.
        std::vector<std::filesystem::path> pending;
        for (const auto& [path, folder] : _durable) {
            if (path == path.parent_path() || path.empty()) pending.push_back(path);
        }
        // Goes down from the roots through synced names. A folder whose name is synced but whose
        // own entries are not comes back empty; one that was synced while its parent was not is
        // out of reach and is lost.
        while (!pending.empty()) {
            const auto path = pending.back();
            pending.pop_back();
            const auto found = _durable.find(path);
            Folder folder = found != _durable.end() ? found->second : Folder{};
            for (const auto& name : folder.folders) pending.push_back(path / name);
            // A file whose name was synced before its bytes comes back empty.
            for (auto& [name, file] : folder.files) file->data = file->durableData;
            survived[path] = std::move(folder);
        }
        _visible = survived;
        _durable = survived;
        _open.clear();
        _changesLeft.reset();
    }

    EntryKind Kind(const std::filesystem::path& path, std::error_code& error) override {
        error.clear();
        const auto key = Key(path);
        if (_visible.count(key)) return EntryKind::Folder;
        const auto parent = _visible.find(key.parent_path());
        if (parent != _visible.end() && parent->second.files.count(key.filename().string())) return EntryKind::File;
        return EntryKind::Missing;
    }
    std::error_code ReadFile(const std::filesystem::path& path, std::string& text) override {
        auto file = Find(path);
        if (!file) return std::make_error_code(std::errc::no_such_file_or_directory);
        text = file->data;
        return {};
    }
    std::error_code CreateFolder(const std::filesystem::path& path) override {
        const auto key = Key(path);
        // An existing folder is a success that uses up no change.
        if (_visible.count(key)) return {};
        if (!Change()) return Cut();
        auto parent = _visible.find(key.parent_path());
        if (parent == _visible.end()) return std::make_error_code(std::errc::no_such_file_or_directory);
        parent->second.folders.insert(key.filename().string());
        _visible[key];
        return {};
    }
    std::error_code OpenForWrite(const std::filesystem::path& path, Handle& handle) override {
        if (!Change()) return Cut();
        const auto key = Key(path);
        auto parent = _visible.find(key.parent_path());
        if (parent == _visible.end()) return std::make_error_code(std::errc::no_such_file_or_directory);
        auto& file = parent->second.files[key.filename().string()];
        if (!file) file = std::make_shared<File>();
        // Empties the visible bytes only. durableData keeps the last synced text, which comes back
        // if the power goes before SyncFile.
        file->data.clear();
        handle = _nextHandle++;
        _open[handle] = file;
        return {};
    }
    std::error_code Write(Handle handle, std::string_view data) override {
        if (!Change()) return Cut();
        // at() throws std::out_of_range for a handle that is closed or was not given out.
        _open.at(handle)->data += data;
        return {};
    }
    std::error_code SyncFile(Handle handle) override {
        if (!Change()) return Cut();
        auto& file = *_open.at(handle);
        file.durableData = file.data;
        return {};
    }
    std::error_code Close(Handle handle) override {
        // Frees the handle even after the cut, and does not count as a change.
        _open.erase(handle);
        return WasCut() ? Cut() : std::error_code{};
    }
    std::error_code Rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
        if (!Change()) return Cut();
        const auto source = Key(from), target = Key(to);
        auto file = Find(from);
        if (!file || !_visible.count(target.parent_path())) return std::make_error_code(std::errc::no_such_file_or_directory);
        // Erasing before inserting keeps the file when both paths are the same. The durable tree
        // still has the old names, so without a SyncFolder a loss undoes the rename.
        _visible[source.parent_path()].files.erase(source.filename().string());
        _visible[target.parent_path()].files[target.filename().string()] = file;
        return {};
    }
    std::error_code SyncFolder(const std::filesystem::path& folder) override {
        if (!Change()) return Cut();
        const auto key = Key(folder);
        if (!_visible.count(key)) return std::make_error_code(std::errc::no_such_file_or_directory);
        // Copies names, not bytes: a file listed here still needs SyncFile, and a subfolder needs
        // its own SyncFolder.
        _durable[key] = _visible[key];
        return {};
    }
    std::error_code Remove(const std::filesystem::path& path) override {
        const auto key = Key(path);
        auto parent = _visible.find(key.parent_path());
        if (parent == _visible.end() || !parent->second.files.count(key.filename().string())) return {};
        if (!Change()) return Cut();
        parent->second.files.erase(key.filename().string());
        return {};
    }
    std::error_code Copy(const std::filesystem::path& from, const std::filesystem::path& to) override {
        if (!Change()) return Cut();
        auto file = Find(from);
        if (!file) return std::make_error_code(std::errc::no_such_file_or_directory);
        const auto key = Key(to);
        // A new File, so later writes to one do not show in the other. Its durableData starts
        // empty, whatever was synced for the source.
        auto copy = std::make_shared<File>();
        copy->data = file->data;
        _visible[key.parent_path()].files[key.filename().string()] = copy;
        return {};
    }

private:
    struct File {
        std::string data;
        std::string durableData;
    };
    struct Folder {
        std::map<std::string, std::shared_ptr<File>> files;
        std::set<std::string> folders;
    };

    static std::filesystem::path Key(const std::filesystem::path& path) {
        auto key = path.lexically_normal();
        // lexically_normal keeps a trailing slash, so /a/b/ would be another key than /a/b; the
        // root itself stays as it is.
        if (key.has_filename() == false && key.has_parent_path() && key != key.root_path()) key = key.parent_path();
        return key;
    }
    std::shared_ptr<File> Find(const std::filesystem::path& path) const {
        const auto key = Key(path);
        const auto parent = _visible.find(key.parent_path());
        if (parent == _visible.end()) return nullptr;
        const auto file = parent->second.files.find(key.filename().string());
        return file == parent->second.files.end() ? nullptr : file->second;
    }
    // False once the power is gone: the call must change nothing.
    bool Change() {
        // With CutAfter(1) the first call takes the budget from 1 to 0 and passes; the second
        // finds 0, sets -1 and fails, as do those after it until CutAfter or PowerLoss.
        if (_changesLeft) {
            if (*_changesLeft <= 0) {
                *_changesLeft = -1;
                return false;
            }
            --*_changesLeft;
        }
        ++_changes;
        return true;
    }
    static std::error_code Cut() { return std::make_error_code(std::errc::io_error); }

    std::map<std::filesystem::path, Folder> _visible;
    std::map<std::filesystem::path, Folder> _durable;
    // A handle keeps its File alive, so writes still reach it after a rename or removal.
    std::map<Handle, std::shared_ptr<File>> _open;
    Handle _nextHandle = 3;
    std::optional<int> _changesLeft;
    int _changes = 0;
};

}  // namespace game::savetest
