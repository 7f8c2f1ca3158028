/*
 * Lays out the exercise-order and request-for-quote records that pass between the client and the
 * CTP adapters, with each field's byte offset in its comment. The insert and action requests also
 * serve as the records of their answers, so one layout goes out and comes back. The static_asserts
 * fix the sizes of the records they name; the query records and two quote records have no such
 * check.
 */
#pragma once
// Client records of the option business on the CTP counters: exercise (exec) orders and
// requests for quote. The conventions are those of ThostFtdcUserApiStructEx.h.

// Exec order insert (ReqExecOrderInsert); also the record of its answer and error return.
struct CThostFtdcInputExecOrderFieldEx {
  char BrokerID[11];          // 0
  char InvestorID[17];        // 11
  char InstrumentID[35];      // 28
  char ExecOrderRef[13];      // 63  made by the request, not read from the client
  char UserID[16];            // 76
  // UserID ends at 91, so Volume starts 4-aligned at 92 with no padding.
  int Volume;                 // 92
  int RequestID;              // 96
  char BusinessUnit[21];      // 100
  char OffsetFlag;            // 121
  char HedgeFlag;             // 122
  char ActionType;            // 123
  char PosiDirection;         // 124
  char ReservePositionFlag;   // 125
  char CloseFlag;             // 126
  // The flags end at 126, and Reserved127's 9 bytes take the record to 136, a multiple of 4, so no
  // tail padding is added.
  char Reserved127[9];        // 127
};
static_assert(sizeof(CThostFtdcInputExecOrderFieldEx) == 136);

// Exec order cancel (ReqExecOrderAction); also the record of its answer.
struct CThostFtdcInputExecOrderActionFieldEx {
  char BrokerID[11];          // 0
  char InvestorID[17];        // 11
  // InvestorID ends at 27, so this int starts unpadded at 28. ExecOrderRef then ends at 44, and 45
  // to 47 pad RequestID to 48.
  int ExecOrderActionRef;     // 28
  char ExecOrderRef[13];      // 32
  int RequestID;              // 48
  int FrontID;                // 52
  int SessionID;              // 56
  char ExchangeID[9];         // 60
  char ExecOrderSysID[21];    // 69
  char ActionFlag;            // 90
  char UserID[16];            // 91
  // InstrumentID ends at 141, and two tail bytes round the record to 144.
  char InstrumentID[35];      // 107
};
static_assert(sizeof(CThostFtdcInputExecOrderActionFieldEx) == 144);

// Exec order query (ReqQryExecOrder).
struct CThostFtdcQryExecOrderFieldEx {
  char BrokerID[11];          // 0
  char InvestorID[17];        // 11
  char InstrumentID[35];      // 28
  char ExchangeID[9];         // 63
  char ExecOrderSysID[21];    // 72
  char InsertTimeStart[9];    // 93
  char InsertTimeEnd[9];      // 102
};

// Exec order (OnRspQryExecOrder, OnRtnExecOrder).
struct CThostFtdcExecOrderFieldEx {
  // Repeats the insert record's fields at the same offsets up to CloseFlag at 126; the exchange
  // and counter fields start at 127.
  char BrokerID[11];          // 0
  char InvestorID[17];        // 11
  char InstrumentID[35];      // 28
  char ExecOrderRef[13];      // 63
  char UserID[16];            // 76
  int Volume;                 // 92
  int RequestID;              // 96
  char BusinessUnit[21];      // 100
  char OffsetFlag;            // 121
  char HedgeFlag;             // 122
  char ActionType;            // 123
  char PosiDirection;         // 124
  char ReservePositionFlag;   // 125
  char CloseFlag;             // 126
  char ExecOrderLocalID[19];  // 127
  char ExchangeID[9];         // 146
  char ParticipantID[11];     // 155
  char ClientID[11];          // 166
  char ExchangeInstID[31];    // 177
  char TraderID[21];          // 208
  // TraderID ends at 228, and 229 to 231 pad InstallID to 232.
  int InstallID;              // 232
  char OrderSubmitStatus;     // 236
  int NotifySequence;         // 240
  char TradingDay[9];         // 244
  // TradingDay ends at 252, and three pad bytes put SettlementID at 256.
  int SettlementID;           // 256
  char ExecOrderSysID[21];    // 260
  char InsertDate[9];         // 281
  char InsertTime[9];         // 290
  char CancelTime[9];         // 299
  char ExecResult;            // 308
  char ClearingPartID[11];    // 309
  int SequenceNo;             // 320
  int FrontID;                // 324
  int SessionID;              // 328
  char UserProductInfo[11];   // 332
  char StatusMsg[257];        // 343
  char ActiveUserID[16];      // 600
  // ActiveUserID ends at 615, so this int sits at 616; Reserved620 fills the record to 632.
  int BrokerExecOrderSeq;     // 616
  char Reserved620[12];       // 620
};
static_assert(sizeof(CThostFtdcExecOrderFieldEx) == 632);

