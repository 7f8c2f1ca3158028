// Log lines per second from one and four threads, with detail logging on and off. Each request
// writes its entry line and asks for its detail line; with detail off only the entry line is
// written. Items are the lines actually written.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "CounterCommon/ApiLog.h"

namespace {

// The log, in a temporary folder that is removed at exit.
class BenchLog {
 public:
  BenchLog() {
    std::string pattern = (std::filesystem::temp_directory_path() / "cb-log-bench-XXXXXX").string();
    if (mkdtemp(pattern.data())) folder_ = pattern;
    log_.Open((folder_ / "log").string().c_str(), "counterbridge_api", true);
  }
  ~BenchLog() {
    log_.Close();
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }
  CLOG& log() { return log_; }

 private:
  std::filesystem::path folder_;
  CLOG log_;
};

CLOG& SharedLog() {
  static BenchLog bench;
  return bench.log();
}

struct QueryRecord {
  char BrokerID[11] = "9999";
  char InvestorID[13] = "000123456";
  char InstrumentID[31] = "IF2001";
  char ExchangeID[9] = "CFFEX";
  double LimitPrice = 4012.4;
  int VolumeTotalOriginal = 3;
  char Direction = '0';
};

void BM_LogLines(benchmark::State& state) {
  const bool detail = state.range(0) != 0;
  CLOG& log = SharedLog();
  const QueryRecord record;
  int requestID = 0;
  for (auto _ : state) {
    log.Line("CTradeApi::ReqOrderInsert, nRequestID=[%d]", ++requestID);
    log.Detail(detail, "ReqOrderInsert, BrokerID=%s, InvestorID=%s, InstrumentID=%s, ExchangeID=%s, "
               "Direction=%c, LimitPrice=%f, VolumeTotalOriginal=%d",
               record.BrokerID, record.InvestorID, record.InstrumentID, record.ExchangeID,
               record.Direction, record.LimitPrice, record.VolumeTotalOriginal);
  }
  state.SetItemsProcessed(state.iterations() * (detail ? 2 : 1));
}
BENCHMARK(BM_LogLines)->ArgName("detail")->Arg(0)->Arg(1)->Threads(1)->Threads(4)->UseRealTime();

}  // namespace
