// SPDX-License-Identifier: MIT
// The shell's "open" on Linux: programs run directly, desktop entries as
// desktop entries, everything else with the desktop's default application.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/posix/desktop_entry.h"
#include "platform/posix/missing_targets.h"
#include "platform/posix/spawn.h"
#include "platform/qt/qt_services.h"

namespace platform::qt {

namespace {

using posix::FindProgram;
using posix::SpawnDetached;

// The size test comes first because the subtraction is unsigned and would wrap for a short s.
// "a.desktop" has 9 characters and ".desktop" 8, so the comparison starts at index 1.
bool EndsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Puts the working directory in front without resolving ".." or links. When getcwd fails, as for a
// directory longer than the buffer, the path comes back still relative.
std::string Absolute(const std::string& path) {
  if (!path.empty() && path[0] == '/') return path;
  char buffer[4096];
  if (::getcwd(buffer, sizeof buffer) == nullptr) return path;
  return std::string(buffer) + "/" + path;
}

bool Report(const std::string& what, const posix::SpawnResult& result) {
  if (!result.started)
    std::fprintf(stderr, "mendle-launch: cannot start %s: %s\n", what.c_str(),
                 std::strerror(result.error));
  return result.started;
}

class QtShell final : public Shell {
 public:
  // The suffix is tested before the execute bit, since a desktop entry may carry that bit too and
  // must be read, not executed. stat follows links, so a dangling link gives false.
  bool Open(const std::string& file, const std::vector<std::string>& parameters) override {
    struct stat st {};
    if (file.empty() || ::stat(file.c_str(), &st) != 0) return false;
    if (S_ISREG(st.st_mode) && EndsWith(file, ".desktop")) return LaunchEntry(file, parameters);
    if (S_ISREG(st.st_mode) && posix::IsExecutableFile(file)) {
      std::vector<std::string> argv{file};
      argv.insert(argv.end(), parameters.begin(), parameters.end());
      posix::SpawnResult result = SpawnDetached(file, argv);
      // An execute bit on a file that is no program (as on a FAT stick,
      // where every file has one) means nothing: open it as a document.
      if (!result.started && result.error == ENOEXEC) return OpenWithDefault(Absolute(file));
      return Report(file, result);
    }
    // Parameters do not apply to documents and folders.
    return OpenWithDefault(Absolute(file));
  }

  std::string ShortPathName(const std::string& path) override {
    struct stat st {};
    if (path.empty() || ::stat(path.c_str(), &st) != 0) return {};
    return path;
  }

  std::vector<bool> MissingTargets(const std::vector<std::string>& paths) override {
    // Without the mount table a path on a network file system cannot be
    // told apart, and a stat there could hang: everything counts as present.
    const std::optional<std::string> mounts = posix::ReadMountInfo();
    if (!mounts) return std::vector<bool>(paths.size(), false);
    return posix::MissingTargets(paths, *mounts);
  }

 private:
  // target is an absolute path or a URL, so it can never read as an option.
  static bool OpenWithDefault(const std::string& target) {
    // A Link entry's URL arrives as its file spells it, and Absolute can hand back a relative
    // path, so the leading dash is tested here.
    if (target.empty() || target[0] == '-') return false;
    std::optional<std::string> opener = FindProgram("xdg-open");
    if (!opener) {
      std::fprintf(stderr, "mendle-launch: cannot open %s: xdg-open is not installed\n",
                   target.c_str());
      return false;
    }
    // True means that xdg-open started, not that it managed to open the target.
    return Report(target, SpawnDetached(*opener, {"xdg-open", target}));
  }

  static bool LaunchEntry(const std::string& file, const std::vector<std::string>& parameters) {
    std::optional<posix::DesktopEntry> entry = posix::DesktopEntry::Load(file);
    if (!entry) return false;
    std::string type = entry->String("Type");
    if (type == "Link") return OpenWithDefault(entry->String("URL"));
    // An entry without a Type is treated as an application; other types, such as Directory, are
    // refused.
    if (!type.empty() && type != "Application") return false;
    std::string tryExec = entry->String("TryExec");
    if (!tryExec.empty() && !FindProgram(tryExec)) return false;

    auto runs = posix::ExpandExec(*entry, parameters, posix::MessagesLocale());
    if (!runs) return false;
    std::string folder = entry->String("Path");
    bool terminal = entry->Boolean("Terminal");
    bool allStarted = true;
    // Commands start one by one, so a program missing later in the list returns false while the
    // earlier ones keep running.
    for (std::vector<std::string>& argv : *runs) {
      std::optional<std::string> program = FindProgram(argv[0]);
      if (!program) {
        std::fprintf(stderr, "mendle-launch: %s: no program %s\n", file.c_str(), argv[0].c_str());
        return false;
      }
      if (terminal) {
        std::optional<std::string> emulator = FindProgram("x-terminal-emulator");
        if (!emulator) {
          std::fprintf(stderr, "mendle-launch: %s needs a terminal: no x-terminal-emulator\n",
                       file.c_str());
          return false;
        }
        // The resolved path must be stored before program is replaced by the emulator. For
        // example, {"vim", "a"} becomes {"x-terminal-emulator", "-e", "/usr/bin/vim", "a"}.
        argv[0] = *program;
        argv.insert(argv.begin(), {"x-terminal-emulator", "-e"});
        program = emulator;
      }
      // Report stands left of && so that one failed start does not keep the remaining commands
      // from being tried.
      allStarted = Report(file, SpawnDetached(*program, argv, folder)) && allStarted;
    }
    return allStarted;
  }
};

}  // namespace

std::unique_ptr<Shell> CreateShell() {
  return std::make_unique<QtShell>();
}

}  // namespace platform::qt
