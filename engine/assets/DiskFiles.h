#pragma once

#include "engine/assets/Files.h"

namespace engine {

// Files on the real file system. Writes are flushed with fsync; a replace also flushes its folder, so a
// crash after AtomicReplace answers leaves the new file in place.
class DiskFiles final : public Files {
public:
    bool Exists(const std::filesystem::path& path) const override;
    FileResult<std::string> ReadText(const std::filesystem::path& path,
                                     std::size_t maxBytes = kNoLimit) const override;
    FileStatus WriteText(const std::filesystem::path& path, std::string_view text) override;
    FileStatus AtomicReplace(const std::filesystem::path& from, const std::filesystem::path& to) override;
    FileStatus Copy(const std::filesystem::path& from, const std::filesystem::path& to) override;
    FileStatus Delete(const std::filesystem::path& path) override;
    FileResult<std::vector<std::string>> ListDirectory(const std::filesystem::path& path) const override;
    FileStatus CreateDirectories(const std::filesystem::path& path) override;
};

}  // namespace engine
