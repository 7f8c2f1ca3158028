/*
 * Plain structs whose byte layouts are written by hand, each field marked with its byte offset.
 * They carry the query requests to the counters and the query answers back. Most records start
 * with a CTP-shaped part and then, from a fixed offset, a block of the counters' own fields.
 * Reserved arrays fill the gaps so that each later field keeps its stated offset. The offsets
 * assume natural alignment: 4 bytes for int, 8 for double and long long, none for char arrays. The
 * static_asserts pin the total size of every answer record and of two requests, so a changed field
 * width fails to compile instead of silently shifting the fields after it.
 */
#pragma once
// Client records of the queries: the query requests of orders, trades, positions, funds,
// instruments, settlement, rates, notices, the investor and the margin monitoring centre, and
// the records their answers carry. The conventions are those of ThostFtdcUserApiStructEx.h.

// ---------------------------------------------------------------------------------------------
// Query requests

// Order query (ReqQryOrder). The counter block differs from the trade query's only around the
// query flag and paging position.
struct CThostFtdcQryOrderFieldEx {
  char BrokerID[11];          // 0
  char InvestorID[17];        // 11
  char InstrumentID[35];      // 28
  char ExchangeID[9];         // 63
  char OrderSysID[21];        // 72
  // The 11+17+35+9+21 prefix ends at 93, and these 123 bytes carry it to 216, an 8-aligned offset
  // for llCustCode. If any prefix width changes, this array has to shrink or grow by the same
  // amount.
  char Reserved93[123];       // 93
  // The counter block starts here and runs at the same offsets in the trade query, up to
  // szOwnerType.
  long long llCustCode;       // 216
  long long llCuacctCode;     // 224
  char szStkbd[3];            // 232
  char szTrdacct[11];         // 235
  char szOptNum[33];          // 246
  char szOptUndlCode[9];      // 279
  char szCombStraCode[17];    // 288
  char szOrderId[11];         // 305
  int iOrderBsn;              // 316
  int iStkBiz;                // 320
  int iStkBizAction;          // 324
  char chOrderStatus;         // 328
  char szOwnerType[4];        // 329
  char chQueryFlag;           // 333  'a' from the order views
  // 334+34 ends at 368, so iQryNum sits at 368 here just as it does in the trade query.
  char szQryPos[34];          // 334
  int iQryNum;                // 368
  char szStkCode[12];         // 372  stock counter
  int iCuacctSn;              // 384
  // chFlag ends at 389, and the two 8-byte counter codes round the record up to 392. Nothing
  // asserts that size.
  char chFlag;                // 388
};

// Trade query (ReqQryTrade).
struct CThostFtdcQryTradeFieldEx {
  char BrokerID[11];          // 0
  char InvestorID[17];        // 11
  char InstrumentID[35];      // 28
  char ExchangeID[9];         // 63
  char TradeID[21];           // 72
  // The trade query uses the same filler, since TradeID also ends at 93.
  char Reserved93[123];       // 93
  long long llCustCode;       // 216
  long long llCuacctCode;     // 224
  char szStkbd[3];            // 232
  char szTrdacct[11];         // 235
  char szOptNum[33];          // 246
  char szOptUndlCode[9];      // 279
  char szCombStraCode[17];    // 288
  char szOrderId[11];         // 305
  int iOrderBsn;              // 316
  int iStkBiz;                // 320
  int iStkBizAction;          // 324
  // With no chOrderStatus before it, szOwnerType moves up to 328, one byte earlier than in the
  // order query.
  char szOwnerType[4];        // 328
  char chQueryFlag;           // 332  'a' from the order views
  // This field is one byte wider than the order query's, which makes up the shift: 333+35 lands
  // iQryNum at 368 again.
  char szQryPos[35];          // 333
  int iQryNum;                // 368
  char szStkCode[12];         // 372  stock counter
  int iCuacctSn;              // 384
  char chFlag;                // 388
};

// Position query (ReqQryInvestorPosition). The counters take the twelve fields from 136 to 240
// in order into their own position queries.
struct CThostFtdcQryInvestorPositionFieldEx {
  char BrokerID[11];          // 0
  char InvestorID[17];        // 11
  char InstrumentID[35];      // 28
  // 63+73=136 puts llCustCode on an 8-byte boundary. The counters read the block from here, so
  // this width fixes where their query begins.
  char Reserved63[73];        // 63
  long long llCustCode;       // 136
  long long llCuacctCode;     // 144
  char szStkbd[3];            // 152
  char szTrdacct[11];         // 155
  // 17 bytes here, while the order and trade queries give szOptNum 33.
  char szOptNum[17];          // 166  option counter
  char szOptUndlCode[9];      // 183  option counter
  char szStkpbu[9];           // 192
  char chOptSide;             // 201  option counter
  char chOptCvdFlag;          // 202  option counter
  char chQueryFlag;           // 203
  // 204+36=240, so iQryNum is 4-aligned with no padding.
  char szQryPos[36];          // 204
  // On a little-endian machine the first byte is the low-order one, so for the stock counter only
  // counts from 0 to 255 pass through unchanged. For example, 300 would arrive as 44.
  int iQryNum;                // 240  the stock counter takes its first byte
  // Ends at 256, which is also the record's size. Nothing asserts it.
  char szStkCode[12];         // 244  stock counter
};

