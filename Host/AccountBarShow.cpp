#include "AccountBarShow.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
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

// The positions page's groups: the summary, the details and the combinations; each shows what it
// lists.
const std::vector<const char*> kSummaryCaptions = {
    "合约", "实值/虚值", "买卖", "总持仓", "昨仓", "今仓", "可平量", "行权量", "策略单量", "开仓盈亏", "持仓盈亏",
    "占用保证金", "投保", "持仓均价", "投资者帐号", "交易所", "Delta", "Gamma", "Vega", "Theta", "Rho"};
const ColumnGroup kPositionGroups[] = {
    {"HZ", kSummaryCaptions, kSummaryCaptions},
    {"MX",
     {"成交编号", "合约", "买卖", "手数", "开仓价", "占用保证金", "持仓类型", "投保", "开仓盈亏", "持仓盈亏", "交易所",
      "成交日期", "昨结算价", "投资者帐号"},
     {"成交编号", "合约", "买卖", "手数", "开仓价", "占用保证金", "持仓类型", "投保", "开仓盈亏", "持仓盈亏", "交易所",
      "成交日期", "昨结算价", "投资者帐号"}},
    {"ZH", kSummaryCaptions, kSummaryCaptions},
};

// One settings file of column groups; `withTotal` writes the group count the money bar reads. A
// file already there is the user's choice of columns (or a fresh installation's) and stays.
template <std::size_t N>
bool WriteGroups(const std::filesystem::path& path, const ColumnGroup (&groups)[N], bool withTotal) {
  std::error_code error;
  if (std::filesystem::symlink_status(path, error).type() != std::filesystem::file_type::not_found) return !error;
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (withTotal) file << "[Total]\r\nCount=" << N << "\r\n";
  for (const ColumnGroup& group : groups) {
    WriteList(file, std::string("CheckColumn_") + group.name, "CheckCount", group.available);
    WriteList(file, std::string("CheckedColumn_") + group.name, "CheckedCount", group.chosen);
  }
  file.close();
  return static_cast<bool>(file);
}

}  // namespace

bool PrepareColumnSettings(const std::filesystem::path& folder) {
  if (!WriteGroups(folder / "O_AmountInfoColumn.ini", kGroups, true) ||
      !WriteGroups(folder / "O_PosiInfoColumn.ini", kPositionGroups, false)) {
    return false;
  }
  BKOrderInterface::GetBKInterface().SetSysPath(folder.string().c_str());
  return true;
}
