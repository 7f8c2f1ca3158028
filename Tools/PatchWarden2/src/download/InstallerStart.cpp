#include "PatchWarden/InstallerStart.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <openssl/evp.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <memory>

extern char** environ;

namespace patchwarden {

std::optional<std::string> SafeFileName(const std::string& serverText) {
  std::string name = serverText.substr(0, serverText.find_first_of("?#"));
  for (char& c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '/' || c == '\\' || c == ':' || byte < 0x20 || byte == 0x7F) c = '_';
  }
  if (name.empty() || name == "." || name == "..") return std::nullopt;
  return name;
}

std::optional<std::string> LocalNameFromUrl(const std::string& url) {
  const std::string path = url.substr(0, url.find_first_of("?#"));
  const std::size_t slash = path.rfind('/');
  return SafeFileName(slash == std::string::npos ? path : path.substr(slash + 1));
}

std::optional<std::string> FileMd5Hex(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return std::nullopt;
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
  bool ok = context && EVP_DigestInit_ex(context.get(), EVP_md5(), nullptr) == 1;
  std::array<unsigned char, 65536> block{};
  while (ok) {
    const ssize_t got = ::read(fd, block.data(), block.size());
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) ok = false;
    if (got <= 0) break;
    ok = EVP_DigestUpdate(context.get(), block.data(), static_cast<std::size_t>(got)) == 1;
  }
  ::close(fd);
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned int length = 0;
  if (!ok || EVP_DigestFinal_ex(context.get(), digest.data(), &length) != 1) return std::nullopt;
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  for (unsigned int i = 0; i < length; ++i) {
    hex += kHex[digest[i] >> 4];
    hex += kHex[digest[i] & 0x0F];
  }
  return hex;
}

bool FileMatchesMd5(const std::string& path, const std::string& expectedHex) {
  const auto actual = FileMd5Hex(path);
  if (!actual || actual->size() != expectedHex.size()) return false;
  return std::equal(actual->begin(), actual->end(), expectedHex.begin(), [](char a, char b) {
    return a == std::tolower(static_cast<unsigned char>(b));
  });
}

std::vector<std::string> SplitCommandLine(const std::string& parameters) {
  std::vector<std::string> words;
  std::string word;
  bool inWord = false;
  bool quoted = false;
  std::size_t i = 0;
  while (i < parameters.size()) {
    const char c = parameters[i];
    if (c == '\\') {
      std::size_t slashes = 0;
      while (i < parameters.size() && parameters[i] == '\\') ++slashes, ++i;
      if (i < parameters.size() && parameters[i] == '"') {
        word.append(slashes / 2, '\\');
        if (slashes % 2 == 1) {
          word += '"';
          ++i;
        }
      } else {
        word.append(slashes, '\\');
      }
      inWord = true;
      continue;
    }
    if (c == '"') {
      if (quoted && i + 1 < parameters.size() && parameters[i + 1] == '"') {
        word += '"';  // "" inside quotes is one quote
        ++i;
      } else {
        quoted = !quoted;
      }
      inWord = true;
      ++i;
      continue;
    }
    if ((c == ' ' || c == '\t') && !quoted) {
      if (inWord) words.push_back(word);
      word.clear();
      inWord = false;
      ++i;
      continue;
    }
    word += c;
    inWord = true;
    ++i;
  }
  if (inWord) words.push_back(word);
  return words;
}

CInstallerLauncher::~CInstallerLauncher() { ReapEnded(); }

void CInstallerLauncher::ReapEnded() {
  std::erase_if(m_children, [](pid_t pid) { return ::waitpid(pid, nullptr, WNOHANG) != 0; });
}

CInstallerLauncher::Started CInstallerLauncher::Start(const std::string& path, const std::string& parameters,
                                                      const std::string& expectedMd5) {
  ReapEnded();
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return {};
  if (!expectedMd5.empty() && !FileMatchesMd5(path, expectedMd5)) return {Outcome::kDigestMismatch, -1};
  if (::chmod(path.c_str(), (info.st_mode & 07777) | S_IXUSR) != 0) return {};
  std::vector<std::string> words = SplitCommandLine(parameters);
  words.insert(words.begin(), path);
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  if (::posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return {};
  m_children.push_back(pid);
  return {Outcome::kStarted, pid};
}

std::optional<int> CInstallerLauncher::Wait(pid_t pid) {
  const auto it = std::find(m_children.begin(), m_children.end(), pid);
  if (it == m_children.end()) return std::nullopt;
  m_children.erase(it);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return std::nullopt;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace patchwarden
