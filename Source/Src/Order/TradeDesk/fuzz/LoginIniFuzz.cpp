// Any bytes as the login settings file, read as the login dialog reads it: every value whole,
// numbers strictly, and the saved accounts' lines for the count the file gives.
#include <cstdint>
#include <string>
#include <string_view>

#include "TradeDesk/src/Dialogs/LoginIni.h"
#include "TradeDesk/src/Dialogs/SavedAccounts.h"
#include "TestSupport/FuzzInput.h"

namespace {

using fuzzing::Check;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = fuzzing::WriteInput("O_PLTNetPlatform.ini", data, size);
  const order_login::LoginIni ini(path.c_str());
  const CString section = ini.Text("NetPlatform", "Name", "Local");
  Check(std::string_view(section.GetString()).size() == static_cast<std::size_t>(section.GetLength()));
  ini.Int(section, "Count", 0);
  ini.Int(section, "Pos", 1);
  ini.Text(section, order_login::NumberedKey("IP", 1));

  const CString list = ini.Text("SaveInfo", order_login::NumberedKey("Type", 1));
  const int count = ini.Int("SaveInfo", order_login::NumberedKey("Count", 1), 0);
  const auto lines = order_login::SavedAccountLines(list, count);
  for (const CString& line : lines) Check(line.Find(';') < 0);
  order_login::ListHoldsAccount(list, ini.Text("SaveInfo", order_login::NumberedKey("CurAcctID", 1)));
  return 0;
}
