#pragma once
// Client records of the session and order business: login, logout, the two password updates,
// order insert and cancel requests, and the order, trade, order-action and response records the
// adapters hand back. The conventions are those of ThostFtdcUserApiStructEx.h.

// Login request (ReqUserLogin). The counter block from szAcctType on serves the ma counters.
struct CThostFtdcReqUserLoginFieldEx {
  char TradingDay[9];            // 0
  char BrokerID[11];             // 9
  char UserID[17];               // 20
  char Password[41];             // 37
  char UserProductInfo[11];      // 78  not sent: the adapters send the configured one
  char InterfaceProductInfo[11]; // 89
  char ProtocolInfo[11];         // 100
  char MacAddress[21];           // 111
  char OneTimePassword[41];      // 132
  char ClientIPAddress[16];      // 173
  char szAcctType[3];            // 189
  char szAcctId[33];             // 192
  char chUseScope;               // 225
  char chAuthType;               // 226
  char szAuthData[257];          // 227
  char chEncryptType;            // 484
  char szEncryptKey[33];         // 485
};

// Logout request (ReqUserLogout) and the record of its answer.
struct CThostFtdcUserLogoutFieldEx {
  char BrokerID[11];  // 0
  char UserID[17];    // 11
};
static_assert(sizeof(CThostFtdcUserLogoutFieldEx) == 28);

// User password update (ReqUserPasswordUpdate) and the record of its answer. The counter block
// from llUserCode to szEncryptKey lies at the same offsets as in the trading-account record.
struct CThostFtdcUserPasswordUpdateFieldEx {
  char BrokerID[11];          // 0
  char UserID[16];            // 11
  char OldPassword[41];       // 27
  char NewPassword[41];       // 68
  long long llUserCode;       // 112
  char chUseScope;            // 120
  char chAuthType;            // 121
  char szOldAuthData[257];    // 122
  char szNewAuthData[257];    // 379
  char chEncryptType;         // 636
  char szEncryptKey[33];      // 637
  char Reserved670[33];       // 670
  char szMsgOk[33];           // 703  answer text of the counters ("null ok" from the option counter)
  char szCustCert[136];       // 736  certificate text of the stock counter's answer
};
static_assert(sizeof(CThostFtdcUserPasswordUpdateFieldEx) == 872);

// Trading-account (fund) password update (ReqTradingAccountPasswordUpdate) and its answer.
struct CThostFtdcTradingAccountPasswordUpdateFieldEx {
  char BrokerID[11];          // 0
  char AccountID[13];         // 11
  char OldPassword[41];       // 24
  char NewPassword[41];       // 65
  char CurrencyID[4];         // 106
  long long llUserCode;       // 112
  char chUseScope;            // 120
  char chAuthType;            // 121
  char szOldAuthData[257];    // 122
  char szNewAuthData[257];    // 379
  char chEncryptType;         // 636
  char szEncryptKey[33];      // 637
  long long llCuacctCode;     // 672  stock counter: fund account
  char szOldFundPwd[33];      // 680  stock counter: current fund password
  char szNewFundPwd[33];      // 713  stock counter: new fund password
  char szMsgOk[38];           // 746  answer text of the stock counter
};
static_assert(sizeof(CThostFtdcTradingAccountPasswordUpdateFieldEx) == 784);