// Position combination detail query (ReqQryInvestorPositionCombineDetail).
struct CThostFtdcQryInvestorPositionCombineDetailFieldEx {
  char BrokerID[11];          // 0
  char InvestorID[17];        // 11
  char CombInstrumentID[35];  // 28
};

// Position detail query (ReqQryInvestorPositionDetail).
struct CThostFtdcQryInvestorPositionDetailFieldEx {
  char BrokerID[11];          // 0
  char InvestorID[17];        // 11
  char InstrumentID[35];      // 28
};

// Funds query (ReqQryTradingAccount). Its InvestorID is one byte narrower than elsewhere.
struct CThostFtdcQryTradingAccountFieldEx {
  char BrokerID[11];          // 0
  // At 16 bytes, InvestorID ends at 27 and CurrencyID at 31. One padding byte then brings
  // llCustCode to 32.
  char InvestorID[16];        // 11
  char CurrencyID[4];         // 27
  long long llCustCode;       // 32
  long long llCuacctCode;     // 40
  // chCurrency at 48 is followed by three padding bytes, so iValueFlag is at 52 and the record is
  // 56 bytes.
  char chCurrency;            // 48
  int iValueFlag;             // 52
};

// Instrument query (ReqQryInstrument).
struct CThostFtdcQryInstrumentFieldEx {
  char InstrumentID[35];      // 0
  char ExchangeID[9];         // 35
  char ExchangeInstID[31];    // 44
  char ProductID[31];         // 75
  // ProductID ends at 106. These four bytes keep szStkbd at 110, where the counter fields of this
  // query start.
  char Reserved106[4];        // 106
  char szStkbd[3];            // 110
  char szOptNum[33];          // 113
  char szOptUndlCode[9];      // 146
  char chOptType;             // 155
  char chIsRemind;            // 156
  char chQueryFlag;           // 157
  char szQryPos[34];          // 158
  int iQryNum;                // 192
  // Ends at 205, so the record is padded to 208 under int alignment.
  char szStkOptNum[9];        // 196  sent as the stock counter's option number
};

// Settlement confirmation (ReqSettlementInfoConfirm) and the record of the confirm answers.
struct CThostFtdcSettlementInfoConfirmFieldEx {
  char BrokerID[11];          // 0
  char InvestorID[17];        // 11
  char ConfirmDate[9];        // 28
  char ConfirmTime[9];        // 37
  // ConfirmTime ends at 46, and two padding bytes put iTrdDate at 48.
  int iTrdDate;               // 48
  // Here llCuacctCode comes before llCustCode, the opposite of the other records. Code that fills
  // these fields must go by name, since a positional copy would swap the two codes.
  long long llCuacctCode;     // 56
  long long llCustCode;       // 64
  char chCurrency;            // 72
};
// The fields end at 73 with chCurrency, and 8-byte alignment rounds the record to 80.
static_assert(sizeof(CThostFtdcSettlementInfoConfirmFieldEx) == 80);

// Settlement confirmation query (ReqQrySettlementInfoConfirm).
struct CThostFtdcQrySettlementInfoConfirmFieldEx {
  char BrokerID[11];          // 0
  char InvestorID[17];        // 11
};

// Settlement statement query (ReqQrySettlementInfo).
struct CThostFtdcQrySettlementInfoFieldEx {
  char BrokerID[11];          // 0
  char InvestorID[17];        // 11
  char TradingDay[9];         // 28
  // TradingDay ends at 37, and three padding bytes put iTrdDate at 40. llCuacctCode then sits at
  // 48 after four more.
  int iTrdDate;               // 40
  // As in the confirmation record, llCuacctCode precedes llCustCode.
  long long llCuacctCode;     // 48
  long long llCustCode;       // 56
  char chCurrency;            // 64
};

// Notice query (ReqQryNotice).
struct CThostFtdcQryNoticeFieldEx {
  char BrokerID[11];          // 0
};

// Trading notice query (ReqQryTradingNotice).
struct CThostFtdcQryTradingNoticeFieldEx {
  char BrokerID[11];          // 0
  char InvestorID[17];        // 11
};

// Margin rate query (ReqQryInstrumentMarginRate).
struct CThostFtdcQryInstrumentMarginRateFieldEx {
  char BrokerID[11];          // 0
  char InvestorID[17];        // 11
  char InstrumentID[35];      // 28
  char HedgeFlag;             // 63
};

// Commission rate query (ReqQryInstrumentCommissionRate).
struct CThostFtdcQryInstrumentCommissionRateFieldEx {
  char BrokerID[11];          // 0
  char InvestorID[17];        // 11
  char InstrumentID[35];      // 28
};

