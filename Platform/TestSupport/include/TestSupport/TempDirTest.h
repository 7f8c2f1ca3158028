#pragma once
// A test fixture that runs each test in a fresh temporary working directory and removes it
// afterwards, so code that reads and writes relative paths stays inside the test.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace testing_support {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// A test in a fresh working directory, whose user data folder ($XDG_DATA_HOME, where drive
// paths such as "D:\\excel.csv" lead) is the folder "data" inside it.
class TempDirTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  const std::filesystem::path& dir() const { return dir_->path(); }
  // Writes `bytes` to a file under the working directory.
  static void WriteFile(const std::string& name, const std::string& bytes);
  static std::string ReadFile(const std::string& name);

 private:
  std::filesystem::path previous_;
  std::optional<std::string> previousData_;
  std::unique_ptr<TempDir> dir_;
};

// A TempDirTest whose runtime folder ($XDG_RUNTIME_DIR, where instance markers and command
// channels live) is the folder "run" (mode 0700) inside the test's directory.
class RuntimeDirTest : public TempDirTest {
 protected:
  void SetUp() override;
  void TearDown() override;
};

}  // namespace testing_support