// Order insert request (ReqOrderInsert); also the record of the insert answers.
struct CThostFtdcInputOrderFieldEx {
  char BrokerID[11];             // 0
  char InvestorID[17];           // 11
  char Password[41];             // 28   login password, filled by the order views; never sent
  char InstrumentID[35];         // 69
  char ExchangeID[9];            // 104
  char OrderPriceType;           // 113
  char Direction;                // 114
  char CombOffsetFlag[5];        // 115
  char CombHedgeFlag[5];         // 120
  double LimitPrice;             // 128
  int VolumeTotalOriginal;       // 136
  char TimeCondition;            // 140
  char GTDDate[9];               // 141
  char InsertDate[9];            // 150
  char InsertTime[26];           // 159
  char chFlag185;                // 185  set to '0' by the order views
  char VolumeCondition;          // 186
  int MinVolume;                 // 188
  char ContingentCondition;      // 192
  double StopPrice;              // 200
  char ForceCloseReason;         // 208
  int IsAutoSuspend;             // 212
  int RequestID;                 // 216
  int UserForceClose;            // 220
  char OrderLocalID[19];         // 224
  char szText243[11];            // 243  filled by the order views
  char OrderRef[13];             // 254  written by the answers: the reference used
  char StatusMsg[257];           // 267
  char OrderStatus;              // 524
  char OrderSysID[21];           // 525
  long long llCustCode;          // 552
  long long llCuacctCode;        // 560
  int iIntOrg;                   // 568
  char szStkbd[3];               // 572
  char szTrdacct[11];            // 575
  char szOptNum[17];             // 586
  char szOrderPrice[13];         // 603
  long long llOrderQty;          // 616
  int iStkBiz;                   // 624
  int iStkBizAction;             // 628
  char szStkpbu[12];             // 632
  int iOrderBsn;                 // 644
  char szClientInfo[257];        // 648
  char chSecurityLevel;          // 905
  char szSecurityInfo[257];      // 906
  char szOrderIdEx[65];          // 1163
  char szOrderId[11];            // 1228 written by the counter order answers
  char chFlag1239;               // 1239 option counter
  char szText1240[33];           // 1240 option counter
  char szText1273[257];          // 1273 stock counter
  char szText1530[9];            // 1530 stock counter
  char szText1539[3];            // 1539 stock counter
  char szText1542[6];            // 1542 stock counter (its first 3 bytes are sent)
  int iCuacctSn;                 // 1548
  char chFlag1552;               // 1552 stock counter
  char szText1553[11];           // 1553 stock counter
  int iNumber1564;               // 1564 stock counter
  char szText1568[9];            // 1568 stock counter
  char szTrdacctLink[11];        // 1577
  char szInitTrdAmt[24];         // 1588
  int iRepchDay;                 // 1612
  char szLoanerTrdacct[11];      // 1616
  char szRepaySno[33];           // 1627
  int iItemno;                   // 1660
  char chAutoBuyFlag;            // 1664
  char chCloseOutMode;           // 1665
  char chRtgsFlag;               // 1666
  char szMeetingSeq[11];         // 1667
  char szVoteId[11];             // 1678
  char szOppLofCode[7];          // 1689
};
static_assert(sizeof(CThostFtdcInputOrderFieldEx) == 1696);

// Order cancel request (ReqOrderAction); also the record of the action answers.
struct CThostFtdcInputOrderActionFieldEx {
  char BrokerID[11];          // 0
  char InvestorID[17];        // 11
  char Password[41];          // 28   login password, filled by the order views; never sent
  int OrderActionRef;         // 72
  int RequestID;              // 76
  char InsertDate[9];         // 80
  char InsertTime[26];        // 89
  char ExchangeID[9];         // 115
  char OrderSysID[21];        // 124
  char ActionFlag;            // 145
  double LimitPrice;          // 152
  int VolumeChange;           // 160
  char InstrumentID[35];      // 164
  char OrderLocalID[19];      // 199
  char szText218[14];         // 218  filled by the order views
  long long llCuacctCode;     // 232
  int iIntOrg;                // 240
  char szStkbd[3];            // 244
  char szOrderId[11];         // 247
  int iOrderBsn;              // 260
  char szClientInfo[257];     // 264
  char szOrderIdEx[65];       // 521
  char szMsgOk[33];           // 586 the stock counter's cancel answer text
  char szCancelList[257];     // 619 the stock counter's list of cancelled orders
  char Reserved876[4];        // 876
};
static_assert(sizeof(CThostFtdcInputOrderActionFieldEx) == 880);

// Response information of every answer and error return.
struct CThostFtdcRspInfoFieldEx {
  int ErrorID;           // 0
  char ErrorMsg[257];    // 4
  char Reserved261[3];   // 261
};
static_assert(sizeof(CThostFtdcRspInfoFieldEx) == 264);