// Option commission rate query (ReqQryOptionInstrCommRate).
struct CThostFtdcQryOptionInstrCommRateFieldEx {
  char BrokerID[11];          // 0
  char InvestorID[17];        // 11
  char InstrumentID[35];      // 28
};

// Broker trading parameters query (ReqQryBrokerTradingParams).
struct CThostFtdcQryBrokerTradingParamsFieldEx {
  char BrokerID[11];          // 0
  char InvestorID[17];        // 11
  char CurrencyID[4];         // 28
};

// Option trading cost query (ReqQryOptionInstrTradeCost).
struct CThostFtdcQryOptionInstrTradeCostFieldEx {
  char BrokerID[11];          // 0
  char InvestorID[17];        // 11
  char InstrumentID[35];      // 28
  char HedgeFlag;             // 63
  double InputPrice;          // 64
  double UnderlyingPrice;     // 72
};

// Investor query (ReqQryInvestor).
struct CThostFtdcQryInvestorFieldEx {
  char BrokerID[11];          // 0
  char InvestorID[17];        // 11
};

// Margin monitoring centre key query (ReqQryCFMMCTradingAccountKey).
struct CThostFtdcQryCFMMCTradingAccountKeyFieldEx {
  char BrokerID[11];          // 0
  char InvestorID[17];        // 11
};

// Margin monitoring centre token query (ReqQueryCFMMCTradingAccountToken) and its answer.
struct CThostFtdcQueryCFMMCTradingAccountTokenFieldEx {
  char BrokerID[11];          // 0
  char InvestorID[17];        // 11
};
// Only char arrays, so there is no padding: 11+17 gives exactly 28.
static_assert(sizeof(CThostFtdcQueryCFMMCTradingAccountTokenFieldEx) == 28);

// ---------------------------------------------------------------------------------------------
// Query answers

