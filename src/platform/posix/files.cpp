#include "platform/files.h"

#include <fcntl.h>
#include <iconv.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>

namespace platform {

std::string JoinPath(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  if (folder.back() == kPathSeparator) return folder + name;
  return folder + kPathSeparator + name;
}

std::optional<std::string> ReadFileBytes(const std::string& path, std::size_t maxBytes) {
  // Not blocking on the open, so that a named pipe or a device under a
  // file's name cannot stall the user-interface thread; only plain files
  // are read.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return std::nullopt;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return std::nullopt;
  }
  std::string bytes;
  if (st.st_size > 0) bytes.reserve(std::min(static_cast<std::size_t>(st.st_size), maxBytes));
  char buffer[65536];
  while (bytes.size() < maxBytes) {
    std::size_t want = std::min(sizeof buffer, maxBytes - bytes.size());
    ssize_t got = ::read(fd, buffer, want);
    if (got < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      return std::nullopt;
    }
    if (got == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(fd);
  return bytes;
}

namespace {

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t put = ::write(fd, bytes.data(), bytes.size());
    if (put < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(put));
  }
  return true;
}

}  // namespace

bool WriteFileAtomically(const std::string& path, std::string_view bytes) {
  std::random_device seed;
  // The temporary file is named after the target, but a name near the
  // file system's limit is cut so that the suffix still fits.
  constexpr std::size_t kKeptNameBytes = 128;
  const std::size_t nameStart = path.find_last_of(kPathSeparator) + 1;  // 0 without a folder
  std::string temp = path.substr(0, nameStart + std::min(path.size() - nameStart, kKeptNameBytes)) +
                     ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(seed());
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  bool ok = WriteAll(fd, bytes);
  // A replaced file keeps its permissions: a private file stays private.
  struct stat old {};
  if (ok && ::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode))
    ok = ::fchmod(fd, old.st_mode & 07777) == 0;
  ok = ok && ::fsync(fd) == 0;
  ok = (::close(fd) == 0) && ok;
  if (ok) ok = ::rename(temp.c_str(), path.c_str()) == 0;
  if (!ok) {
    ::unlink(temp.c_str());
    return false;
  }
  // The rename itself lasts only once the folder is on the disk too.
  std::string folder = path.substr(0, nameStart);
  int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

bool FileExists(const std::string& path) {
  struct stat st {};
  return !path.empty() && ::stat(path.c_str(), &st) == 0;
}

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

// Without the converter, ASCII is still right and the rest is shown as
// replacement characters, so the result stays valid UTF-8.
std::string AsciiOnly(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (char b : bytes) {
    if (static_cast<unsigned char>(b) < 0x80)
      out += b;
    else
      out += kReplacement;
  }
  return out;
}

}  // namespace

std::string Cp932ToUtf8(std::string_view bytes) {
  iconv_t cd = ::iconv_open("UTF-8", "CP932");
  if (cd == reinterpret_cast<iconv_t>(-1)) return AsciiOnly(bytes);
  // One code page 932 byte never gives more than three bytes of UTF-8.
  std::string out(bytes.size() * 3 + 4, '\0');
  char* in = const_cast<char*>(bytes.data());
  std::size_t inLeft = bytes.size();
  char* put = out.data();
  std::size_t outLeft = out.size();
  while (inLeft > 0) {
    std::size_t r = ::iconv(cd, &in, &inLeft, &put, &outLeft);
    if (r != static_cast<std::size_t>(-1)) break;
    if (errno == E2BIG) {
      const std::size_t used = out.size() - outLeft;
      out.resize(out.size() * 2);
      put = out.data() + used;
      outLeft = out.size() - used;
    } else if (errno == EILSEQ || errno == EINVAL) {
      // A byte the code page does not define, or a lead byte at the end:
      // show it as U+FFFD and go on with the next byte.
      ++in;
      --inLeft;
      if (outLeft < kReplacement.size()) {
        const std::size_t used = out.size() - outLeft;
        out.resize(out.size() * 2);
        put = out.data() + used;
        outLeft = out.size() - used;
      }
      for (char b : kReplacement) *put++ = b;
      outLeft -= kReplacement.size();
    } else {
      break;
    }
  }
  ::iconv_close(cd);
  out.resize(out.size() - outLeft);
  return out;
}

}  // namespace platform
