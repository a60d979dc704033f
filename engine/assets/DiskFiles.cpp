/*
 * Implements file access on POSIX calls and std::filesystem, returning failures as message text in
 * the result. Reads go through one descriptor that is examined before its content is taken, under
 * a size limit. Writes are flushed to storage before they report success. To replace a file
 * without exposing a half-written one, write a temporary file with WriteText and then move it over
 * the target with AtomicReplace.
 */
#include "engine/assets/DiskFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <system_error>

#include <fmt/format.h>

namespace engine {
namespace {

namespace fs = std::filesystem;

FileStatus Failure(std::string_view what, const fs::path& path, std::string_view reason) {
    return FileStatus{fmt::format("cannot {} '{}': {}", what, path.string(), reason)};
}

// The error number is passed in because a later call, such as close, may overwrite errno.
FileStatus ErrnoFailure(std::string_view what, const fs::path& path, int error) {
    return Failure(what, path, std::strerror(error));
}

// Flushes a file or folder already written; `what` names the operation for the message.
FileStatus SyncPath(std::string_view what, const fs::path& path, int openFlags) {
    const int fd = ::open(path.c_str(), openFlags | O_CLOEXEC);
    if (fd < 0) return ErrnoFailure(what, path, errno);
    const int synced = ::fsync(fd);
    // Saved before close, which can set errno itself.
    const int syncError = errno;
    ::close(fd);
    if (synced != 0) return ErrnoFailure(what, path, syncError);
    return {};
}

std::string_view KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a named pipe";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

// The rest of an open file; more than `maxBytes` (a file that grew since it was examined) is an error.
FileResult<std::string> ReadAtMost(int fd, const fs::path& path, std::size_t maxBytes, std::size_t expected) {
    FileResult<std::string> result;
    // The expected size just avoids regrowing the string; the loop reads to the end of the file
    // whatever its size was.
    result.value.reserve(expected);
    char buffer[65536];
    for (;;) {
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count == 0) break;
        if (count < 0) {
            // A signal interrupted the read before any data arrived, so it is tried again.
            if (errno == EINTR) continue;
            result.error = ErrnoFailure("read", path, errno).error;
            result.value.clear();
            break;
        }
        // Comparing with the room left avoids an overflow in the sum, and the held size never
        // exceeds the limit, so the subtraction cannot wrap. With a limit of 10 and 8 bytes held,
        // a read of 3 fails because 3 is more than 2.
        if (static_cast<std::size_t>(count) > maxBytes - result.value.size()) {
            result.error = Failure("read", path, fmt::format("it holds more than {} bytes", maxBytes)).error;
            result.value.clear();
            break;
        }
        result.value.append(buffer, static_cast<std::size_t>(count));
    }
    return result;
}

fs::path FolderOf(const fs::path& path) {
    const fs::path parent = path.parent_path();
    // A bare name such as "save.json" has an empty parent path, which cannot be opened; its folder
    // is the current one.
    return parent.empty() ? fs::path(".") : parent;
}

}  // namespace

bool DiskFiles::Exists(const fs::path& path) const {
    std::error_code error;
    // With the error code overload a path that cannot be examined counts as absent instead of
    // throwing.
    return fs::exists(path, error);
}

FileResult<std::string> DiskFiles::ReadText(const fs::path& path, std::size_t maxBytes) const {
    FileResult<std::string> result;
    // Non-blocking, so that opening a named pipe with no writer does not wait; a regular file reads the same.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        result.error = ErrnoFailure("read", path, errno).error;
        return result;
    }
    struct stat info {};
    // Examining the open descriptor, not the path, ensures that the file checked is the file read,
    // even if the path is replaced in between.
    if (::fstat(fd, &info) != 0) {
        result.error = ErrnoFailure("read", path, errno).error;
    } else if (!S_ISREG(info.st_mode)) {
        result.error = Failure("read", path, fmt::format("it is {}, not a file", KindOf(info.st_mode))).error;
    } else if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
        result.error =
            Failure("read", path, fmt::format("it holds {} bytes, more than {}", info.st_size, maxBytes))
                .error;
    } else {
        result = ReadAtMost(fd, path, maxBytes, static_cast<std::size_t>(info.st_size));
    }
    ::close(fd);
    return result;
}

FileStatus DiskFiles::WriteText(const fs::path& path, std::string_view text) {
    // The old content is gone as soon as this succeeds, so a later failure leaves the file empty
    // or partly written. The mode applies when the file is created and is narrowed by the process
    // umask.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return ErrnoFailure("write", path, errno);
    std::size_t written = 0;
    while (written < text.size()) {
        // A write may take fewer bytes than asked. If 4 of 10 are accepted, the next pass starts
        // at offset 4 with 6 to go.
        const ssize_t count = ::write(fd, text.data() + written, text.size() - written);
        if (count < 0) {
            if (errno == EINTR) continue;
            const int writeError = errno;
            ::close(fd);
            return ErrnoFailure("write", path, writeError);
        }
        written += static_cast<std::size_t>(count);
    }
    if (::fsync(fd) != 0) {
        const int syncError = errno;
        ::close(fd);
        return ErrnoFailure("flush", path, syncError);
    }
    if (::close(fd) != 0) return ErrnoFailure("close", path, errno);
    return {};
}

FileStatus DiskFiles::AtomicReplace(const fs::path& from, const fs::path& to) {
    // Rename swaps the name in one step but works within a single file system; across two it fails
    // and the target is left as it was.
    if (::rename(from.c_str(), to.c_str()) != 0) {
        return Failure("replace", to,
                       fmt::format("renaming '{}' failed: {}", from.string(), std::strerror(errno)));
    }
    // Flushing the folder makes the new name survive a crash. If this step fails, an error is
    // returned although the rename has already happened.
    return SyncPath("flush the folder of", FolderOf(to), O_RDONLY | O_DIRECTORY);
}

FileStatus DiskFiles::Copy(const fs::path& from, const fs::path& to) {
    // The source is read whole into memory first, so a failed read leaves the destination
    // untouched.
    const FileResult<std::string> source = ReadText(from);
    if (!source) return FileStatus{fmt::format("cannot copy to '{}': {}", to.string(), source.error)};
    return WriteText(to, source.value);
}

FileStatus DiskFiles::Delete(const fs::path& path) {
    std::error_code error;
    const bool removed = fs::remove(path, error);
    if (error) return Failure("delete", path, error.message());
    // std::filesystem::remove reports a missing path as false without an error; here that becomes
    // a failure. An empty folder is removed like a file.
    if (!removed) return ErrnoFailure("delete", path, ENOENT);
    return {};
}

FileResult<std::vector<std::string>> DiskFiles::ListDirectory(const fs::path& path) const {
    FileResult<std::vector<std::string>> result;
    std::error_code error;
    fs::directory_iterator entries(path, error);
    // Advancing with an error code keeps the loop from throwing; an error from opening or from
    // advancing ends it.
    for (; !error && entries != fs::directory_iterator(); entries.increment(error)) {
        result.value.push_back(entries->path().filename().string());
    }
    if (error) {
        result.error = Failure("list", path, error.message()).error;
        // A partial listing is discarded, so a result holds either all the names or an error.
        result.value.clear();
        return result;
    }
    // Directory iteration has no specified order; sorting makes the result repeatable.
    std::sort(result.value.begin(), result.value.end());
    return result;
}

FileStatus DiskFiles::CreateDirectories(const fs::path& path) {
    std::error_code error;
    // A folder that already exists is not an error, so this may be called repeatedly.
    fs::create_directories(path, error);
    if (error) return Failure("create the folder", path, error.message());
    return {};
}

}  // namespace engine