// Position (OnRspQryInvestorPosition). From 344 on the counters' own values: the option
// counter's up to 943, the stock counter's from 944.
struct CThostFtdcInvestorPositionFieldEx {
  char InstrumentID[35];           // 0
  char BrokerID[11];               // 35
  char InvestorID[17];             // 46
  char PosiDirection;              // 63
  char HedgeFlag;                  // 64
  char PositionDate;               // 65
  // PositionDate ends at 66, and two padding bytes bring YdPosition to 68.
  int YdPosition;                  // 68
  int Position;                    // 72
  int LongFrozen;                  // 76
  int ShortFrozen;                 // 80
  // ShortFrozen ends at 84, and four padding bytes align this double to 88.
  double LongFrozenAmount;         // 88
  double ShortFrozenAmount;        // 96
  int OpenVolume;                  // 104
  int CloseVolume;                 // 108
  double OpenAmount;               // 112
  double CloseAmount;              // 120
  double PositionCost;             // 128
  double PreMargin;                // 136
  double UseMargin;                // 144
  double FrozenMargin;             // 152
  double FrozenCash;               // 160
  double FrozenCommission;         // 168
  double CashIn;                   // 176
  double Commission;               // 184
  double CloseProfit;              // 192
  double PositionProfit;           // 200
  double PreSettlementPrice;       // 208
  double SettlementPrice;          // 216
  char TradingDay[9];              // 224
  // TradingDay ends at 233, and three padding bytes put SettlementID at 236.
  int SettlementID;                // 236
  double OpenCost;                 // 240
  double ExchangeMargin;           // 248
  int CombPosition;                // 256
  int CombLongFrozen;              // 260
  int CombShortFrozen;             // 264
  double CloseProfitByDate;        // 272
  double CloseProfitByTrade;       // 280
  int TodayPosition;               // 288
  double MarginRateByMoney;        // 296
  double MarginRateByVolume;       // 304
  int StrikeFrozen;                // 312
  double StrikeFrozenAmount;       // 320
  int AbandonFrozen;               // 328
  // AbandonFrozen ends at 332. These twelve bytes keep ExchangeID at 344, where the counters'
  // values begin.
  char Reserved332[12];            // 332
  char ExchangeID[9];              // 344
  // 353+39 ends at 392, so llCustCode is 8-aligned without padding.
  char szQryPos[39];               // 353
  long long llCustCode;            // 392
  long long llCuacctCode;          // 400
  int iIntOrg;                     // 408
  char chStkex;                    // 412
  char szStkbd[3];                 // 413
  char szStkpbu[9];                // 416
  char szTrdacct[11];              // 425
  char szSubacctCode[9];           // 436
  char szOptTrdacct[19];           // 445
  char chCurrency;                 // 464
  char szOptNum[17];               // 465
  char szOptCode[33];              // 482
  char szOptName[33];              // 515
  char chOptType;                  // 548
  char chOptSide;                  // 549
  char chOptCvdFlag;               // 550
  // chOptCvdFlag ends at 551, and one padding byte brings this counter to 552.
  long long llOptPrebln;           // 552
  long long llOptBln;              // 560
  long long llOptAvl;              // 568
  long long llOptFrz;              // 576
  long long llOptUfz;              // 584
  long long llOptTrdFrz;           // 592
  long long llOptTrdUfz;           // 600
  long long llOptTrdOtd;           // 608
  long long llOptTrdBln;           // 616
  long long llOptClrFrz;           // 624
  long long llOptClrUfz;           // 632
  long long llOptClrOtd;           // 640
  // From here the option counter's amounts are held as 22-byte character fields, not as doubles.
  // Readers must take them as text.
  char szOptBcost[22];             // 648
  char szOptBcostRlt[22];          // 670
  char szOptPlamt[22];             // 692
  char szOptPlamtRlt[22];          // 714
  char szOptMktVal[22];            // 736
  char szOptPremium[22];           // 758
  char szOptMargin[22];            // 780
  // szOptMargin ends at 802, and six padding bytes align this field to 808.
  long long llOptCvdAsset;         // 808
  char szOptClsProfit[22];         // 816
  char szSumClsProfit[22];         // 838
  char szOptFloatProfit[22];       // 860
  char szOptTotalProfit[22];       // 882
  long long llOptRealPosi;         // 904
  // 16 bytes here, while the position query gives the same name 9.
  char szOptUndlCode[16];          // 912
  long long llOptClsUnmatched;     // 928
  long long llOptDailyOpenRlt;     // 936
  // The stock counter's block starts here at 944, right after llOptDailyOpenRlt ends.
  char szStkCode[9];               // 944
  char szStkName[17];              // 953
  char chStkPosFlag;               // 970
  // chStkPosFlag ends at 971, and five padding bytes bring this field to 976.
  long long llStkPrebln;           // 976
  long long llStkBln;              // 984
  long long llStkAvl;              // 992
  long long llStkFrz;              // 1000
  long long llStkUfz;              // 1008
  long long llStkTrdFrz;           // 1016
  long long llStkTrdUfz;           // 1024
  long long llStkTrdOtd;           // 1032
  char szStkBcost[22];             // 1040
  char szStkBcostRlt[22];          // 1062
  char szStkPlamt[22];             // 1084
  char szStkPlamtRlt[22];          // 1106
  char szMktVal[22];               // 1128
  char szStkPosText1[22];          // 1150
  char szStkPosText2[22];          // 1172
  char chStkPosFlag2;              // 1194
  // chStkPosFlag2 at 1194 is followed by five padding bytes, so this field sits at 1200.
  long long llStkPosNum1;          // 1200
  char szStkPosText3[22];          // 1208
  // 26 bytes, unlike the 22 of the text fields around it. 1230+26 lands llStkPosNum2 exactly on
  // 1256.
  char szStkPosText4[26];          // 1230
  long long llStkPosNum2;          // 1256
  long long llStkPosNum3;          // 1264
  char szStkPosText5[24];          // 1272
  // Ends at 1304, the asserted size. No trailing padding is needed.
  long long llStkPosNum4;          // 1296
};
// Any change in width or order above 1304 shifts this total and stops the build.
static_assert(sizeof(CThostFtdcInvestorPositionFieldEx) == 1304);

// Position detail (OnRspQryInvestorPositionDetail).
struct CThostFtdcInvestorPositionDetailFieldEx {
  char OpenDate[9];                // 0
  char TradeID[21];                // 9
  char InvestorID[17];             // 30
  // InvestorID ends at 47. These nine bytes keep BrokerID at 56.
  char Reserved47[9];              // 47
  char BrokerID[11];               // 56
  char ExchangeID[9];              // 67
  char ProductID[35];              // 76
  char ContractMonth[9];           // 111
  double StrikePrice;              // 120
  // StrikePrice ends at 128, so OptionsType and Direction share bytes 128 and 129 before six
  // padding bytes align OpenPrice.
  char OptionsType;                // 128
  char Direction;                  // 129
  double OpenPrice;                // 136
  char HedgeFlag;                  // 144
  int Volume;                      // 148
  // Volume ends at 152, and this 32-byte gap leads to Margin at 184.
  char Reserved152[32];            // 152
  double Margin;                   // 184
  double ExchMargin;               // 192
  double PositionProfitByTrade;    // 200
  double PositionProfitByDate;     // 208
  // Fills 216 to 232 between the profit values and LastSettlementPrice.
  char Reserved216[16];            // 216
  double LastSettlementPrice;      // 232
  char InstrumentID[35];           // 240
  // InstrumentID ends at 275. These 17 bytes put SettlementID at 292.
  char Reserved275[17];            // 275
  int SettlementID;                // 292
  char TradeType;                  // 296
  char CombInstrumentID[35];       // 297
  // CombInstrumentID ends at 332, and four padding bytes align this double to 336.
  double CloseProfitByDate;        // 336
  double CloseProfitByTrade;       // 344
  double MarginRateByMoney;        // 352
  double MarginRateByVolume;       // 360
  double SettlementPrice;          // 368
  int CloseVolume;                 // 376
  double CloseAmount;              // 384
};
// CloseAmount at 384 ends exactly at 392.
static_assert(sizeof(CThostFtdcInvestorPositionDetailFieldEx) == 392);

