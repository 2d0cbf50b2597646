// The profile store opening a file of any bytes: it opens and reads, or reports a StoreError,
// and never changes a file it refuses.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/store/profile_store.h"

namespace {

std::string contents(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("isledrop-fuzz-" + std::to_string(getpid()) + ".db");
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
  try {
    engine::ProfileStore store(file);
    store.getInt("diamonds");
    store.getString("name");
  } catch (const engine::StoreError&) {
    if (contents(file) != bytes) std::abort();  // a refused file is left as it was
  }
  for (const char* suffix : {"", "-journal", "-wal", "-shm"}) std::filesystem::remove(file.string() + suffix);
  return 0;
}
