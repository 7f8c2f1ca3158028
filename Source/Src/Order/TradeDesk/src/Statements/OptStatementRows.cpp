/*
 * Turns the option statement exchange into list data. MakeOptStatementRequest fills the query for
 * the logged-in account and a date range. OptStatementCells copies each answer's bytes into the
 * page's OptStatementRecord layout, then formats its numbers, characters and fixed-width texts as
 * one row of cells.
 */
#include "OptStatementRows.h"

#include <cstring>
#include <string_view>

#include "TradeDesk/CommonKeyDefs.h"
#include "TradeCore/OrderSenderData.h"
#include "Win32/FixedText.h"

namespace tradedesk {
namespace {

template <std::size_t Width>
CString TextCell(const char (&field)[Width]) {
  const std::string_view text = fixed_text::Text(field);
  return CString(text.data(), static_cast<int>(text.size()));
}

CString NumberCell(long long value) {
  CString cell;
  cell.Format("%lld", value);
  return cell;
}

CString CharCell(char value) {
  CString cell;
  cell.Format("%c", value);
  return cell;
}

}  // namespace

std::vector<CString> OptStatementCells(const CRspOptStateDeliHisFieldEx& answer) {
  OptStatementRecord r;
  // The header's static_asserts hold both records at 704 bytes, so this copy reads the whole
  // answer and no more.
  std::memcpy(&r, &answer, sizeof r);
  CString settDate;
  // The settlement date is a yyyymmdd number printed as its digits, e.g. 20200115 becomes
  // "20200115".
  settDate.Format("%d", r.iSettDate);
  // Cells follow the record's field order; its 28 fields fill the first 28 columns and the 29th is
  // left blank, matching kOptStatementColumns.
  return {NumberCell(r.llSerialNo),     settDate,                    TextCell(r.szOccurTime),
          TextCell(r.szOptTrdacct),     CharCell(r.chStkex),         NumberCell(r.llCustCode),
          TextCell(r.szCustName),       NumberCell(r.llCuacctCode),  CharCell(r.chCurrency),
          TextCell(r.llBizAmt),         TextCell(r.llFundBln),       TextCell(r.llFundAvl),
          TextCell(r.llFundClrFrz),     TextCell(r.llFundClrUfz),    NumberCell(r.llOptUndlQty),
          TextCell(r.szOptUndlCode),    TextCell(r.llStampDuty),     TextCell(r.llHandleFee),
          TextCell(r.llSecuReguFee),    TextCell(r.llTrdRegFee),     TextCell(r.llClearingFee),
          TextCell(r.llVentureFee),     TextCell(r.llTransFee),      TextCell(r.llExeTrinFee),
          TextCell(r.llPaidinCom),      TextCell(r.llFeeAmt),        TextCell(r.szBizName),
          TextCell(r.szRemark),         CString()};
}

CReqOptStateDeliHisFieldEx MakeOptStatementRequest(int beginDate, int endDate) {
  // Value-initialised, so every field not set below, such as the query position and count, stays
  // zero.
  CReqOptStateDeliHisFieldEx request{};
  request.llCustCode = Order_GetCustCode();
  request.llCuacctCode = Order_GetCuacctCode();
  request.iBgnDate = beginDate;
  request.iEndDate = endDate;
  return request;
}



}  // namespace tradedesk
