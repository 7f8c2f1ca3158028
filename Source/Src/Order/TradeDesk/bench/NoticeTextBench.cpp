// The notice list's stripping of a notice's HTML: the one-pass form at 1 MB and 4 MB of
// tag-heavy text, and beside it at 1 MB the repeated search it replaced (one run: it is slow).
#include <benchmark/benchmark.h>

#include "TradeDesk/tests/Services/NoticeTextReference.h"
#include "TestSupport/BenchFolder.h"
#include "TradeDesk/DlgNotice.h"

namespace {

// A notice as counters write them, repeated up to `bytes`: a tag about every 12 characters, with
// both entities.
CString TagHeavyNotice(std::size_t bytes) {
  static const char kUnit[] =
      "<p class='n'>交割提醒&nbsp;<b>cu1912</b>&mdash;<font color=red>请及时平仓</font>,<a href='#'>详情</a></p>\n";
  std::string text;
  text.reserve(bytes + sizeof kUnit);
  while (text.size() < bytes) text += kUnit;
  text.resize(bytes);
  return CString(text);
}

void BM_StripOnePass(benchmark::State& state) {
  testing_support::BenchFolder folder;
  const CString notice = TagHeavyNotice(static_cast<std::size_t>(state.range(0)) << 20);
  for (auto _ : state) benchmark::DoNotOptimize(CDlgNotice::StripHtmlEntities(notice));
  state.SetBytesProcessed(state.iterations() * notice.GetLength());
}
BENCHMARK(BM_StripOnePass)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

void BM_StripRepeatedSearch(benchmark::State& state) {
  testing_support::BenchFolder folder;
  const CString notice = TagHeavyNotice(static_cast<std::size_t>(state.range(0)) << 20);
  for (auto _ : state) benchmark::DoNotOptimize(StripHtmlEntitiesByRepeatedSearch(notice));
  state.SetBytesProcessed(state.iterations() * notice.GetLength());
}
BENCHMARK(BM_StripRepeatedSearch)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
