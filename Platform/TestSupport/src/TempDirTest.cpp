/*
 * Gives each test a fresh temporary directory as both its current directory and its XDG_DATA_HOME,
 * and TearDown restores both and deletes the directory. RuntimeDirTest adds an owner-only
 * XDG_RUNTIME_DIR inside it.
 */
#include "TestSupport/TempDirTest.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace testing_support {

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "tk-test-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ec;
  // Restores the owner's rights on the top directory, in case a test removed them, so remove_all
  // can enter it; errors are ignored.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ec);
  std::filesystem::remove_all(path_, ec);
}

void TempDirTest::SetUp() {
  previous_ = std::filesystem::current_path();
  dir_ = std::make_unique<TempDir>();
  std::filesystem::current_path(dir_->path());
  if (const char* data = std::getenv("XDG_DATA_HOME")) previousData_ = data;
  setenv("XDG_DATA_HOME", (dir_->path() / "data").c_str(), 1);
}

void TempDirTest::TearDown() {
  if (previousData_) {
    setenv("XDG_DATA_HOME", previousData_->c_str(), 1);
  } else {
    unsetenv("XDG_DATA_HOME");
  }
  // The old directory becomes current again before the temporary one is removed.
  std::filesystem::current_path(previous_);
  dir_.reset();
}

void TempDirTest::WriteFile(const std::string& name, const std::string& bytes) {
  // Relative names resolve against the current directory, which SetUp made the temporary one.
  const std::filesystem::path path(name);
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

std::string TempDirTest::ReadFile(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void RuntimeDirTest::SetUp() {
  TempDirTest::SetUp();
  const std::filesystem::path run = dir() / "run";
  std::filesystem::create_directory(run);
  // Replaces the mode with owner read, write and search only.
  std::filesystem::permissions(run, std::filesystem::perms::owner_all);
  setenv("XDG_RUNTIME_DIR", run.c_str(), 1);
}

void RuntimeDirTest::TearDown() {
  unsetenv("XDG_RUNTIME_DIR");
  TempDirTest::TearDown();
}

}  // namespace testing_support
