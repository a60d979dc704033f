/*
 * Keeps files as a map from normalized path to text and folders as a set of such paths, and
 * answers on them as a disk would. An operation turns its path into a key, asks Check whether a
 * crash or a queued fault stops it, and then tests the two containers before changing them.
 * WriteText and Copy both end in Store, where a cut write is carried out. A fault that crashes
 * sets m_crashed, and Check then refuses its callers until Restart.
 */
#include "engine/assets/FakeFiles.h"

#include <fmt/format.h>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Marks a plain failure; as the largest size_t it cannot be the length of a real text.
constexpr std::size_t kNoCut = std::string::npos;

// The text is never empty, which is what makes the status count as failed, as in "cannot read
// 'a/b': Is a directory".
FileStatus Failure(std::string_view what, const std::string& key, std::string_view reason) {
    return FileStatus{fmt::format("cannot {} '{}': {}", what, key, reason)};
}

// "a/b" gives "a"; a bare "a" gives the empty key, which FolderExists accepts.
std::string ParentKey(const std::string& key) {
    return fs::path(key).parent_path().generic_string();
}

}  // namespace

// Gives different spellings of a path one key: "a/./b/../c/" becomes "a/c". Nothing is looked up,
// so "a" and "/a" stay different keys.
std::string FakeFiles::Key(const fs::path& path) {
    std::string key = path.lexically_normal().generic_string();
    // lexically_normal keeps a trailing slash; the size test leaves the root "/" whole.
    while (key.size() > 1 && key.back() == '/')
        key.pop_back();
    return key == "." ? std::string() : key;
}

void FakeFiles::FailNext(FileOp op, std::string path, AfterFault after) {
    m_faults.push_back(Fault{op, std::move(path), kNoCut, after});
}

// With keepBytes 0 an empty file is left behind; a keepBytes equal to kNoCut queues a plain
// failure instead.
void FakeFiles::CutNextWrite(std::string path, std::size_t keepBytes, AfterFault after) {
    m_faults.push_back(Fault{FileOp::Write, std::move(path), keepBytes, after});
}

void FakeFiles::Restart() {
    m_crashed = false;
    m_faults.clear();
}

// Faults are tried in the order they were queued, and one call uses up at most one.
FileStatus FakeFiles::Check(FileOp op, const std::string& key, std::string_view what,
                            std::size_t* cutBytes) const {
    // Tested first, so a crashed double uses up no faults.
    if (m_crashed) return Failure(what, key, "the process has crashed (injected)");
    const std::string name = fs::path(key).filename().generic_string();
    for (auto fault = m_faults.begin(); fault != m_faults.end(); ++fault) {
        if (fault->op != op || (fault->path != name && Key(fault->path) != key)) continue;
        // Copied because erase destroys the element; each path below returns, so the dead iterator
        // is never advanced.
        const Fault hit = *fault;
        m_faults.erase(fault);
        m_crashed = hit.after == AfterFault::Crash;
        // A cut answers success with its length in cutBytes, so that Store can still save the
        // first part even when m_crashed has just been set.
        if (hit.keepBytes != kNoCut && cutBytes) {
            *cutBytes = hit.keepBytes;
            return {};
        }
        return Failure(what, key, "injected failure");
    }
    return {};
}

// The empty key and "/" exist without being in m_folders, so a new double accepts files there at
// once.
bool FakeFiles::FolderExists(const std::string& key) const {
    return key.empty() || key == "/" || m_folders.count(key) > 0;
}

// Looking at direct children is enough: Store needs the parent folder and Delete refuses a folder
// with entries, so nothing deeper exists without a direct child.
bool FakeFiles::HasChildren(const std::string& key) const {
    const auto isChild = [&](const std::string& other) { return ParentKey(other) == key; };
    for (const auto& [file, text] : m_files) {
        if (isChild(file)) return true;
    }
    for (const std::string& folder : m_folders) {
        if (isChild(folder)) return true;
    }
    return false;
}

// Looks at the crash flag without calling Check, so it never uses up a fault.
bool FakeFiles::Exists(const fs::path& path) const {
    const std::string key = Key(path);
    return !m_crashed && (m_files.count(key) > 0 || FolderExists(key));
}

FileResult<std::string> FakeFiles::ReadText(const fs::path& path, std::size_t maxBytes) const {
    const std::string key = Key(path);
    FileResult<std::string> result;
    if (FileStatus status = Check(FileOp::Read, key, "read"); !status) {
        result.error = std::move(status.error);
        return result;
    }
    const auto file = m_files.find(key);
    if (file == m_files.end()) {
        result.error =
            Failure("read", key, FolderExists(key) ? "Is a directory" : "No such file or directory").error;
        return result;
    }
    // A text of exactly maxBytes is accepted.
    if (file->second.size() > maxBytes) {
        result.error = Failure("read", key,
                               fmt::format("it holds {} bytes, more than {}", file->second.size(), maxBytes))
                           .error;
        return result;
    }
    result.value = file->second;
    return result;
}

