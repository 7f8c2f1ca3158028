/*
 * Three macros generate one override per vendor callback, and each override forwards to the
 * template Keep. Keep records the call into got under the callback's own name as a string.
 * Response slots pass on the request id and last flag they receive; return and error-return slots
 * pass -1 and false. A test looks up an entry by that name and rebuilds the record with As, naming
 * the slot's record type.
 */
#pragma once
// A client that keeps a copy of every bank-transfer, exercise, for-quote and parked-order answer
// it receives, by slot name: the record's bytes (or that it was null), the response, the request
// id and the last flag. Written on the vendor's thread, read after the vendor's queue drained.
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "CtpAdapterFixture.h"

namespace ctp_adapter_test {

struct ReceivedAnswer {
  // Each call overwrites the other fields, except errorId and errorMsg, which Keep changes only
  // when info is given.
  int calls = 0;
  bool nullRecord = false;
  std::vector<unsigned char> bytes;
  bool hasResponse = false;
  int errorId = 0;
  std::string errorMsg;
  // Stays -1 for return and error-return slots, which have no request id.
  int requestId = -1;
  bool last = false;

  // bytes holds sizeof the record type Keep was called with, so As must name that same type; a
  // null record comes back all zero.
  template <class Record>
  Record As() const {
    Record record;
    std::memcpy(&record, bytes.data(), sizeof record);
    return record;
  }
};

class ServiceAnswerClient : public ClientSpi {
 public:
  // Keyed by the stringized slot name, e.g. "OnRtnExecOrder"; a slot never called has no entry.
  std::map<std::string, ReceivedAnswer> got;

#define KEEP_RSP(slot, Record)                                                                       \
  void slot(const Record* r, const CThostFtdcRspInfoFieldEx* i, int id, bool last) override {        \
    Keep(#slot, r, i, id, last);                                                                     \
  }
// Return slots carry only the record, so Keep gets no info, id -1 and last false.
#define KEEP_RTN(slot, Record) \
  void slot(const Record* r) override { Keep(#slot, r, nullptr, -1, false); }
// Error-return slots carry the record and the response info, but no request id or last flag.
#define KEEP_ERR(slot, Record) \
  void slot(const Record* r, const CThostFtdcRspInfoFieldEx* i) override { Keep(#slot, r, i, -1, false); }

  KEEP_RSP(OnRspQryTransferBank, CThostFtdcTransferBankFieldEx)
  KEEP_RSP(OnRspQryContractBank, CThostFtdcContractBankFieldEx)
  KEEP_RTN(OnRtnFromBankToFutureByFuture, CThostFtdcRspTransferFieldEx)
  KEEP_RTN(OnRtnFromFutureToBankByFuture, CThostFtdcRspTransferFieldEx)
  KEEP_RTN(OnRtnQueryBankBalanceByFuture, CThostFtdcNotifyQueryAccountFieldEx)
  KEEP_ERR(OnErrRtnBankToFutureByFuture, CThostFtdcReqTransferFieldEx)
  KEEP_ERR(OnErrRtnFutureToBankByFuture, CThostFtdcReqTransferFieldEx)
  KEEP_ERR(OnErrRtnQueryBankBalanceByFuture, CThostFtdcReqQueryAccountFieldEx)
  KEEP_RSP(OnRspFromBankToFutureByFuture, CThostFtdcReqTransferFieldEx)
  KEEP_RSP(OnRspFromFutureToBankByFuture, CThostFtdcReqTransferFieldEx)
  KEEP_RSP(OnRspQueryBankAccountMoneyByFuture, CThostFtdcReqQueryAccountFieldEx)
  KEEP_RSP(OnRspQryTransferSerial, CThostFtdcTransferSerialFieldEx)
  KEEP_RSP(OnRspQryAccountregister, CThostFtdcAccountregisterFieldEx)
  KEEP_RSP(OnRspQryExecOrder, CThostFtdcExecOrderFieldEx)
  KEEP_RSP(OnRspExecOrderInsert, CThostFtdcInputExecOrderFieldEx)
  KEEP_RSP(OnRspExecOrderAction, CThostFtdcInputExecOrderActionFieldEx)
  KEEP_RTN(OnRtnExecOrder, CThostFtdcExecOrderFieldEx)
  KEEP_ERR(OnErrRtnExecOrderInsert, CThostFtdcInputExecOrderFieldEx)
  KEEP_ERR(OnErrRtnExecOrderAction, CThostFtdcExecOrderActionFieldEx)
  KEEP_RSP(OnRspForQuoteInsert, CThostFtdcInputForQuoteFieldEx)
  KEEP_RTN(OnRtnForQuoteRsp, CThostFtdcForQuoteRspFieldEx)
  KEEP_ERR(OnErrRtnForQuoteInsert, CThostFtdcInputForQuoteFieldEx)
  KEEP_RSP(OnRspQryForQuote, CThostFtdcForQuoteFieldEx)
  KEEP_RSP(OnRspParkedOrderInsert, CThostFtdcParkedOrderFieldEx)
  KEEP_RSP(OnRspParkedOrderAction, CThostFtdcParkedOrderActionFieldEx)
  KEEP_RSP(OnRspRemoveParkedOrder, CThostFtdcRemoveParkedOrderFieldEx)
  KEEP_RSP(OnRspRemoveParkedOrderAction, CThostFtdcRemoveParkedOrderActionFieldEx)
  KEEP_RSP(OnRspQryParkedOrder, CThostFtdcParkedOrderFieldEx)
  KEEP_RSP(OnRspQryParkedOrderAction, CThostFtdcParkedOrderActionFieldEx)
#undef KEEP_RSP
#undef KEEP_RTN
#undef KEEP_ERR

 private:
  template <class Record>
  void Keep(const char* slot, const Record* record, const CThostFtdcRspInfoFieldEx* info, int id, bool last) {
    // operator[] creates a default entry on a slot's first call, so calls starts from 0.
    ReceivedAnswer& answer = got[slot];
    ++answer.calls;
    answer.nullRecord = record == nullptr;
    // Zero-filling first means a null record still leaves a full-size buffer, which As reads back
    // as an all-zero record.
    answer.bytes.assign(sizeof(Record), 0);
    if (record != nullptr) std::memcpy(answer.bytes.data(), record, sizeof(Record));
    answer.hasResponse = info != nullptr;
    // With no info, the earlier call's errorId and errorMsg stay in place; only hasResponse shows
    // that this call had none.
    if (info != nullptr) {
      answer.errorId = info->ErrorID;
      answer.errorMsg = info->ErrorMsg;
    }
    answer.requestId = id;
    answer.last = last;
  }
};

}  // namespace ctp_adapter_test
