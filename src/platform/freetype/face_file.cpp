#include "platform/freetype/face_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace platform::freetype {

namespace {

// FreeType's read callback: a count of 0 is a seek, which only has to be
// in range.
unsigned long ReadAt(FT_Stream stream, unsigned long offset, unsigned char* buffer,
                     unsigned long count) {
  if (count == 0) return offset <= stream->size ? 0 : 1;
  const int fd = static_cast<int>(stream->descriptor.value);
  unsigned long done = 0;
  while (done < count) {
    const ssize_t got = ::pread(fd, buffer + done, count - done, static_cast<off_t>(offset + done));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    done += static_cast<unsigned long>(got);
  }
  return done;
}

}  // namespace

std::unique_ptr<FaceFile> FaceFile::Open(FT_Library library, const FaceLocation& where) {
  std::unique_ptr<FaceFile> file(new FaceFile());
  file->where_ = where;
  file->fd_ = ::open(where.file.c_str(), O_RDONLY | O_CLOEXEC);
  if (file->fd_ < 0) return nullptr;
  struct stat st {};
  if (::fstat(file->fd_, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size <= 0) return nullptr;
  file->stream_.size = static_cast<unsigned long>(st.st_size);
  file->stream_.descriptor.value = file->fd_;
  file->stream_.read = ReadAt;
  FT_Open_Args args{};
  args.flags = FT_OPEN_STREAM;
  args.stream = &file->stream_;
  if (FT_Open_Face(library, &args, where.index, &file->face_) != 0) {
    file->face_ = nullptr;
    return nullptr;
  }
  if (FT_Select_Charmap(file->face_, FT_ENCODING_UNICODE) != 0) return nullptr;
  return file;
}

FaceFile::~FaceFile() {
  if (face_ != nullptr) FT_Done_Face(face_);
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace platform::freetype
