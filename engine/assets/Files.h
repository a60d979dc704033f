#pragma once

#include <cstddef>
#include <filesystem>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The outcome of one file operation. Never thrown: every operation returns one.
struct [[nodiscard]] FileStatus {
    std::string error;  // empty on success; else what failed, the path and the system's reason

    bool ok() const noexcept { return error.empty(); }
    explicit operator bool() const noexcept { return ok(); }
};

template <class T>
struct [[nodiscard]] FileResult : FileStatus {
    T value{};  // meaningful only when ok()
};

// The one way the game touches the data folder (the save, its backups, logs it writes itself).
// Paths are used as given: callers join them onto Application::PersistentDataPath().
class Files {
public:
    virtual ~Files() = default;

    // True when a file or folder is at `path`; a path that cannot be examined reads as absent.
    virtual bool Exists(const std::filesystem::path& path) const = 0;
    static constexpr std::size_t kNoLimit = std::numeric_limits<std::size_t>::max();

    // The whole of a regular file. Anything else at `path` (a folder, a named pipe, a device) is an error
    // found without reading from it or waiting on it; so is a file longer than `maxBytes`, which is never
    // read past that length.
    virtual FileResult<std::string> ReadText(const std::filesystem::path& path,
                                             std::size_t maxBytes = kNoLimit) const = 0;
    // Creates or truncates `path`, writes all of `text` and flushes it to the disk before answering.
    // The folder must exist.
    virtual FileStatus WriteText(const std::filesystem::path& path, std::string_view text) = 0;
    // Renames `from` over `to` in one step: a reader sees the old `to` or the new one, never a mix.
    virtual FileStatus AtomicReplace(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
    // Copies `from` to `to`, replacing `to`; the copy is flushed like WriteText.
    virtual FileStatus Copy(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
    // Deletes a file or an empty folder; a missing one is an error.
    virtual FileStatus Delete(const std::filesystem::path& path) = 0;
    // Names (not paths) of the entries of a folder, sorted.
    virtual FileResult<std::vector<std::string>> ListDirectory(const std::filesystem::path& path) const = 0;
    // Creates the folder and its missing parents; an existing folder is success.
    virtual FileStatus CreateDirectories(const std::filesystem::path& path) = 0;
};

}  // namespace engine
