#pragma once
// Small readers both ma sinks use on the counter's records.
#include <cstddef>
#include <cstring>
#include <string_view>

#include "CounterBridge/Common/CounterFields.h"
#include "CounterBridge/Common/ModuleObjects.h"
#include "CounterBridge/Ma/ConfigJz.h"
#include "Vendors/Ma/maCliTradeApi.h"

namespace jzans {

inline constexpr char kCorrect[] = "正确";  // the text of every successful login
inline constexpr int kHeartBeatWarning = 999;

// The counter's message text, terminated even when the counter filled its whole field.
struct MessageText {
  explicit MessageText(const macli::CFirstSetField& first) {
    std::memcpy(text, first.szMsgText, sizeof first.szMsgText);
  }
  char text[sizeof(macli::CFirstSetField::szMsgText) + 1] = {};
};

// The exchange of a board code, from a terminated copy of the counter's field; stays empty for a
// board outside the table.
template <std::size_t N, std::size_t M>
void ExchangeOfBoard(const char (&board)[N], char (&exchangeId)[M]) {
  static_assert(M >= 5);
  char text[N + 1] = {};
  std::memcpy(text, board, N);
  BoardToExchangeID(text, exchangeId);
}

// The disconnect's error text as a line shows it: a counter that passes none shows nothing.
inline const char* ErrInfoText(const char* errInfo) { return errInfo != nullptr ? errInfo : ""; }

// With ENABLE_LOG -1 an instrument answer names its request once per row, in a log that another
// adapter's Init opened.
inline void WriteInstrumentRowLine(std::string_view name, long long requestId) {
  if (g_jzSettings.EnableLog() == -1) {
    g_jzApiLog.Line("%s, nRequestID=[%d]", name, static_cast<int>(static_cast<unsigned long long>(requestId)));
  }
}

}  // namespace jzans
