// SPDX-License-Identifier: MIT
#include "platform/freetype/face_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace platform::freetype {

unsigned long FaceFile::ReadFile(unsigned long offset, unsigned char* buffer,
                                 unsigned long count) const {
  unsigned long done = 0;
  while (done < count) {
    const ssize_t got =
        ::pread(fd_, buffer + done, count - done, static_cast<off_t>(offset + done));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    done += static_cast<unsigned long>(got);
  }
  return done;
}

// A page that was never filled has lastUse 0 and so is replaced before a used one. A failed read
// leaves length 0, which the hit test skips, so the page is read afresh next time. The pointer
// holds only until a later call refills that slot.
const FaceFile::Page* FaceFile::PageAt(unsigned long start) {
  Page* oldest = &pages_[0];
  for (Page& page : pages_) {
    if (page.length > 0 && page.start == start) {
      page.lastUse = ++uses_;
      return &page;
    }
    if (page.lastUse < oldest->lastUse) oldest = &page;
  }
  oldest->start = start;
  oldest->length = ReadFile(start, oldest->bytes.data(), kPage);
  oldest->lastUse = ++uses_;
  return oldest->length > 0 ? oldest : nullptr;
}

// FreeType's read callback: a count of 0 is a seek, which only has to be
// in range.
unsigned long FaceFile::Read(FT_Stream stream, unsigned long offset, unsigned char* buffer,
                             unsigned long count) {
  auto* file = static_cast<FaceFile*>(stream->descriptor.pointer);
  if (count == 0) return offset <= stream->size ? 0 : 1;
  // Whole tables go straight into FreeType's buffer.
  if (count >= kPage) return file->ReadFile(offset, buffer, count);
  unsigned long done = 0;
  while (done < count) {
    // A request may straddle pages: 300 bytes at 8000 take 192 from the page at 4096 and 108 from
    // the page at 8192.
    const unsigned long at = offset + done;
    const Page* page = file->PageAt(at - at % kPage);
    if (page == nullptr || at - page->start >= page->length) break;
    const unsigned long piece = std::min(count - done, page->length - (at - page->start));
    std::memcpy(buffer + done, page->bytes.data() + (at - page->start), piece);
    done += piece;
  }
  return done;
}

// Whether the face at index of the file holds its outlines in a CFF table
// ("OTTO"), in a collection or on its own.
bool FaceFile::HoldsCff(int index) const {
  unsigned char tag[12] = {};
  if (ReadFile(0, tag, sizeof tag) != sizeof tag) return false;
  unsigned long offset = 0;
  if (std::memcmp(tag, "ttcf", 4) == 0) {
    // The high half of a variable face's index names its instance.
    const unsigned long face = static_cast<unsigned long>(index) & 0xFFFF;
    unsigned char entry[4] = {};
    if (index < 0 || ReadFile(12 + 4 * face, entry, 4) != 4) return false;
    offset = static_cast<unsigned long>(entry[0]) << 24 | entry[1] << 16 | entry[2] << 8 | entry[3];
    if (ReadFile(offset, tag, 4) != 4) return false;
  }
  return std::memcmp(tag, "OTTO", 4) == 0;
}

std::unique_ptr<FaceFile> FaceFile::Open(FT_Library library, const FaceLocation& where) {
  std::unique_ptr<FaceFile> file(new FaceFile());
  file->where_ = where;
  // Not blocking: a named pipe where a font was listed would stall the
  // open for ever; it fails the plain-file check below instead.
  file->fd_ = ::open(where.file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (file->fd_ < 0) return nullptr;
  struct stat st {};
  if (::fstat(file->fd_, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size <= 0) return nullptr;
  file->stream_.size = static_cast<unsigned long>(st.st_size);
  file->stream_.descriptor.pointer = file.get();
  file->stream_.read = Read;
  FT_Open_Args args{};
  args.flags = FT_OPEN_STREAM;
  args.stream = &file->stream_;
  // FreeType copies a CFF face's subroutines out of a stream it reads, a
  // megabyte or two of the process's own for a CJK face; from a mapped file
  // it points into the file's pages, which the system shares.
  if (file->HoldsCff(where.index)) {
    void* mapped = ::mmap(nullptr, file->stream_.size, PROT_READ, MAP_SHARED, file->fd_, 0);
    if (mapped != MAP_FAILED) {
      file->mapped_ = mapped;
      args.flags = FT_OPEN_MEMORY;
      args.memory_base = static_cast<const FT_Byte*>(mapped);
      args.memory_size = static_cast<FT_Long>(file->stream_.size);
    }
  }
  if (FT_Open_Face(library, &args, where.index, &file->face_) != 0) {
    file->face_ = nullptr;
    return nullptr;
  }
  if (FT_Select_Charmap(file->face_, FT_ENCODING_UNICODE) != 0) return nullptr;
  return file;
}

FaceFile::~FaceFile() {
  if (face_ != nullptr) FT_Done_Face(face_);
  if (mapped_ != nullptr) ::munmap(mapped_, stream_.size);
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace platform::freetype
