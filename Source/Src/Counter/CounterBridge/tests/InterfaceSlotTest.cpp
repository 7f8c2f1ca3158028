// The order of the virtual operations is the contract between the adapters and their clients:
// a client built against another order calls the wrong operation. These tests read each
// operation's vtable slot from its member pointer. The file includes the public header before
// anything else, so it also proves that header self-contained.
#include "CounterBridge/ThostFtdcTraderApiEx.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "TestSupport/VtableSlot.h"

namespace {

using test_support::VtableSlot;

// One row of a slot check: the operation's name, printed only when the row fails; the slot the
// contract fixes; and the slot VtableSlot reads from the member pointer. Both slots are
// std::ptrdiff_t, so the two values compare as signed integers of one type, and a failing row
// prints both as plain numbers.
struct SlotCase {
  const char* name;
  std::ptrdiff_t expected;
  std::ptrdiff_t actual;
};

// Checks every row and stops at none. EXPECT_EQ, unlike ASSERT_EQ, records a failure and goes on,
// so one moved operation shows as a run of failing rows starting at the first slot it displaced,
// each row tagged with its name. An empty list passes without checking anything.
void ExpectSlots(const std::vector<SlotCase>& cases) {
  for (const SlotCase& c : cases) {
    EXPECT_EQ(c.actual, c.expected) << c.name;
  }
}

// The trader interface's 67 operations hold slots 0 to 66 with no gap, in the order of this list,
// so the last row is also the count that AdapterOperationsFollowTheInterface relies on. Release at
// slot 0 leaves no room for a virtual destructor ahead of the operations. Inserting an operation
// before ReqOrderInsert would move it from 11 to 12, and a client built against the old order that
// calls slot 11 would reach the new operation instead. The Reserved operations only hold their
// places: removing one shifts each later operation down by one.
TEST(InterfaceSlots, TraderOperationsKeepTheirSlots) {
  // Rows are in slot order and name each member as the header declares it. A new operation belongs
  // at the end of the interface with a row of its own here, and the probe's expected slot below
  // then rises by one.
  ExpectSlots({
    {"Release", 0, VtableSlot(&CThostFtdcTraderApiEx::Release)},
    {"Init", 1, VtableSlot(&CThostFtdcTraderApiEx::Init)},
    {"Join", 2, VtableSlot(&CThostFtdcTraderApiEx::Join)},
    {"RegisterFront", 3, VtableSlot(&CThostFtdcTraderApiEx::RegisterFront)},
    {"RegisterSpi", 4, VtableSlot(&CThostFtdcTraderApiEx::RegisterSpi)},
    {"Reserved5", 5, VtableSlot(&CThostFtdcTraderApiEx::Reserved5)},
    {"ReqHeartBeat", 6, VtableSlot(&CThostFtdcTraderApiEx::ReqHeartBeat)},
    {"ReqUserLogin", 7, VtableSlot(&CThostFtdcTraderApiEx::ReqUserLogin)},
    {"ReqUserLogout", 8, VtableSlot(&CThostFtdcTraderApiEx::ReqUserLogout)},
    {"ReqUserPasswordUpdate", 9, VtableSlot(&CThostFtdcTraderApiEx::ReqUserPasswordUpdate)},
    {"ReqTradingAccountPasswordUpdate", 10, VtableSlot(&CThostFtdcTraderApiEx::ReqTradingAccountPasswordUpdate)},
    {"ReqOrderInsert", 11, VtableSlot(&CThostFtdcTraderApiEx::ReqOrderInsert)},
    {"ReqOrderAction", 12, VtableSlot(&CThostFtdcTraderApiEx::ReqOrderAction)},
    {"ReqQryOrder", 13, VtableSlot(&CThostFtdcTraderApiEx::ReqQryOrder)},
    {"ReqQryTrade", 14, VtableSlot(&CThostFtdcTraderApiEx::ReqQryTrade)},
    {"ReqQryInvestorPosition", 15, VtableSlot(&CThostFtdcTraderApiEx::ReqQryInvestorPosition)},
    {"ReqQryInvestorPositionCombineDetail", 16, VtableSlot(&CThostFtdcTraderApiEx::ReqQryInvestorPositionCombineDetail)},
    {"ReqQryTradingAccount", 17, VtableSlot(&CThostFtdcTraderApiEx::ReqQryTradingAccount)},
    {"ReqQryInvestorPositionDetail", 18, VtableSlot(&CThostFtdcTraderApiEx::ReqQryInvestorPositionDetail)},
    {"ReqReserved19", 19, VtableSlot(&CThostFtdcTraderApiEx::ReqReserved19)},
    {"ReqReserved20", 20, VtableSlot(&CThostFtdcTraderApiEx::ReqReserved20)},
    {"ReqReserved21", 21, VtableSlot(&CThostFtdcTraderApiEx::ReqReserved21)},
    {"ReqReserved22", 22, VtableSlot(&CThostFtdcTraderApiEx::ReqReserved22)},
    {"ReqQryInstrument", 23, VtableSlot(&CThostFtdcTraderApiEx::ReqQryInstrument)},
    {"ReqSettlementInfoConfirm", 24, VtableSlot(&CThostFtdcTraderApiEx::ReqSettlementInfoConfirm)},
    {"ReqQrySettlementInfoConfirm", 25, VtableSlot(&CThostFtdcTraderApiEx::ReqQrySettlementInfoConfirm)},
    {"ReqQrySettlementInfo", 26, VtableSlot(&CThostFtdcTraderApiEx::ReqQrySettlementInfo)},
    {"ReqQryTransferBank", 27, VtableSlot(&CThostFtdcTraderApiEx::ReqQryTransferBank)},
    {"ReqQryContractBank", 28, VtableSlot(&CThostFtdcTraderApiEx::ReqQryContractBank)},
    {"ReqFromBankToFutureByFuture", 29, VtableSlot(&CThostFtdcTraderApiEx::ReqFromBankToFutureByFuture)},
    {"ReqFromFutureToBankByFuture", 30, VtableSlot(&CThostFtdcTraderApiEx::ReqFromFutureToBankByFuture)},
    {"ReqQueryBankAccountMoneyByFuture", 31, VtableSlot(&CThostFtdcTraderApiEx::ReqQueryBankAccountMoneyByFuture)},
    {"ReqQryTransferSerial", 32, VtableSlot(&CThostFtdcTraderApiEx::ReqQryTransferSerial)},
    {"ReqQryAccountregister", 33, VtableSlot(&CThostFtdcTraderApiEx::ReqQryAccountregister)},
    {"ReqQryExecOrder", 34, VtableSlot(&CThostFtdcTraderApiEx::ReqQryExecOrder)},
    {"ReqExecOrderInsert", 35, VtableSlot(&CThostFtdcTraderApiEx::ReqExecOrderInsert)},
    {"ReqExecOrderAction", 36, VtableSlot(&CThostFtdcTraderApiEx::ReqExecOrderAction)},
    {"ReqQryNotice", 37, VtableSlot(&CThostFtdcTraderApiEx::ReqQryNotice)},
    {"ReqQryTradingNotice", 38, VtableSlot(&CThostFtdcTraderApiEx::ReqQryTradingNotice)},
    {"ReqQryInstrumentMarginRate", 39, VtableSlot(&CThostFtdcTraderApiEx::ReqQryInstrumentMarginRate)},
    {"ReqQryInstrumentCommissionRate", 40, VtableSlot(&CThostFtdcTraderApiEx::ReqQryInstrumentCommissionRate)},
    {"ReqQryOptionInstrCommRate", 41, VtableSlot(&CThostFtdcTraderApiEx::ReqQryOptionInstrCommRate)},
    {"ReqQryBrokerTradingParams", 42, VtableSlot(&CThostFtdcTraderApiEx::ReqQryBrokerTradingParams)},
    {"ReqQryOptionInstrTradeCost", 43, VtableSlot(&CThostFtdcTraderApiEx::ReqQryOptionInstrTradeCost)},
    {"ReqForQuoteInsert", 44, VtableSlot(&CThostFtdcTraderApiEx::ReqForQuoteInsert)},
    {"ReqQryForQuote", 45, VtableSlot(&CThostFtdcTraderApiEx::ReqQryForQuote)},
    {"ReqParkedOrderInsert", 46, VtableSlot(&CThostFtdcTraderApiEx::ReqParkedOrderInsert)},
    {"ReqParkedOrderAction", 47, VtableSlot(&CThostFtdcTraderApiEx::ReqParkedOrderAction)},
    {"ReqRemoveParkedOrder", 48, VtableSlot(&CThostFtdcTraderApiEx::ReqRemoveParkedOrder)},
    {"ReqRemoveParkedOrderAction", 49, VtableSlot(&CThostFtdcTraderApiEx::ReqRemoveParkedOrderAction)},
    {"ReqQryParkedOrder", 50, VtableSlot(&CThostFtdcTraderApiEx::ReqQryParkedOrder)},
    {"ReqQryParkedOrderAction", 51, VtableSlot(&CThostFtdcTraderApiEx::ReqQryParkedOrderAction)},
    {"ReqQryInvestor", 52, VtableSlot(&CThostFtdcTraderApiEx::ReqQryInvestor)},
    {"ReqQryCFMMCTradingAccountKey", 53, VtableSlot(&CThostFtdcTraderApiEx::ReqQryCFMMCTradingAccountKey)},
    {"ReqQueryCFMMCTradingAccountToken", 54, VtableSlot(&CThostFtdcTraderApiEx::ReqQueryCFMMCTradingAccountToken)},
    {"GetFrontAddress", 55, VtableSlot(&CThostFtdcTraderApiEx::GetFrontAddress)},
    {"UpdateOrderRef", 56, VtableSlot(&CThostFtdcTraderApiEx::UpdateOrderRef)},
    {"GetOrderRef", 57, VtableSlot(&CThostFtdcTraderApiEx::GetOrderRef)},
    {"RegisterAcct", 58, VtableSlot(&CThostFtdcTraderApiEx::RegisterAcct)},
    {"ReqMaxTradeQty", 59, VtableSlot(&CThostFtdcTraderApiEx::ReqMaxTradeQty)},
    {"ReqQryExpendableCvdStk", 60, VtableSlot(&CThostFtdcTraderApiEx::ReqQryExpendableCvdStk)},
    {"ReqUndlStkLock", 61, VtableSlot(&CThostFtdcTraderApiEx::ReqUndlStkLock)},
    {"ReqQryCanWithdrawOrder", 62, VtableSlot(&CThostFtdcTraderApiEx::ReqQryCanWithdrawOrder)},
    {"ReqBankDeriTrans", 63, VtableSlot(&CThostFtdcTraderApiEx::ReqBankDeriTrans)},
    {"ReqStateDeliHis", 64, VtableSlot(&CThostFtdcTraderApiEx::ReqStateDeliHis)},
    {"ReqIniMargin", 65, VtableSlot(&CThostFtdcTraderApiEx::ReqIniMargin)},
    {"ReqQryStatement", 66, VtableSlot(&CThostFtdcTraderApiEx::ReqQryStatement)},
  });
}

// The callback interface's 80 operations hold slots 0 to 79. Here the order binds the code that
// invokes the callbacks to the code that overrides them. If a callback were inserted before
// OnRspOrderInsert, the answers to order insertion would go out through slot 9, which a client
// built against the old order handles as OnRspOrderAction. The OnReservedN entries keep their
// numbers occupied, like the trader interface's reserved operations.
TEST(InterfaceSlots, CallbacksKeepTheirSlots) {
  // The name string is only a label for the report; the member pointer alone decides which slot is
  // read. An insertion between two rows fails every row after it at once, and the first failing
  // row shows where the insertion is.
  ExpectSlots({
    {"OnFrontConnected", 0, VtableSlot(&CThostFtdcTraderSpiEx::OnFrontConnected)},
    {"OnFrontDisconnected", 1, VtableSlot(&CThostFtdcTraderSpiEx::OnFrontDisconnected)},
    {"OnHeartBeatWarning", 2, VtableSlot(&CThostFtdcTraderSpiEx::OnHeartBeatWarning)},
    {"OnReserved3", 3, VtableSlot(&CThostFtdcTraderSpiEx::OnReserved3)},
    {"OnRspUserLogin", 4, VtableSlot(&CThostFtdcTraderSpiEx::OnRspUserLogin)},
    {"OnRspUserLogout", 5, VtableSlot(&CThostFtdcTraderSpiEx::OnRspUserLogout)},
    {"OnRspUserPasswordUpdate", 6, VtableSlot(&CThostFtdcTraderSpiEx::OnRspUserPasswordUpdate)},
    {"OnRspTradingAccountPasswordUpdate", 7, VtableSlot(&CThostFtdcTraderSpiEx::OnRspTradingAccountPasswordUpdate)},
    {"OnRspOrderInsert", 8, VtableSlot(&CThostFtdcTraderSpiEx::OnRspOrderInsert)},
    {"OnRspOrderAction", 9, VtableSlot(&CThostFtdcTraderSpiEx::OnRspOrderAction)},
    {"OnReserved10", 10, VtableSlot(&CThostFtdcTraderSpiEx::OnReserved10)},
    {"OnRspQryOrder", 11, VtableSlot(&CThostFtdcTraderSpiEx::OnRspQryOrder)},
    {"OnRspQryTrade", 12, VtableSlot(&CThostFtdcTraderSpiEx::OnRspQryTrade)},
    {"OnRspQryInvestorPosition", 13, VtableSlot(&CThostFtdcTraderSpiEx::OnRspQryInvestorPosition)},
    {"OnRspQryTradingAccount", 14, VtableSlot(&CThostFtdcTraderSpiEx::OnRspQryTradingAccount)},
    {"OnRspQryInvestorPositionDetail", 15, VtableSlot(&CThostFtdcTraderSpiEx::OnRspQryInvestorPositionDetail)},
    {"OnRspQryInvestorPositionCombineDetail", 16, VtableSlot(&CThostFtdcTraderSpiEx::OnRspQryInvestorPositionCombineDetail)},
    {"OnRspError", 17, VtableSlot(&CThostFtdcTraderSpiEx::OnRspError)},
    {"OnRtnOrder", 18, VtableSlot(&CThostFtdcTraderSpiEx::OnRtnOrder)},
    {"OnRtnTrade", 19, VtableSlot(&CThostFtdcTraderSpiEx::OnRtnTrade)},
    {"OnErrRtnOrderInsert", 20, VtableSlot(&CThostFtdcTraderSpiEx::OnErrRtnOrderInsert)},
    {"OnErrRtnOrderAction", 21, VtableSlot(&CThostFtdcTraderSpiEx::OnErrRtnOrderAction)},
    {"OnReserved22", 22, VtableSlot(&CThostFtdcTraderSpiEx::OnReserved22)},
    {"OnReserved23", 23, VtableSlot(&CThostFtdcTraderSpiEx::OnReserved23)},
    {"OnReserved24", 24, VtableSlot(&CThostFtdcTraderSpiEx::OnReserved24)},
    {"OnReserved25", 25, VtableSlot(&CThostFtdcTraderSpiEx::OnReserved25)},
    {"OnRspQryInstrument", 26, VtableSlot(&CThostFtdcTraderSpiEx::OnRspQryInstrument)},
    {"OnRspSettlementInfoConfirm", 27, VtableSlot(&CThostFtdcTraderSpiEx::OnRspSettlementInfoConfirm)},
    {"OnRspQrySettlementInfoConfirm", 28, VtableSlot(&CThostFtdcTraderSpiEx::OnRspQrySettlementInfoConfirm)},
    {"OnRspQrySettlementInfo", 29, VtableSlot(&CThostFtdcTraderSpiEx::OnRspQrySettlementInfo)},
    {"OnRtnInstrumentStatus", 30, VtableSlot(&CThostFtdcTraderSpiEx::OnRtnInstrumentStatus)},
    {"OnRspQryTransferBank", 31, VtableSlot(&CThostFtdcTraderSpiEx::OnRspQryTransferBank)},
    {"OnRspQryContractBank", 32, VtableSlot(&CThostFtdcTraderSpiEx::OnRspQryContractBank)},
    {"OnRtnFromBankToFutureByFuture", 33, VtableSlot(&CThostFtdcTraderSpiEx::OnRtnFromBankToFutureByFuture)},
    {"OnRtnFromFutureToBankByFuture", 34, VtableSlot(&CThostFtdcTraderSpiEx::OnRtnFromFutureToBankByFuture)},
    {"OnRtnQueryBankBalanceByFuture", 35, VtableSlot(&CThostFtdcTraderSpiEx::OnRtnQueryBankBalanceByFuture)},
    {"OnErrRtnBankToFutureByFuture", 36, VtableSlot(&CThostFtdcTraderSpiEx::OnErrRtnBankToFutureByFuture)},
    {"OnErrRtnFutureToBankByFuture", 37, VtableSlot(&CThostFtdcTraderSpiEx::OnErrRtnFutureToBankByFuture)},
    {"OnErrRtnQueryBankBalanceByFuture", 38, VtableSlot(&CThostFtdcTraderSpiEx::OnErrRtnQueryBankBalanceByFuture)},
    {"OnRspFromBankToFutureByFuture", 39, VtableSlot(&CThostFtdcTraderSpiEx::OnRspFromBankToFutureByFuture)},
    {"OnRspFromFutureToBankByFuture", 40, VtableSlot(&CThostFtdcTraderSpiEx::OnRspFromFutureToBankByFuture)},
    {"OnRspQueryBankAccountMoneyByFuture", 41, VtableSlot(&CThostFtdcTraderSpiEx::OnRspQueryBankAccountMoneyByFuture)},
    {"OnRspQryTransferSerial", 42, VtableSlot(&CThostFtdcTraderSpiEx::OnRspQryTransferSerial)},
    {"OnRspQryAccountregister", 43, VtableSlot(&CThostFtdcTraderSpiEx::OnRspQryAccountregister)},
    {"OnRspQryExecOrder", 44, VtableSlot(&CThostFtdcTraderSpiEx::OnRspQryExecOrder)},
    {"OnRspExecOrderInsert", 45, VtableSlot(&CThostFtdcTraderSpiEx::OnRspExecOrderInsert)},
    {"OnRspExecOrderAction", 46, VtableSlot(&CThostFtdcTraderSpiEx::OnRspExecOrderAction)},
    {"OnRtnExecOrder", 47, VtableSlot(&CThostFtdcTraderSpiEx::OnRtnExecOrder)},
    {"OnErrRtnExecOrderInsert", 48, VtableSlot(&CThostFtdcTraderSpiEx::OnErrRtnExecOrderInsert)},
    {"OnErrRtnExecOrderAction", 49, VtableSlot(&CThostFtdcTraderSpiEx::OnErrRtnExecOrderAction)},
    {"OnRspQryNotice", 50, VtableSlot(&CThostFtdcTraderSpiEx::OnRspQryNotice)},
    {"OnRtnTradingNotice", 51, VtableSlot(&CThostFtdcTraderSpiEx::OnRtnTradingNotice)},
    {"OnRspQryTradingNotice", 52, VtableSlot(&CThostFtdcTraderSpiEx::OnRspQryTradingNotice)},
    {"OnRspQryInstrumentMarginRate", 53, VtableSlot(&CThostFtdcTraderSpiEx::OnRspQryInstrumentMarginRate)},
    {"OnRspQryInstrumentCommissionRate", 54, VtableSlot(&CThostFtdcTraderSpiEx::OnRspQryInstrumentCommissionRate)},
    {"OnRspQryOptionInstrCommRate", 55, VtableSlot(&CThostFtdcTraderSpiEx::OnRspQryOptionInstrCommRate)},
    {"OnRspQryBrokerTradingParams", 56, VtableSlot(&CThostFtdcTraderSpiEx::OnRspQryBrokerTradingParams)},
    {"OnRspQryOptionInstrTradeCost", 57, VtableSlot(&CThostFtdcTraderSpiEx::OnRspQryOptionInstrTradeCost)},
    {"OnRspForQuoteInsert", 58, VtableSlot(&CThostFtdcTraderSpiEx::OnRspForQuoteInsert)},
    {"OnRtnForQuoteRsp", 59, VtableSlot(&CThostFtdcTraderSpiEx::OnRtnForQuoteRsp)},
    {"OnErrRtnForQuoteInsert", 60, VtableSlot(&CThostFtdcTraderSpiEx::OnErrRtnForQuoteInsert)},
    {"OnRspQryForQuote", 61, VtableSlot(&CThostFtdcTraderSpiEx::OnRspQryForQuote)},
    {"OnRspParkedOrderInsert", 62, VtableSlot(&CThostFtdcTraderSpiEx::OnRspParkedOrderInsert)},
    {"OnRspParkedOrderAction", 63, VtableSlot(&CThostFtdcTraderSpiEx::OnRspParkedOrderAction)},
    {"OnRspRemoveParkedOrder", 64, VtableSlot(&CThostFtdcTraderSpiEx::OnRspRemoveParkedOrder)},
    {"OnRspRemoveParkedOrderAction", 65, VtableSlot(&CThostFtdcTraderSpiEx::OnRspRemoveParkedOrderAction)},
    {"OnRspQryParkedOrder", 66, VtableSlot(&CThostFtdcTraderSpiEx::OnRspQryParkedOrder)},
    {"OnRspQryParkedOrderAction", 67, VtableSlot(&CThostFtdcTraderSpiEx::OnRspQryParkedOrderAction)},
    {"OnRspQryInvestor", 68, VtableSlot(&CThostFtdcTraderSpiEx::OnRspQryInvestor)},
    {"OnRtnCFMMCTradingAccountToken", 69, VtableSlot(&CThostFtdcTraderSpiEx::OnRtnCFMMCTradingAccountToken)},
    {"OnRspQueryCFMMCTradingAccountToken", 70, VtableSlot(&CThostFtdcTraderSpiEx::OnRspQueryCFMMCTradingAccountToken)},
    {"OnRspQryCFMMCTradingAccountKey", 71, VtableSlot(&CThostFtdcTraderSpiEx::OnRspQryCFMMCTradingAccountKey)},
    {"OnRspQryExpendableCvdStk", 72, VtableSlot(&CThostFtdcTraderSpiEx::OnRspQryExpendableCvdStk)},
    {"OnRspMaxTradeQty", 73, VtableSlot(&CThostFtdcTraderSpiEx::OnRspMaxTradeQty)},
    {"OnRspUndlStkLock", 74, VtableSlot(&CThostFtdcTraderSpiEx::OnRspUndlStkLock)},
    {"OnRspQryCanWithdrawOrder", 75, VtableSlot(&CThostFtdcTraderSpiEx::OnRspQryCanWithdrawOrder)},
    {"OnRspBankDeriTrans", 76, VtableSlot(&CThostFtdcTraderSpiEx::OnRspBankDeriTrans)},
    {"OnRspStateDeliHis", 77, VtableSlot(&CThostFtdcTraderSpiEx::OnRspStateDeliHis)},
    {"OnRspIniMargin", 78, VtableSlot(&CThostFtdcTraderSpiEx::OnRspIniMargin)},
    {"OnRspQryStatement", 79, VtableSlot(&CThostFtdcTraderSpiEx::OnRspQryStatement)},
  });
}

// An adapter's own virtual operations (its destructor first) follow the 67 of the interface.
struct AdapterProbe : CThostFtdcTraderApiEx {
  // The probe's only new virtual function, so it takes the first slot after the interface's. Its
  // implicit destructor adds no slot, whether it overrides a virtual one in the interface or is
  // not virtual at all, so the function lands at 67 exactly when the interface has 67 slots.
  // AdapterProbe is only measured, never created.
  virtual void FirstAdapterOperation() {}
};

// Catches what the rows above cannot. An operation appended after ReqQryStatement, or any virtual
// function added to the interface without a row, moves the probe to 68 or beyond while every
// listed row still passes. Together the two tests pin both the order and the count of the
// interface's slots.
TEST(InterfaceSlots, AdapterOperationsFollowTheInterface) {
  EXPECT_EQ(VtableSlot(&AdapterProbe::FirstAdapterOperation), 67);
}

}  // namespace
