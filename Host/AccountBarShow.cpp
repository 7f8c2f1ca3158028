#include "AccountBarShow.h"

#include <fstream>
#include <string>
#include <vector>

#include "TradeBackend/BKOrderInterface.h"

namespace {

struct ColumnGroup {
  const char* name;
  std::vector<const char*> available;
  std::vector<const char*> chosen;
};

// What a fresh installation lists: the futures, option and stock captions, most used first.
const ColumnGroup kGroups[] = {
    {"FO",
     {"静态权益", "平仓盈亏", "持仓盈亏", "手续费", "动态权益", "占用保证金", "冻结保证金", "冻结手续费", "可用资金",
      "风险度", "交割保证金", "今日入金", "今日出金"},
     {"静态权益", "平仓盈亏", "持仓盈亏", "手续费", "动态权益", "占用保证金", "冻结保证金", "可用资金", "风险度"}},
    {"SO",
     {"静态权益", "权利金收支", "持仓保证金", "冻结权利金", "冻结保证金", "动态权益", "可用资金", "期权市值",
      "动态市值权益", "参考风险度"},
     {"静态权益", "权利金收支", "持仓保证金", "冻结保证金", "可用资金", "期权市值", "动态市值权益", "参考风险度"}},
    {"STK", {"资金余额", "可用资金", "可取资金", "冻结资金", "市值", "总资产"},
     {"资金余额", "可用资金", "冻结资金", "市值", "总资产"}},
};

void WriteList(std::ofstream& file, const std::string& section, const char* countKey,
               const std::vector<const char*>& captions) {
  file << "[" << section << "]\r\n" << countKey << "=" << captions.size() << "\r\n";
  for (std::size_t i = 0; i < captions.size(); ++i) file << i + 1 << "=" << captions[i] << "\r\n";
}

}  // namespace

bool PrepareAccountBarColumns(const std::filesystem::path& folder) {
  std::ofstream file(folder / "O_AmountInfoColumn.ini", std::ios::binary | std::ios::trunc);
  file << "[Total]\r\nCount=3\r\n";
  for (const ColumnGroup& group : kGroups) {
    WriteList(file, std::string("CheckColumn_") + group.name, "CheckCount", group.available);
    WriteList(file, std::string("CheckedColumn_") + group.name, "CheckedCount", group.chosen);
  }
  file.close();
  if (!file) return false;
  BKOrderInterface::GetBKInterface().SetSysPath(folder.string().c_str());
  return true;
}