// Position combination detail (OnRspQryInvestorPositionCombineDetail).
struct CThostFtdcInvestorPositionCombineDetailFieldEx {
  char TradingDay[9];              // 0
  char OpenDate[9];                // 9
  char ExchangeID[9];              // 18
  // ExchangeID ends at 27, and one padding byte puts SettlementID at 28.
  int SettlementID;                // 28
  char BrokerID[11];               // 32
  char InvestorID[17];             // 43
  char ComTradeID[21];             // 60
  char TradeID[21];                // 81
  char InstrumentID[35];           // 102
  char HedgeFlag;                  // 137
  char Direction;                  // 138
  // Direction ends at 139, and one padding byte brings TotalAmt to 140.
  int TotalAmt;                    // 140
  double Margin;                   // 144
  double ExchMargin;               // 152
  double MarginRateByMoney;        // 160
  double MarginRateByVolume;       // 168
  int LegID;                       // 176
  int LegMultiple;                 // 180
  char CombInstrumentID[35];       // 184
  // CombInstrumentID ends at 219, and one padding byte puts TradeGroupID at 220, giving the
  // asserted 224.
  int TradeGroupID;                // 220
};
static_assert(sizeof(CThostFtdcInvestorPositionCombineDetailFieldEx) == 224);

// Funds (OnRspQryTradingAccount). The CTP-shaped part holds the client's own choice of funds
// values; from 552 on the counters' values.
struct CThostFtdcTradingAccountFieldEx {
  char BrokerID[11];               // 0
  char AccountID[13];              // 11
  // This answer gives CurrencyID 16 bytes, while the funds query gives it 4. 24+16 ends at 40 for
  // PreCredit.
  char CurrencyID[16];             // 24
  double PreCredit;                // 40
  double PreBalance;               // 48
  double PreMortgage;              // 56
  double Commission;               // 64
  // Each Reserved block covers a run with no named field. The doubles that are named therefore
  // keep their fixed offsets between 0 and 551.
  char Reserved72[40];             // 72
  double NetDeposit;               // 112  Deposit - Withdraw
  char Reserved120[24];            // 120
  double TotalFrozen;              // 144  FrozenCash + FrozenCommission + FrozenMargin
  char Reserved152[24];            // 152
  double CloseProfit;              // 176
  char Reserved184[16];            // 184
  double FloatProfit;              // 200
  double FloatLoss;                // 208
  char Reserved216[32];            // 216
  double CurrMargin;               // 248
  char Reserved256[8];             // 256
  double FrozenMargin;             // 264
  double FrozenCommission;         // 272
  char Reserved280[64];            // 280
  double Balance;                  // 344
  char Reserved352[8];             // 352
  double Available;                // 360
  double WithdrawQuota;            // 368
  // From 376 to 425, so TradingDay occupies 425 to 433. Six padding bytes then put DeliveryMargin
  // at 440.
  char Reserved376[49];            // 376
  char TradingDay[9];              // 425
  double DeliveryMargin;           // 440
  double ExchangeDeliveryMargin;   // 448
  char Reserved456[56];            // 456
  double WithdrawableFund;         // 512
  char Reserved520[8];             // 520
  double CashIn;                   // 528
  double ReserveBalance;           // 536
  char Reserved544[8];             // 544
  // The counter block starts here, at 552, right after the last reserved run.
  long long llCustCode;            // 552
  long long llCuacctCode;          // 560
  char chCurrency;                 // 568
  // chCurrency ends at 569, and three padding bytes put iIntOrg at 572.
  int iIntOrg;                     // 572
  // The funds amounts that follow are 22-byte text fields, packed back to back from 576.
  char szMarketValue[22];          // 576
  char szFundValue[22];            // 598
  char szStkValue[22];             // 620
  char szFundPrebln[22];           // 642
  char szFundBln[22];              // 664
  char szFundAvl[22];              // 686
  char szFundFrz[22];              // 708
  char szFundUfz[22];              // 730
  char szFundTrdFrz[22];           // 752
  char szFundTrdUfz[22];           // 774
  char szFundTrdOtd[22];           // 796
  char szFundTrdBln[22];           // 818
  // This single char sits among the text fields, so szMarginUsed begins at the odd offset 841.
  // Char arrays need no alignment.
  char chFundStatus;               // 840
  char szMarginUsed[22];           // 841
  char szExeMargin[22];            // 863
  char szFundExeFrz[22];           // 885
  char szMarginInclRlt[22];        // 907
  char szFundFeeFrz[22];           // 929
  char szPayLater[22];             // 951
  char szPreAdvaPay[22];           // 973
  char szExpPenInt[22];            // 995
  char szFundDraw[22];             // 1017
  char szFundAvlRlt[22];           // 1039
  char szMarginInclDyn[22];        // 1061
  char szDailyInAmt[22];           // 1083
  char szDailyOutAmt[22];          // 1105
  char szStkFundText[22];          // 1127
  // The record's last byte is 1149. Padding rounds the 1150 bytes to the asserted 1152.
  char chCuacctAttr;               // 1149
};
static_assert(sizeof(CThostFtdcTradingAccountFieldEx) == 1152);

