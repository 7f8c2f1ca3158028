#include "Win32/CodePage.h"

#include <iconv.h>

#include <atomic>
#include <cerrno>

namespace win32 {
namespace {

std::atomic<UINT> g_processCodePage{kCodePageGbk};

const char* IconvName(UINT codePage) {
  if (codePage == CP_ACP) codePage = ProcessCodePage();
  switch (codePage) {
    case kCodePageGbk: return "CP936";
    case kCodePageBig5: return "CP950";
    case CP_UTF8: return "UTF-8";
    default: return nullptr;
  }
}

class IconvHandle {
 public:
  IconvHandle(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~IconvHandle() {
    if (valid()) iconv_close(cd_);
  }
  IconvHandle(const IconvHandle&) = delete;
  IconvHandle& operator=(const IconvHandle&) = delete;
  bool valid() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
  iconv_t get() const { return cd_; }

 private:
  iconv_t cd_;
};

// Converts as much as possible; returns the offset of the first bad byte or npos.
std::size_t Run(const IconvHandle& cd, std::string_view input, std::string& out) {
  char* in = const_cast<char*>(input.data());
  std::size_t inLeft = input.size();
  char buffer[1024];
  while (inLeft > 0) {
    char* outPtr = buffer;
    std::size_t outLeft = sizeof buffer;
    const std::size_t rc = iconv(cd.get(), &in, &inLeft, &outPtr, &outLeft);
    out.append(buffer, static_cast<std::size_t>(outPtr - buffer));
    if (rc == static_cast<std::size_t>(-1) && errno != E2BIG) {
      return input.size() - inLeft;  // EILSEQ or EINVAL (cut multibyte sequence)
    }
  }
  return std::string::npos;
}

}  // namespace

UINT ProcessCodePage() { return g_processCodePage.load(std::memory_order_relaxed); }
void SetProcessCodePage(UINT codePage) { g_processCodePage.store(codePage, std::memory_order_relaxed); }

Conversion ConvertCodePage(std::string_view input, UINT from, UINT to) {
  Conversion result;
  const char* fromName = IconvName(from);
  const char* toName = IconvName(to);
  if (!fromName || !toName) {
    result.unsupported = true;
    return result;
  }
  IconvHandle cd(toName, fromName);
  if (!cd.valid()) {
    result.unsupported = true;
    return result;
  }
  result.badOffset = Run(cd, input, result.text);
  return result;
}

std::string ConvertCodePageLossy(std::string_view input, UINT from, UINT to, char replacement) {
  const char* fromName = IconvName(from);
  const char* toName = IconvName(to);
  if (!fromName || !toName) return std::string(input.size(), replacement);
  IconvHandle cd(toName, fromName);
  if (!cd.valid()) return std::string(input.size(), replacement);
  std::string out;
  while (!input.empty()) {
    const std::size_t bad = Run(cd, input, out);
    if (bad == std::string::npos) break;
    out.push_back(replacement);
    input.remove_prefix(bad + 1);
    iconv(cd.get(), nullptr, nullptr, nullptr, nullptr);  // reset the shift state
  }
  return out;
}

}  // namespace win32

UINT GetACP() { return win32::ProcessCodePage(); }
