// SPDX-License-Identifier: MIT
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace platform::qt {

// Fetches the file list of the drag and drop in progress on X11: the
// text/uri-list of the XdndSelection, asked of the drag's source on an X
// connection and a thread of their own. Qt asks on the user-interface
// thread and waits there up to five seconds, so a source that hangs would
// stop every timer of the program; this leaves the thread running while it
// waits. The source's answer is only read: nothing in it is run.
class DropFetch {
 public:
  // time: the drop's time stamp; the source finds the transfer by it.
  DropFetch(std::string display, std::uint32_t time, int timeoutMilliseconds);
  ~DropFetch();
  DropFetch(const DropFetch&) = delete;
  DropFetch& operator=(const DropFetch&) = delete;

  bool Done() const { return state_->done; }
  // Once done: the text of the list, or nothing when the source did not
  // answer in time or had no such list.
  const std::optional<std::string>& UriList() const { return state_->uriList; }

 private:
  struct State {
    std::atomic<bool> done = false;
    std::optional<std::string> uriList;
  };
  std::shared_ptr<State> state_;
  std::thread thread_;
};

// The local files of a text/uri-list, in order (comments and other schemes
// left out).
std::vector<std::string> FilesOfUriList(const std::string& list);

}  // namespace platform::qt
