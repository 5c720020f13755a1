// SPDX-License-Identifier: MIT
// The file list of a drop as a source sends it (text/uri-list).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/qt/qt_drop_fetch.h"

namespace {

using platform::qt::FilesOfUriList;

TEST(DropFetch, UriListsGiveTheLocalFilesInOrder) {
  struct Case {
    const char* what;
    std::string list;
    std::vector<std::string> files;
  };
  // The NUL row passes its length, 12, to std::string: nine characters of URI, CR, LF and the NUL.
  // Built from the bare literal, the string would end before the NUL and test nothing new. In the
  // escapes row, %E3%81%82 is the UTF-8 form of あ.
  const std::vector<Case> cases = {
      {"lines ended as the format asks", "file:///a/b.txt\r\nfile:///c\r\n", {"/a/b.txt", "/c"}},
      {"plain line feeds and no last one", "file:///a\nfile:///b", {"/a", "/b"}},
      {"escapes and Japanese names",
       "file:///tmp/with%20space/%E3%81%82.txt\r\n",
       {"/tmp/with space/あ.txt"}},
      {"comments, blank lines and other schemes left out",
       "# from a browser\r\n\r\nhttps://example.org/x\r\nfile:///kept\r\n",
       {"/kept"}},
      {"a terminating NUL some sources add", std::string("file:///a\r\n\0", 12), {"/a"}},
      {"nothing", "", {}},
  };
  for (const Case& c : cases) {
    // Names the row in a failure message, since EXPECT_EQ lets the loop go on.
    SCOPED_TRACE(c.what);
    EXPECT_EQ(FilesOfUriList(c.list), c.files);
  }
}

}  // namespace
