/*
 * Keeps a few facts per instrument (product id, delivery start date, strike price, option type),
 * keyed by instrument id and filled from vendor instrument records by Remember. Find reads them
 * back, and m_keyBytes keeps a running count of the heap bytes the keys use.
 */
#include "CounterBridge/Ctp/StockInstrumentTables.h"

#include "CounterCommon/RequestFields.h"

namespace {

// Counts a key only when its capacity exceeds that of an empty string, the size kept inline. The
// count is the capacity plus one for the terminator, so short ids count 0.
std::size_t KeyHeapBytes(const std::string& key) {
  const std::string empty;
  return key.capacity() > empty.capacity() ? key.capacity() + 1 : 0;
}

}  // namespace

void StockInstrumentTables::Remember(const CThostFtdcInstrumentField& instrument) {
  const std::string_view id = reqfields::TextOf(instrument.InstrumentID);
  // The lookup takes the view directly, so a known id builds no string. A new id adds its key
  // bytes once, and a repeated id only overwrites its facts.
  auto found = m_facts.find(id);
  if (found == m_facts.end()) {
    found = m_facts.emplace(std::string(id), Facts{}).first;
    m_keyBytes += KeyHeapBytes(found->first);
  }
  Facts& facts = found->second;
  reqfields::CopyText(facts.ProductID, instrument.ProductID);
  reqfields::CopyText(facts.StartDelivDate, instrument.StartDelivDate);
  facts.StrikePrice = instrument.StrikePrice;
  facts.OptionsType = instrument.OptionsType;
}

const StockInstrumentTables::Facts& StockInstrumentTables::Find(std::string_view instrumentId) const {
  // Unknown ids get this shared default-built Facts, so the returned reference stays valid for
  // every caller.
  static const Facts kNone{};
  const auto found = m_facts.find(instrumentId);
  return found == m_facts.end() ? kNone : found->second;
}
