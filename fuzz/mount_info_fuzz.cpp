// SPDX-License-Identifier: MIT
// The mount table as the kernel writes it, read to find which registered
// paths name nothing without waiting on a slow server: no input may crash
// it, and the answer has one entry for each path.
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_input.h"
#include "platform/posix/missing_targets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string table(reinterpret_cast<const char*>(data), size);
  const std::vector<std::string> paths = {
      "", "relative", "/", "/nonexistent/mendle-fuzz/a", "/proc/self/nonexistent", "/mnt/a b/c"};
  FUZZ_CHECK(platform::posix::MissingTargets(paths, table).size() == paths.size());
  return 0;
}