// Exec order action (OnErrRtnExecOrderAction).
struct CThostFtdcExecOrderActionFieldEx {
  char BrokerID[11];          // 0
  char InvestorID[17];        // 11
  int ExecOrderActionRef;     // 28
  char ExecOrderRef[13];      // 32
  int RequestID;              // 48
  int FrontID;                // 52
  int SessionID;              // 56
  char ExchangeID[9];         // 60
  char ExecOrderSysID[21];    // 69
  char ActionFlag;            // 90
  char ActionDate[9];         // 91
  char ActionTime[9];         // 100
  char TraderID[21];          // 109
  // TraderID ends at 129, and 130 and 131 pad InstallID to 132.
  int InstallID;              // 132
  char ExecOrderLocalID[19];  // 136
  char ActionLocalID[19];     // 155
  char ParticipantID[11];     // 174
  char ClientID[11];          // 185
  char BusinessUnit[21];      // 196
  char OrderActionStatus;     // 217
  char UserID[16];            // 218
  char StatusMsg[257];        // 234
  char InstrumentID[35];      // 491
  char Reserved526[10];       // 526
};
static_assert(sizeof(CThostFtdcExecOrderActionFieldEx) == 536);

// Request for quote (ReqForQuoteInsert); also the record of its answer and error return.
struct CThostFtdcInputForQuoteFieldEx {
  // Made only of chars, so nothing is padded and the 101 bytes checked below are the sum of the
  // field lengths.
  char BrokerID[11];          // 0
  char InvestorID[17];        // 11
  char InstrumentID[35];      // 28
  char ForQuoteRef[13];       // 63
  char UserID[16];            // 76
  char Reserved92[9];         // 92
};
static_assert(sizeof(CThostFtdcInputForQuoteFieldEx) == 101);

// Request-for-quote query (ReqQryForQuote).
struct CThostFtdcQryForQuoteFieldEx {
  char BrokerID[11];          // 0
  char InvestorID[17];        // 11
  char InstrumentID[35];      // 28
  char ExchangeID[9];         // 63
  char InsertTimeStart[9];    // 72
  char InsertTimeEnd[9];      // 81
};

// Request for quote (OnRspQryForQuote).
struct CThostFtdcForQuoteFieldEx {
  // Its first five fields match the insert record's, at the same offsets from 0 to 91.
  char BrokerID[11];          // 0
  char InvestorID[17];        // 11
  char InstrumentID[35];      // 28
  char ForQuoteRef[13];       // 63
  char UserID[16];            // 76
  char ForQuoteLocalID[19];   // 92
  char ExchangeID[9];         // 111
  char ParticipantID[11];     // 120
  char ClientID[11];          // 131
  char ExchangeInstID[31];    // 142
  char TraderID[21];          // 173
  int InstallID;              // 196
  char InsertDate[9];         // 200
  char InsertTime[9];         // 209
  char ForQuoteStatus;        // 218
  // ForQuoteStatus at 218 is followed by one pad byte, so FrontID starts at 220.
  int FrontID;                // 220
  int SessionID;              // 224
  char StatusMsg[257];        // 228
  char ActiveUserID[16];      // 485
  // ActiveUserID ends at 500, and 501 to 503 pad this int to 504, for a 508-byte record.
  int BrokerForQutoSeq;       // 504
};

// Quote request return (OnRtnForQuoteRsp).
struct CThostFtdcForQuoteRspFieldEx {
  char TradingDay[9];         // 0
  char InstrumentID[35];      // 9
  char ForQuoteSysID[21];     // 44
  char ForQuoteTime[9];       // 65
  char ActionDay[9];          // 74
};