// Instrument (OnRspQryInstrument). From 363 on the counters' values: the option counter's up
// to 699, the stock counter's from 700.
struct CThostFtdcInstrumentFieldEx {
  char InstrumentID[35];           // 0
  char ExchangeID[9];              // 35
  char InstrumentName[32];         // 44
  char ExchangeInstID[31];         // 76
  char ProductID[35];              // 107
  char ProductClass;               // 142
  int DeliveryYear;                // 144
  int DeliveryMonth;               // 148
  int MaxMarketOrderVolume;        // 152
  int MinMarketOrderVolume;        // 156
  int MaxLimitOrderVolume;         // 160
  int MinLimitOrderVolume;         // 164
  int VolumeMultiple;              // 168
  double PriceTick;                // 176
  char CreateDate[9];              // 184
  char OpenDate[9];                // 193
  char ExpireDate[9];              // 202
  char StartDelivDate[9];          // 211
  char EndDelivDate[9];            // 220
  char InstLifePhase;              // 229
  int IsTrading;                   // 232
  char PositionType;               // 236
  char PositionDateType;           // 237
  double LongMarginRatio;          // 240
  double ShortMarginRatio;         // 248
  char MaxMarginSideAlgorithm;     // 256
  char UnderlyingInstrID[35];      // 257
  double StrikePrice;              // 296
  char OptionsType;                // 304
  double UnderlyingMultiple;       // 312
  char CombinationType;            // 320
  char ExerciseStyle;              // 321  '0' European, '1' American
  // ExerciseStyle ends at 322. These 41 bytes put the counter block at 363.
  char Reserved322[41];            // 322
  char chStkex;                    // 363
  char szStkbd[3];                 // 364
  char szOptNum[17];               // 367
  char szOptCode[33];              // 384
  char szOptName[33];              // 417
  char chOptType;                  // 450
  char szOptUndlCode[9];           // 451
  char szOptUndlName[17];          // 460
  char chOptUndlCls;               // 477
  char chOptExeType;               // 478
  long long llOptUnit;             // 480
  // The name is spelled as it stands. Its 12-byte text ends at 500 for iStartDate.
  char szExepcisePrice[12];        // 488
  int iStartDate;                  // 500
  int iEndDate;                    // 504
  int iExeRciseDate;               // 508
  int iExpireDate;                 // 512
  char chUpdVersion;               // 516
  // chUpdVersion ends at 517, and three padding bytes align this field to 520.
  long long llLeavesQty;           // 520
  char szPreClosePx[12];           // 528
  char szPreSettPrice[12];         // 540
  char szUndlClsPrice[12];         // 552
  // The price texts run 12 bytes each from 528, so this flag falls at 564, and the limit prices
  // that follow start at odd offsets.
  char chPriceLmtType;             // 564
  char szOptUplmtPrice[12];        // 565
  char szOptLwlmtPrice[12];        // 577
  char szMarginUnit[22];           // 589
  char szMarginRatio1[12];         // 611
  char szMarginRatio2[12];         // 623
  // szMarginRatio2 ends at 635, and five padding bytes align this field to 640.
  long long llOptLotSize;          // 640
  long long llOptLuplmtQty;        // 648
  long long llOptLlwlmtQty;        // 656
  long long llOptMuplmtQty;        // 664
  long long llOptMlwlmtQty;        // 672
  char chOpenFlag;                 // 680
  char chSuspendedFlag;            // 681
  char chExpireFlag;               // 682
  char chAdjustFlag;               // 683
  char chOptStatus;                // 684
  char chOptExtraFlag;             // 685
  int iOptExtra1;                  // 688
  int iOptExtra2;                  // 692
  int iOptExtra3;                  // 696
  // The stock counter's part starts here at 700, right after iOptExtra3 ends.
  char szQryPos[33];               // 700
  char szStkCode[9];               // 733
  char szStkName[17];              // 742
  char chStkCls;                   // 759
  char chStkStatus;                // 760
  char chCurrency;                 // 761
  char szStkUplmtRatio[22];        // 762
  char szStkLwlmtRatio[22];        // 784
  char szStkUplmtPrice[22];        // 806
  char szStkLwlmtPrice[22];        // 828
  // szStkLwlmtPrice ends at 850, and six padding bytes align this field to 856.
  long long llStkUplmtQty;         // 856
  long long llStkLwlmtQty;         // 864
  long long llStkLotSize;          // 872
  char chStkLotFlag;               // 880
  char szStkSpread[22];            // 881
  char chStkCalMktval;             // 903
  char chStkSuspended;             // 904
  char szBondInt[22];              // 905
  // szBondInt ends at 927, and one padding byte puts iBuyUnit at 928.
  int iBuyUnit;                    // 928
  int iSaleUnit;                   // 932
  char chStkLevel;                 // 936
  int iStkDeadline;                // 940
  // 944+136 ends exactly at 1080, the asserted size.
  char szRemindMessage[136];       // 944
};
static_assert(sizeof(CThostFtdcInstrumentFieldEx) == 1080);

