#pragma once
// The commission rates the simulated CTP counter answers its two rate queries with: a table
// keyed by instrument id or by product id. A query for an instrument finds its own row first,
// then the row of its product (the instrument id's leading letters). None: one answer without a
// record. The default table holds the simulated counter's futures products and one option.
#include <vector>

#include "Vendors/Ctp/CtpFields.h"

namespace ctp {

void SetSimCommissionRates(const std::vector<CThostFtdcInstrumentCommissionRateField>& rates);
void SetSimOptionCommissionRates(const std::vector<CThostFtdcOptionInstrCommRateField>& rates);
// Back to the default table.
void ResetSimRates();

// The row answering a query for `instrumentId`; false when the table has none.
bool FindSimCommissionRate(const char* instrumentId, CThostFtdcInstrumentCommissionRateField& rate);
bool FindSimOptionCommissionRate(const char* instrumentId, CThostFtdcOptionInstrCommRateField& rate);

}  // namespace ctp
