#pragma once
// A fresh profile store in the test's own scratch file, so no test touches the player's.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/store/profile_store.h"

namespace menustest {

inline engine::ProfileStore scratchProfile() {
  const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "isledrop-menus-test" /
                                     (std::string(test->test_suite_name()) + "." + test->name() + ".db");
  std::filesystem::create_directories(file.parent_path());
  std::filesystem::remove(file);
  std::filesystem::remove(file.string() + "-wal");
  std::filesystem::remove(file.string() + "-shm");
  return engine::ProfileStore(file);
}

}  // namespace menustest