// One piece of a settlement statement (OnRspQrySettlementInfo).
struct CThostFtdcSettlementInfoFieldEx {
  char TradingDay[9];              // 0
  // TradingDay ends at 9, and three padding bytes put SettlementID at 12.
  int SettlementID;                // 12
  char BrokerID[11];               // 16
  char InvestorID[17];             // 27
  int SequenceNo;                  // 44
  // 48+2504 ends at 2552 with no trailing padding.
  char Content[2504];              // 48
};
static_assert(sizeof(CThostFtdcSettlementInfoFieldEx) == 2552);

// Instrument status return (OnRtnInstrumentStatus).
struct CThostFtdcInstrumentStatusFieldEx {
  char ExchangeID[9];              // 0
  char ExchangeInstID[31];         // 9
  char SettlementGroupID[9];       // 40
  char InstrumentID[35];           // 49
  char InstrumentStatus;           // 84
  // InstrumentStatus at 84 is followed by three padding bytes, so this int sits at 88.
  int TradingSegmentSN;            // 88
  char EnterTime[9];               // 92
  char EnterReason;                // 101
};
// EnterReason ends at 102, and int alignment rounds the record to 104.
static_assert(sizeof(CThostFtdcInstrumentStatusFieldEx) == 104);

// Notice (OnRspQryNotice).
struct CThostFtdcNoticeFieldEx {
  char BrokerID[11];               // 0
  char Content[2501];              // 11
  char SequenceLabel[2];           // 2512
};
// Only char arrays, so the size is the plain sum 11+2501+2=2514 with no padding.
static_assert(sizeof(CThostFtdcNoticeFieldEx) == 2514);

// Trading notice return (OnRtnTradingNotice).
struct CThostFtdcTradingNoticeInfoFieldEx {
  char BrokerID[11];               // 0
  char InvestorID[17];             // 11
  char SendTime[9];                // 28
  char FieldContent[2501];         // 37
  // FieldContent ends at 2538, which is 2-aligned, so the short needs no padding and SequenceNo
  // follows at 2540.
  short SequenceSeries;            // 2538
  int SequenceNo;                  // 2540
};
static_assert(sizeof(CThostFtdcTradingNoticeInfoFieldEx) == 2544);

// Trading notice (OnRspQryTradingNotice).
struct CThostFtdcTradingNoticeFieldEx {
  char BrokerID[11];               // 0
  // This one byte moves InvestorID to 12, and InvestorID is 20 bytes here instead of 17.
  char Reserved11[1];              // 11
  char InvestorID[20];             // 12
  char UserID[16];                 // 32
  char SendTime[9];                // 48
  // SendTime ends at 57, and three padding bytes put SequenceNo at 60. FieldContent then begins at
  // 64.
  int SequenceNo;                  // 60
  char FieldContent[2504];         // 64
};
static_assert(sizeof(CThostFtdcTradingNoticeFieldEx) == 2568);

// Margin rate (OnRspQryInstrumentMarginRate).
struct CThostFtdcInstrumentMarginRateFieldEx {
  char InstrumentID[35];           // 0
  // InvestorRange follows InstrumentID at once, so BrokerID sits at 36 in these rate records, not
  // at 0 as in their queries.
  char InvestorRange;              // 35
  char BrokerID[11];               // 36
  char InvestorID[17];             // 47
  char HedgeFlag;                  // 64
  // HedgeFlag ends at 65, and seven padding bytes align the first ratio to 72.
  double LongMarginRatioByMoney;   // 72
  double LongMarginRatioByVolume;  // 80
  double ShortMarginRatioByMoney;  // 88
  double ShortMarginRatioByVolume; // 96
  // IsRelative ends at 108, and 8-byte alignment rounds the record to 112.
  int IsRelative;                  // 104
};
static_assert(sizeof(CThostFtdcInstrumentMarginRateFieldEx) == 112);

