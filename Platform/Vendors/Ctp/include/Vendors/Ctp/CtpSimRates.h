#pragma once
// The commission rates the simulated CTP counter answers its two rate queries with: a table
// keyed by instrument id or by product id. A query for an instrument finds its own row first,
// then the row of its product (the instrument id's leading letters). None: one answer without a
// record. The default table holds the simulated counter's futures products and one option.
#include <vector>

#include "Vendors/Ctp/CtpFields.h"
#include "Win32/FixedText.h"

namespace ctp {

// A row of either table: by money the ratio of the turnover, by volume an amount a lot; to open,
// to close and to close a position of the same day.
template <class Rate>
Rate SimRateRow(const char* id, double openMoney, double openVolume, double closeMoney, double closeVolume,
                double todayMoney, double todayVolume) {
  Rate rate{};
  fixed_text::SetText(rate.InstrumentID, id);
  rate.InvestorRange = '1';
  rate.OpenRatioByMoney = openMoney;
  rate.OpenRatioByVolume = openVolume;
  rate.CloseRatioByMoney = closeMoney;
  rate.CloseRatioByVolume = closeVolume;
  rate.CloseTodayRatioByMoney = todayMoney;
  rate.CloseTodayRatioByVolume = todayVolume;
  return rate;
}

void SetSimCommissionRates(const std::vector<CThostFtdcInstrumentCommissionRateField>& rates);
void SetSimOptionCommissionRates(const std::vector<CThostFtdcOptionInstrCommRateField>& rates);
// Back to the default table.
void ResetSimRates();

// The row answering a query for `instrumentId`; false when the table has none.
bool FindSimCommissionRate(const char* instrumentId, CThostFtdcInstrumentCommissionRateField& rate);
bool FindSimOptionCommissionRate(const char* instrumentId, CThostFtdcOptionInstrCommRateField& rate);

}  // namespace ctp
