/*
 * Holds the order panel's instrument table, hedge flag, frame pointer and combination legs behind
 * one mutex that every method takes, so readers get copies. The legs follow the counter's returns:
 * ApplyOrder matches a leg by order reference and instrument and sets its system id and status.
 * ApplyTrade then matches by that system id, so a trade only reaches a leg after an order return
 * has given the leg its system id.
 */
#include "PanelData.h"

#include <algorithm>
#include <charconv>

#include "TradeCore/src/Text.h"

namespace tradecore {
namespace {

// The order reference a record carries as text; -1 when it holds no number.
template <std::size_t Width>
int OrderRefOf(const char (&field)[Width]) {
  // Leading spaces are skipped, but any text after the digits, or a number too large for an int,
  // gives -1. " 12" gives 12, and "-5" parses as -5, which the callers' checks also treat as no
  // reference.
  const std::string_view text = fixed_text::Text(field);
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return -1;
  int value = -1;
  const auto [end, error] = std::from_chars(text.data() + first, text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return -1;
  return value;
}

}  // namespace

PanelData& PanelData::Get() {
  static PanelData data;
  return data;
}

// Rebuilds all three indexes from scratch; emplace keeps the first entry when two share an
// instrument id or a symbol id.
void PanelData::SetInstruments(const std::vector<InstrumentEntry>& instruments) {
  win32::MutexLock lock(mutex_);
  instruments_.clear();
  idsBySymbol_.clear();
  foldedIds_.Clear();
  for (const InstrumentEntry& entry : instruments) {
    instruments_.emplace(entry.instrumentID.str(), entry);
    foldedIds_.Add(entry.instrumentID.str());
    if (!entry.symbolID.IsEmpty()) idsBySymbol_.emplace(entry.symbolID.str(), entry.instrumentID.str());
  }
}

// Two steps: symbol to instrument id, then id to entry. It is false when either step misses.
bool PanelData::FindBySymbol(const CString& symbolID, InstrumentEntry& found) const {
  win32::MutexLock lock(mutex_);
  const auto id = idsBySymbol_.find(symbolID.str());
  if (id == idsBySymbol_.end()) return false;
  const auto entry = instruments_.find(id->second);
  if (entry == instruments_.end()) return false;
  found = entry->second;
  return true;
}

bool PanelData::FindInstrument(const CString& instrumentID, InstrumentEntry& found) const {
  win32::MutexLock lock(mutex_);
  auto entry = instruments_.find(instrumentID.str());
  // The fallback looks up the one id that folds like the given one. Find returns an empty string
  // when none or several do, so this second lookup hits only if an entry is keyed by the empty
  // string.
  if (entry == instruments_.end()) entry = instruments_.find(foldedIds_.Find(instrumentID.str()));
  if (entry == instruments_.end()) return false;
  found = entry->second;
  return true;
}

void PanelData::SetHedge(char hedge) {
  win32::MutexLock lock(mutex_);
  hedge_ = hedge;
}

char PanelData::Hedge() const {
  win32::MutexLock lock(mutex_);
  return hedge_;
}

void PanelData::SetStaticFrame(CFrameWnd* frame) {
  win32::MutexLock lock(mutex_);
  staticFrame_ = frame;
}

CFrameWnd* PanelData::StaticFrame() const {
  win32::MutexLock lock(mutex_);
  return staticFrame_;
}

// Ids are copied under the lock and sorted after it is released, so the lock is held only for the
// copy.
std::vector<std::string> PanelData::InstrumentIds() const {
  std::vector<std::string> ids;
  {
    win32::MutexLock lock(mutex_);
    ids.reserve(instruments_.size());
    for (const auto& entry : instruments_) ids.push_back(entry.first);
  }
  std::sort(ids.begin(), ids.end());
  return ids;
}

void PanelData::AddLeg(const CombineContract& leg) {
  win32::MutexLock lock(mutex_);
  legs_.push_back(leg);
}

std::vector<CombineContract> PanelData::Legs() const {
  win32::MutexLock lock(mutex_);
  return legs_;
}

void PanelData::ApplyOrder(const CThostFtdcOrderFieldEx& order) {
  const int orderRef = OrderRefOf(order.OrderRef);
  // A reference that is not a number returns before the lock is taken. Every matching leg is
  // updated, not just the first.
  if (orderRef < 0) return;
  win32::MutexLock lock(mutex_);
  for (CombineContract& leg : legs_) {
    if (leg.OrderRef != orderRef || !SameField(leg.InstrumentID, order.InstrumentID)) continue;
    // An empty system id leaves the leg's kept one in place, while the status is always copied.
    if (!FieldEmpty(order.OrderSysID)) SetText(leg.OrderSysID, fixed_text::Text(order.OrderSysID));
    leg.OrderStatus = order.OrderStatus;
  }
}

void PanelData::ApplyTrade(const CThostFtdcTradeFieldEx& trade) {
  if (FieldEmpty(trade.OrderSysID)) return;
  win32::MutexLock lock(mutex_);
  for (CombineContract& leg : legs_) {
    if (!SameField(leg.OrderSysID, trade.OrderSysID) || !SameField(leg.InstrumentID, trade.InstrumentID)) continue;
    SetText(leg.TradeID, fixed_text::Text(trade.TradeID));
    // The traded volume adds up over trades, while the open price takes the price of the latest
    // trade applied.
    leg.VolumeTraded += trade.Volume;
    leg.OpenPrice = trade.Price;
  }
}

void PanelData::DeleteStrategyOf(const CThostFtdcInputOrderFieldEx& inputOrder) {
  const int orderRef = OrderRefOf(inputOrder.OrderRef);
  win32::MutexLock lock(mutex_);
  const auto leg = std::find_if(legs_.begin(), legs_.end(), [&](const CombineContract& kept) {
    return kept.OrderRef == orderRef && SameField(kept.InstrumentID, inputOrder.InstrumentID);
  });
  if (leg == legs_.end()) return;
  // The strategy id is copied before erase_if, because erasing would invalidate the leg iterator
  // it comes from.
  const CString strategy = CString(fixed_text::Text(leg->StrategyID));
  std::erase_if(legs_, [&](const CombineContract& kept) { return CString(fixed_text::Text(kept.StrategyID)) == strategy; });
}

void PanelData::Reset() {
  win32::MutexLock lock(mutex_);
  instruments_.clear();
  idsBySymbol_.clear();
  foldedIds_.Clear();
  legs_.clear();
  // Puts the hedge flag back to '1', the same value the member starts with.
  hedge_ = '1';
  staticFrame_ = nullptr;
}

}  // namespace tradecore