// Commission rate (OnRspQryInstrumentCommissionRate). Shares offsets 0 to 111 with the option
// commission rate.
struct CThostFtdcInstrumentCommissionRateFieldEx {
  char InstrumentID[35];           // 0
  char InvestorRange;              // 35
  char BrokerID[11];               // 36
  char InvestorID[17];             // 47
  // In this record InvestorID ends at 64, so the ratios start there with no padding.
  double OpenRatioByMoney;         // 64
  double OpenRatioByVolume;        // 72
  double CloseRatioByMoney;        // 80
  double CloseRatioByVolume;       // 88
  double CloseTodayRatioByMoney;   // 96
  double CloseTodayRatioByVolume;  // 104
  // These 16 bytes sit where the option commission record holds its two strike ratios.
  char Reserved112[16];            // 112
};
static_assert(sizeof(CThostFtdcInstrumentCommissionRateFieldEx) == 128);

// Option commission rate (OnRspQryOptionInstrCommRate).
struct CThostFtdcOptionInstrCommRateFieldEx {
  char InstrumentID[35];           // 0
  char InvestorRange;              // 35
  char BrokerID[11];               // 36
  char InvestorID[17];             // 47
  double OpenRatioByMoney;         // 64
  double OpenRatioByVolume;        // 72
  double CloseRatioByMoney;        // 80
  double CloseRatioByVolume;       // 88
  double CloseTodayRatioByMoney;   // 96
  double CloseTodayRatioByVolume;  // 104
  // The first field past the shared part. The two strike ratios fill 112 to 127.
  double StrikeRatioByMoney;       // 112
  double StrikeRatioByVolume;      // 120
  // Fills 128 to 144, so the record stays 16 bytes longer than the commission rate.
  char Reserved128[16];            // 128
};
static_assert(sizeof(CThostFtdcOptionInstrCommRateFieldEx) == 144);

// Broker trading parameters (OnRspQryBrokerTradingParams).
struct CThostFtdcBrokerTradingParamsFieldEx {
  char BrokerID[11];               // 0
  char InvestorID[17];             // 11
  char MarginPriceType;            // 28
  char Algorithm;                  // 29
  char AvailIncludeCloseProfit;    // 30
  char CurrencyID[4];              // 31
  char OptionRoyaltyPriceType;     // 35
};
// Only chars, so the size is the plain sum 11+17+1+1+1+4+1=36.
static_assert(sizeof(CThostFtdcBrokerTradingParamsFieldEx) == 36);

// Option trading cost (OnRspQryOptionInstrTradeCost).
struct CThostFtdcOptionInstrTradeCostFieldEx {
  char BrokerID[11];               // 0
  char InvestorID[17];             // 11
  char InstrumentID[35];           // 28
  char HedgeFlag;                  // 63
  // HedgeFlag ends at 64, so this double starts there with no padding.
  double FixedMargin;              // 64
  double MiniMargin;               // 72
  double Royalty;                  // 80
  double ExchFixedMargin;          // 88
  double ExchMiniMargin;           // 96
  // Fills 104 to 120 after ExchMiniMargin.
  char Reserved104[16];            // 104
};
static_assert(sizeof(CThostFtdcOptionInstrTradeCostFieldEx) == 120);

// Investor (OnRspQryInvestor).
struct CThostFtdcInvestorFieldEx {
  // This record puts InvestorID first and BrokerID second, unlike the requests.
  char InvestorID[17];             // 0
  char BrokerID[11];               // 17
  char InvestorGroupID[17];        // 28
  char InvestorName[81];           // 45
  char IdentifiedCardType;         // 126
  char IdentifiedCardNo[51];       // 127
  // IdentifiedCardNo ends at 178, and two padding bytes put IsActive at 180.
  int IsActive;                    // 180
  char Telephone[41];              // 184
  char Address[101];               // 225
  char OpenDate[9];                // 326
  char Mobile[41];                 // 335
  char CommModelID[17];            // 376
  char MarginModelID[17];          // 393
};
// MarginModelID ends at 410, and int alignment rounds the record to 412.
static_assert(sizeof(CThostFtdcInvestorFieldEx) == 412);

// Margin monitoring centre token return (OnRtnCFMMCTradingAccountToken). Token is a secret.
struct CThostFtdcCFMMCTradingAccountTokenFieldEx {
  char BrokerID[11];               // 0
  char ParticipantID[11];          // 11
  char AccountID[14];              // 22
  // AccountID is 14 bytes and ends exactly at 36, so KeyID needs no padding.
  int KeyID;                       // 36
  char Token[21];                  // 40
};
// Token ends at 61, and padding rounds the record to 64.
static_assert(sizeof(CThostFtdcCFMMCTradingAccountTokenFieldEx) == 64);

// Margin monitoring centre key (OnRspQryCFMMCTradingAccountKey). CurrentKey is a secret.
struct CThostFtdcCFMMCTradingAccountKeyFieldEx {
  char BrokerID[11];               // 0
  char ParticipantID[11];          // 11
  char AccountID[14];              // 22
  int KeyID;                       // 36
  // The layout matches the token record field for field, with CurrentKey in Token's place, so both
  // asserts give 64.
  char CurrentKey[21];             // 40
};
static_assert(sizeof(CThostFtdcCFMMCTradingAccountKeyFieldEx) == 64);