// Order record of the order returns and the order query answers.
struct CThostFtdcOrderFieldEx {
  char InsertDate[9];           // 0
  char Reserved9[9];            // 9
  char OrderSysID[21];          // 18
  char OrderRef[14];            // 39
  char OrderLocalID[19];        // 53
  char BrokerID[11];            // 72
  char InvestorID[18];          // 83
  char ExchangeID[9];           // 101
  char InstrumentID[35];        // 110
  char ProductID[35];           // 145
  char InstrumentKind;          // 180  '0' not an option, '1' option, '7' stock counter
  char ExpireMonth[11];         // 181
  double StrikePrice;           // 192
  char OptionsType;             // 200  'C', 'P', or 'N' for none
  char Direction;               // 201
  char OrderPriceType;          // 202
  char TimeCondition;           // 203
  char Reserved204[4];          // 204
  double LimitPrice;            // 208
  char CombOffsetFlag[6];       // 216
  char CombHedgeFlag[5];        // 222
  char ContingentCondition;     // 227
  int VolumeTotal;              // 228
  int VolumeTotalOriginal;      // 232
  int VolumeTraded;             // 236
  char Reserved240[12];         // 240
  char OrderStatus;             // 252
  char Reserved253[21];         // 253
  char OrderType;               // 274
  char Reserved275[37];         // 275
  char ClientID[11];            // 312
  char InsertTime[9];           // 323
  char Reserved332[9];          // 332
  char GTDDate[9];              // 341
  char VolumeCondition;         // 350
  char Reserved351[1];          // 351
  int MinVolume;                // 352
  char Reserved356[4];          // 356
  double StopPrice;             // 360
  char Reserved368[11];         // 368
  char StatusMsg[257];          // 379
  char IsCombination;           // 636  1 for a combined CZCE id in a query answer, else 0
  char Reserved637[11];         // 637
  int StkBiz;                   // 648
  int StkBizAction;             // 652
  char OptUndlCode[9];          // 656
  char OptUndlName[17];         // 665
  char OrderFrzAmt[22];         // 682
  char OrderUfzAmt[22];         // 704
  char MarginPreFrz[22];        // 726
  char MarginFrz[22];           // 748
  char MarginPreUfz[22];        // 770
  char MarginUfz[22];           // 792
  char OptTrdacct[19];          // 814
  char CombNum[17];             // 833
  char CombStraCode[17];        // 850
  char Leg1Num[17];             // 867
  char Leg2Num[17];             // 884
  char Leg3Num[17];             // 901
  char Leg4Num[18];             // 918
};
static_assert(sizeof(CThostFtdcOrderFieldEx) == 936);

// Trade record of the trade returns and the trade query answers.
struct CThostFtdcTradeFieldEx {
  char TradingDay[9];       // 0
  char TradeDate[9];        // 9
  char BrokerID[11];        // 18
  char InvestorID[17];      // 29
  char Reserved46[9];       // 46
  char TradeID[22];         // 55
  char ExchangeID[9];       // 77
  char ProductID[35];       // 86
  char Direction;           // 121
  char ExpireMonth[11];     // 122
  char Reserved133[3];      // 133
  double StrikePrice;       // 136
  char OptionsType;         // 144
  char HedgeFlag;           // 145
  char Reserved146[6];      // 146
  double Price;             // 152
  char OffsetFlag;          // 160
  char Reserved161[3];      // 161
  int Volume;               // 164
  char Reserved168[1];      // 168
  char OrderSysID[21];      // 169
  char Reserved190[21];     // 190
  char ClientID[11];        // 211
  char TradeTime[9];        // 222
  char OrderLocalID[19];    // 231
  char Reserved250[11];     // 250
  char TradeType;           // 261
  char InstrumentID[35];    // 262
  char Reserved297[3];      // 297
  int StkBiz;               // 300
  int StkBizAction;         // 304
  char OptUndlCode[9];      // 308
  char OptUndlName[17];     // 317
  char OptTrdacct[19];      // 334
  char CombNum[17];         // 353
  char CombStraCode[17];    // 370
  char Leg1Num[17];         // 387
  char Leg2Num[17];         // 404
  char Leg3Num[17];         // 421
  char Leg4Num[17];         // 438
  char OptExtText[25];      // 455
};
static_assert(sizeof(CThostFtdcTradeFieldEx) == 480);

// Order-action record of the cancel error returns (CTP adapters only).
struct CThostFtdcOrderActionFieldEx {
  char BrokerID[11];          // 0
  char InvestorID[17];        // 11
  int OrderActionRef;         // 28
  int RequestID;              // 32
  char ExchangeID[9];         // 36
  char OrderSysID[21];        // 45
  char ActionFlag;            // 66
  char Reserved67[5];         // 67
  double LimitPrice;          // 72
  int VolumeChange;           // 80
  char ActionDate[9];         // 84
  char ActionTime[9];         // 93
  char TraderID[21];          // 102
  char OrderLocalID[19];      // 123
  char ActionLocalID[19];     // 142
  char ParticipantID[11];     // 161
  char ClientID[11];          // 172
  char OrderActionStatus;     // 183
  char StatusMsg[257];        // 184
  char InstrumentID[35];      // 441
  char Reserved476[12];       // 476
};
static_assert(sizeof(CThostFtdcOrderActionFieldEx) == 488);
