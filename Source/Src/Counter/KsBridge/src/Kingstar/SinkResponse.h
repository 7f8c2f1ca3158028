#pragma once
// The response record every answer of the sink passes: zeroed, with the vendor's error when
// there is one (none counts as success).
#include <cstring>

#include "KsBridge/ThostFtdcTraderApiEx.h"
#include "Vendors/Kingstar/KsTraderApi.h"
#include "Win32/FixedText.h"

inline CThostFtdcRspInfoFieldEx ResponseOf(const KingstarAPI::CThostFtdcRspInfoField* pRspInfo) {
  CThostFtdcRspInfoFieldEx response;
  std::memset(&response, 0, sizeof response);
  if (pRspInfo != nullptr) {
    response.ErrorID = pRspInfo->ErrorID;
    fixed_text::SetText(response.ErrorMsg, fixed_text::Text(pRspInfo->ErrorMsg));
  }
  return response;
}
