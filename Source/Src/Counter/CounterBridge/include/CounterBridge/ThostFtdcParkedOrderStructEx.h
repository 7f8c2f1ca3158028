#pragma once
// Client records of parked orders: the records of the parked-order requests, which the
// parked-order answers also carry back, and the two parked-order queries. The conventions are
// those of ThostFtdcUserApiStructEx.h.

// Parked order (ReqParkedOrderInsert, OnRspParkedOrderInsert, OnRspQryParkedOrder).
struct CThostFtdcParkedOrderFieldEx {
  char BrokerID[11];          // 0
  char InvestorID[17];        // 11
  char InstrumentID[35];      // 28
  char OrderRef[13];          // 63
  char UserID[16];            // 76
  char OrderPriceType;        // 92
  char Direction;             // 93
  char CombOffsetFlag[5];     // 94
  char CombHedgeFlag[5];      // 99
  double LimitPrice;          // 104
  int VolumeTotalOriginal;    // 112
  char TimeCondition;         // 116
  char GTDDate[9];            // 117
  char VolumeCondition;       // 126
  int MinVolume;              // 128
  char ContingentCondition;   // 132
  double StopPrice;           // 136
  char ForceCloseReason;      // 144
  int IsAutoSuspend;          // 148
  char BusinessUnit[21];      // 152
  int RequestID;              // 176
  int UserForceClose;         // 180
  char ExchangeID[9];         // 184
  char ParkedOrderID[13];     // 193
  char UserType;              // 206
  char Status;                // 207
  int ErrorID;                // 208
  char ErrorMsg[257];         // 212
  int IsSwapOrder;            // 472
};

// Parked order action (ReqParkedOrderAction, OnRspParkedOrderAction,
// OnRspQryParkedOrderAction).
struct CThostFtdcParkedOrderActionFieldEx {
  char BrokerID[11];          // 0
  char InvestorID[17];        // 11
  int OrderActionRef;         // 28
  char OrderRef[13];          // 32
  int RequestID;              // 48
  int FrontID;                // 52
  int SessionID;              // 56
  char ExchangeID[9];         // 60
  char OrderSysID[21];        // 69
  char ActionFlag;            // 90
  double LimitPrice;          // 96
  int VolumeChange;           // 104
  char UserID[16];            // 108
  char InstrumentID[35];      // 124
  char ParkedOrderActionID[13];  // 159
  char UserType;              // 172
  char Status;                // 173
  int ErrorID;                // 176
  char ErrorMsg[257];         // 180
};

// Removal of a parked order (ReqRemoveParkedOrder, OnRspRemoveParkedOrder).
struct CThostFtdcRemoveParkedOrderFieldEx {
  char BrokerID[11];          // 0
  char InvestorID[17];        // 11
  char ParkedOrderID[13];     // 28
};

// Removal of a parked order action (ReqRemoveParkedOrderAction, OnRspRemoveParkedOrderAction).
struct CThostFtdcRemoveParkedOrderActionFieldEx {
  char BrokerID[11];          // 0
  char InvestorID[17];        // 11
  char ParkedOrderActionID[13];  // 28
};

// Parked order query (ReqQryParkedOrder).
struct CThostFtdcQryParkedOrderFieldEx {
  char BrokerID[11];          // 0
  char InvestorID[17];        // 11
  char InstrumentID[35];      // 28
  char ExchangeID[9];         // 63
};

// Parked order action query (ReqQryParkedOrderAction).
struct CThostFtdcQryParkedOrderActionFieldEx {
  char BrokerID[11];          // 0
  char InvestorID[17];        // 11
  char InstrumentID[35];      // 28
  char ExchangeID[9];         // 63
};
