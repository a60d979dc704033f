#pragma once

#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/Files.h"

namespace engine {

enum class FileOp { Read, Write, Replace, Copy, Delete, List, CreateDirectories };

// What the double does after an injected fault.
enum class AfterFault {
    Continue,  // later operations work
    Crash,     // the process "died": every later operation fails and Exists answers false until Restart()
};

// An in-memory Files for tests, whose faults are chosen: an operation that fails, or a write cut short as by
// a full disk or a crash. Folders must be created before files are written into them, as on a disk.
class FakeFiles final : public Files {
public:
    // The next `op` on `path` fails and changes nothing. `path` is the full path or only the file name;
    // Replace and Copy match their destination, and Copy also counts as a Write of it.
    void FailNext(FileOp op, std::string path, AfterFault after = AfterFault::Continue);
    // The next write of `path` (WriteText or the destination of Copy) stores only the first `keepBytes`
    // bytes and reports failure.
    void CutNextWrite(std::string path, std::size_t keepBytes, AfterFault after = AfterFault::Continue);
    bool crashed() const { return m_crashed; }
    // Brings the double back after a crash with the files as the crash left them; clears pending faults.
    void Restart();

    bool Exists(const std::filesystem::path& path) const override;
    FileResult<std::string> ReadText(const std::filesystem::path& path,
                                     std::size_t maxBytes = kNoLimit) const override;
    FileStatus WriteText(const std::filesystem::path& path, std::string_view text) override;
    FileStatus AtomicReplace(const std::filesystem::path& from, const std::filesystem::path& to) override;
    FileStatus Copy(const std::filesystem::path& from, const std::filesystem::path& to) override;
    FileStatus Delete(const std::filesystem::path& path) override;
    FileResult<std::vector<std::string>> ListDirectory(const std::filesystem::path& path) const override;
    FileStatus CreateDirectories(const std::filesystem::path& path) override;

private:
    struct Fault {
        FileOp op;
        std::string path;
        std::size_t keepBytes;  // for a cut write; npos = a plain failure
        AfterFault after;
    };

    static std::string Key(const std::filesystem::path& path);
    // Fails when crashed or when a fault matches (consuming it); `cutBytes` receives a cut write's length.
    FileStatus Check(FileOp op, const std::string& key, std::string_view what,
                     std::size_t* cutBytes = nullptr) const;
    FileStatus Store(const std::string& key, std::string_view what, std::string_view text);
    bool FolderExists(const std::string& key) const;
    bool HasChildren(const std::string& key) const;

    std::map<std::string, std::string> m_files;
    std::set<std::string> m_folders;
    // Faults are used up by const operations (reads) too.
    mutable std::vector<Fault> m_faults;
    mutable bool m_crashed = false;
};

}  // namespace engine
