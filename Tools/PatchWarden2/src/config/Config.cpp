/*
 * Holds the tables shared by config reading and writing: where each tray text lives in the XML,
 * the names of the download status codes, and escaping for attribute text.
 */
#include "PatchWarden/Config.h"

#include <strings.h>

namespace patchwarden {

// The array index is the slot number: ParseTray fills m_trayTexts by index, so each slot constant
// must equal the position of its place here.
const std::array<TrayTextPlace, kTrayTextCount> kTrayTextPlaces = {{
    {"balloon", "title"},
    {"balloon", "text_downloaded"},
    {"balloon", "text_ftp_connection_error_control_file"},
    {"balloon", "text_ftp_connection_error_install_shield"},
    {"tip", "normal"},
    {"tip", "downloaded"},
    {"message", "title"},
    {"message", "text_upgrade_version"},
    {"message", "text_close_qvt"},
    {"renew", "title"},
    {"renew", "downloaded"},
    {"renew", "downloading"},
    {"renew", "text_ask_downloaded"},
}};

namespace {
struct StatusName {
  std::int32_t code;
  const char* text;
};
constexpr StatusName kStatusNames[] = {
    {kStatusDownloading, "DOWNLOADING"}, {kStatusFailed, "DOWNLOAD_FAILED"}, {kStatusDone, "DOWNLOAD_DONE"}};
}  // namespace

std::int32_t StatusFromText(const std::string& text) {
  for (const StatusName& status : kStatusNames) {
    // Case does not matter; any other text, including the empty one, gives kStatusNone.
    if (::strcasecmp(text.c_str(), status.text) == 0) return status.code;
  }
  return kStatusNone;
}

std::string StatusToText(std::int32_t status) {
  for (const StatusName& known : kStatusNames) {
    if (known.code == status) return known.text;
  }
  // Any code missing from the table writes this text, which StatusFromText reads back as
  // kStatusNone.
  return "UNKNOW";
}

std::string EscapeXml(const std::string& text) {
  std::string out;
  // The output is at least as long as the input, and each of the five escaped characters makes it
  // longer.
  out.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '\'': out += "&apos;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

}  // namespace patchwarden
