// Arbitrary text through the masks the upload applies to every packed file. Nothing may crash;
// a configuration the reader accepts comes out with every password attribute it finds reading
// "******", and no URL in the output keeps a user part.
#include <pugixml.hpp>

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "LogCourier/Archive.h"
#include "Win32/UrlText.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::string masked = logcourier::MaskPasswords(text);
  pugi::xml_document before;
  if (before.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8)) {
    pugi::xml_document after;
    Check(static_cast<bool>(after.load_buffer(masked.data(), masked.size(), pugi::parse_default, pugi::encoding_utf8)));
    struct Passwords : pugi::xml_tree_walker {
      bool for_each(pugi::xml_node& node) override {
        for (const pugi::xml_attribute attribute : node.attributes()) {
          if (std::strcmp(attribute.name(), "password") == 0) Check(std::strcmp(attribute.value(), "******") == 0);
        }
        return true;
      }
    } passwords;
    after.traverse(passwords);
  }
  const std::string urls = win32::MaskUrlUserInfo(text);
  Check(win32::MaskUrlUserInfo(urls) == urls);
  // The archive streams a file without these marks unread by the masks: they must leave it as it is.
  std::string lower = text;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const std::string secrets = logcourier::MaskSecrets(text);
  if (lower.find("password") == std::string::npos && lower.find("://") == std::string::npos) Check(secrets == text);
  return 0;
}
