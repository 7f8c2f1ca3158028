#pragma once
// The updater's way to the desktop's tray: add, change and remove its one icon. Without a tray
// host every call fails, as the platform's does before the shell is up.
#include <string>

namespace patchwarden {

// What a change of the icon carries: the tip always, the balloon when `balloon` is set.
struct TrayIconUpdate {
  std::string tip;
  bool balloon = false;
  std::string balloonTitle;
  std::string balloonText;
};

class CTrayPort {
 public:
  virtual ~CTrayPort() = default;
  virtual bool Add(const std::string& tip) = 0;
  virtual bool Modify(const TrayIconUpdate& update) = 0;
  virtual bool Delete() = 0;
};

// No tray host: adding fails, and so does everything else.
class CNoTray final : public CTrayPort {
 public:
  bool Add(const std::string&) override { return false; }
  bool Modify(const TrayIconUpdate&) override { return false; }
  bool Delete() override { return false; }
};

}  // namespace patchwarden
