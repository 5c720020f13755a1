// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The folder separator of the platform, and App.Path & "\name" spelt for it.
#ifdef _WIN32
constexpr char kPathSeparator = '\\';
#else
constexpr char kPathSeparator = '/';
#endif
std::string JoinPath(const std::string& folder, const std::string& name);
// A path's folder (empty for a bare name) and its last name.
struct PathParts {
  std::string folder;
  std::string name;
};
PathParts SplitPath(const std::string& path);

// The whole file, or nothing when it cannot be read. Reads at most
// maxBytes; a longer file is cut there.
std::optional<std::string> ReadFileBytes(const std::string& path, std::size_t maxBytes = 64u << 20);

// How the launcher's own text files spell text. UTF-8 is what Linux
// programs write; Windows installations write code page 932.
enum class TextEncoding { Utf8, Cp932 };

// What a file operation came to: empty error when it worked, else the
// system's reason ("Permission denied", "No space left on device").
struct FileResult {
  std::string error;
  explicit operator bool() const { return error.empty(); }
};

// The steps of a write to disk. A test passes a seam to watch them (the
// flushes leave no trace otherwise) or to make one fail as a full disk or
// a read-only folder would, also when it runs as root.
enum class FileStep { Create, Write, SyncFile, Rename, SyncFolder, CreateFolder };
struct FileSeam {
  // Before each step, with the path it acts on: an error text makes the
  // step fail with it.
  std::function<std::optional<std::string>(FileStep step, const std::string& path)> before;
};

// The file a write of path replaces: the end of its chain of symbolic
// links (a dotfiles setup links the settings into a repository), followed
// at most kMaxLinkHops links far. The error says why nothing may be
// written there: the chain loops or is too long, or it ends at something
// that is no plain file (a device, a named pipe, a socket, a folder),
// which is never ours to replace.
constexpr int kMaxLinkHops = 40;
struct WriteTarget {
  std::string path;
  std::string error;
};
WriteTarget FindWriteTarget(const std::string& path);

// Writes to a temporary file in the same folder (named path.tmp-PID-N),
// flushes it to the disk and renames it over path, so a failure at any
// point leaves an earlier file as it was. A path that is a symbolic link
// is written through: its target is replaced, the link stays. Only a
// plain file, or none, is replaced (FindWriteTarget); anything else fails
// the write with the reason.
FileResult WriteFileAtomically(const std::string& path, std::string_view bytes,
                               const FileSeam* seam = nullptr);

// Removes the temporaries WriteFileAtomically left in folder for these
// names when a process was killed during a write; only those whose
// process is gone.
void RemoveStaleTemporaries(const std::string& folder, const std::vector<std::string>& names);

// Whether a file can be made in folder (tried, not guessed from the mode
// bits, which say nothing for root or a read-only mount).
FileResult ProbeWritable(const std::string& folder, const FileSeam* seam = nullptr);
bool FileExists(const std::string& path);
// Deletes a file (unlink; DeleteFileW on Windows, so that any name works).
FileResult RemoveFile(const std::string& path);

}  // namespace platform