FileStatus FakeFiles::Store(const std::string& key, std::string_view what, std::string_view text) {
    std::size_t cutBytes = kNoCut;
    // A matching fault is used up here even if a folder test below then fails the write.
    if (FileStatus status = Check(FileOp::Write, key, what, &cutBytes); !status) return status;
    if (FolderExists(key)) return Failure(what, key, "Is a directory");
    if (!FolderExists(ParentKey(key))) return Failure(what, key, "No such file or directory");
    if (cutBytes != kNoCut) {
        // With cutBytes 3, "hello" is stored as "hel", replacing any earlier text. A cut longer
        // than the text stores all of it and still reports failure.
        m_files[key] = std::string(text.substr(0, cutBytes));
        return Failure(what, key, fmt::format("cut after {} of {} bytes (injected)", cutBytes, text.size()));
    }
    m_files[key] = std::string(text);
    return {};
}

FileStatus FakeFiles::WriteText(const fs::path& path, std::string_view text) {
    return Store(Key(path), "write", text);
}

FileStatus FakeFiles::AtomicReplace(const fs::path& from, const fs::path& to) {
    const std::string source = Key(from);
    const std::string target = Key(to);
    if (FileStatus status = Check(FileOp::Replace, target, "replace"); !status) return status;
    const auto file = m_files.find(source);
    if (file == m_files.end()) {
        return Failure("replace", target,
                       fmt::format("renaming '{}' failed: No such file or directory", source));
    }
    if (FolderExists(target)) return Failure("replace", target, "Is a directory");
    if (!FolderExists(ParentKey(target))) return Failure("replace", target, "No such file or directory");
    // The text is taken out and the source erased before the target is stored, so replacing a file
    // with itself keeps it; erasing last would lose it.
    std::string text = std::move(file->second);
    m_files.erase(file);
    m_files[target] = std::move(text);
    return {};
}

FileStatus FakeFiles::Copy(const fs::path& from, const fs::path& to) {
    const std::string target = Key(to);
    // One Copy can meet three faults in turn: Copy on the target, Read on the source, then Write
    // on the target in Store.
    if (FileStatus status = Check(FileOp::Copy, target, "copy to"); !status) return status;
    const FileResult<std::string> source = ReadText(from);
    if (!source) return FileStatus{fmt::format("cannot copy to '{}': {}", target, source.error)};
    return Store(target, "copy to", source.value);
}

FileStatus FakeFiles::Delete(const fs::path& path) {
    const std::string key = Key(path);
    if (FileStatus status = Check(FileOp::Delete, key, "delete"); !status) return status;
    if (m_files.erase(key) > 0) return {};
    // The empty key and "/" are never in m_folders, so deleting them is answered as a missing
    // entry.
    if (!m_folders.count(key)) return Failure("delete", key, "No such file or directory");
    if (HasChildren(key)) return Failure("delete", key, "Directory not empty");
    m_folders.erase(key);
    return {};
}

FileResult<std::vector<std::string>> FakeFiles::ListDirectory(const fs::path& path) const {
    const std::string key = Key(path);
    FileResult<std::vector<std::string>> result;
    if (FileStatus status = Check(FileOp::List, key, "list"); !status) {
        result.error = std::move(status.error);
        return result;
    }
    if (!FolderExists(key)) {
        result.error = Failure("list", key, "No such file or directory").error;
        return result;
    }
    // The set gives the sorted order that Files promises, since files and folders are gathered in
    // two separate passes.
    std::set<std::string> names;
    const auto addChild = [&](const std::string& other) {
        // The parent of "/" is "/" itself; the second test keeps a folder out of its own listing.
        if (ParentKey(other) == key && other != key)
            names.insert(fs::path(other).filename().generic_string());
    };
    for (const auto& [file, text] : m_files)
        addChild(file);
    for (const std::string& folder : m_folders)
        addChild(folder);
    result.value.assign(names.begin(), names.end());
    return result;
}

FileStatus FakeFiles::CreateDirectories(const fs::path& path) {
    const std::string key = Key(path);
    if (FileStatus status = Check(FileOp::CreateDirectories, key, "create the folder"); !status)
        return status;
    // Checks all missing levels before any is added, so a file in the way leaves no folders
    // behind. The climb ends at an existing folder, at the latest the empty key or "/".
    for (std::string folder = key; !FolderExists(folder); folder = ParentKey(folder)) {
        if (m_files.count(folder)) return Failure("create the folder", key, "Not a directory");
    }
    // For "a/b/c" with "a" present, this adds "a/b/c", then "a/b", and stops at "a".
    for (std::string folder = key; !FolderExists(folder); folder = ParentKey(folder))
        m_folders.insert(folder);
    return {};
}

}  // namespace engine
