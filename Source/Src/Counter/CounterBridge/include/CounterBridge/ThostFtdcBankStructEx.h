/*
 * Lays out, byte for byte, the records the bank-futures transfer calls pass: the transfer,
 * balance, bank, serial and registration queries, and the bank lists, transfer and balance
 * returns, serial entries and registrations that come back. Each field's comment gives its byte
 * offset, and the static_asserts fix the size of each record they name, so a change that alters a
 * checked size stops the build. Padding appears wherever an int, long long or double follows a run
 * of chars. Four records share offsets 0 to 351, but their later fields differ in order.
 */
#pragma once
// Client records of the bank-futures transfer business: the bank requests and queries and the
// records their answers carry. The transfer request, the transfer return, the bank balance
// request and the bank balance return share their first 20 fields (TradeCode to Password) at
// the same offsets. The conventions are those of ThostFtdcUserApiStructEx.h.

// ---------------------------------------------------------------------------------------------
// Requests

// Transfer started from the futures side (ReqFromBankToFutureByFuture,
// ReqFromFutureToBankByFuture); also the record of the transfer answers and error returns.
struct CThostFtdcReqTransferFieldEx {
  // TradeCode to Password (offsets 0 to 351) is the prefix this record shares with the other
  // three; from 352 this record and the transfer return put InstallID first, while the two balance
  // records put FutureSerial first.
  char TradeCode[7];          // 0
  char BankID[4];             // 7
  char BankBranchID[5];       // 11
  char BrokerID[11];          // 16
  char BrokerBranchID[31];    // 27
  char TradeDate[9];          // 58
  char TradeTime[9];          // 67
  char BankSerial[13];        // 76
  char TradingDay[9];         // 89
  // The int lands at 100, not 98: TradingDay ends at byte 97, and bytes 98 and 99 pad it to a
  // 4-byte boundary. The same padding puts SessionID at 108 after LastFragment at 104.
  int PlateSerial;            // 100
  char LastFragment;          // 104
  int SessionID;              // 108
  char CustomerName[51];      // 112
  char IdCardType;            // 163
  char IdentifiedCardNo[51];  // 164
  char CustType;              // 215
  char BankAccount[41];       // 216
  char BankPassWord[41];      // 257  secret
  char AccountID[13];         // 298
  char Password[41];          // 311  secret
  // This record orders InstallID then FutureSerial, the reverse of the balance records, so these
  // two ints cannot be carried across as part of the shared block.
  int InstallID;              // 352
  int FutureSerial;           // 356
  char UserID[16];            // 360
  char VerifyCertNoFlag;      // 376
  char CurrencyID[4];         // 377
  // CurrencyID ends at 380, so bytes 381 to 383 pad TradeAmount to the 8-byte boundary at 384.
  double TradeAmount;         // 384
  double FutureFetchAmount;   // 392
  char FeePayFlag;            // 400
  // FeePayFlag takes only byte 400, and 401 to 407 pad CustFee to 408.
  double CustFee;             // 408
  double BrokerFee;           // 416
  char Message[129];          // 424
  char Digest[36];            // 553
  char BankAccType;           // 589
  char DeviceID[3];           // 590
  char BankSecuAccType;       // 593
  char BrokerIDByBank[33];    // 594
  char BankSecuAcc[41];       // 627
  char BankPwdFlag;           // 668
  char SecuPwdFlag;           // 669
  char OperNo[17];            // 670
  // OperNo ends at 686, and one pad byte puts RequestID at 688.
  int RequestID;              // 688
  int TID;                    // 692
  char TransferStatus;        // 696
};
// TransferStatus ends at 696, and the doubles make the record 8-aligned, so its 697 bytes of
// fields round up to 704.
static_assert(sizeof(CThostFtdcReqTransferFieldEx) == 704);

// Bank balance query (ReqQueryBankAccountMoneyByFuture); also the record of its answers. The
// counter block from 524 on serves the ma counters.
struct CThostFtdcReqQueryAccountFieldEx {
  // Shares offsets 0 to 351 with the transfer request. With no amount fields, Digest follows
  // CurrencyID directly at 381, so from 381 on no offset matches the transfer request's.
  char TradeCode[7];          // 0
  char BankID[4];             // 7
  char BankBranchID[5];       // 11
  char BrokerID[11];          // 16
  char BrokerBranchID[31];    // 27
  char TradeDate[9];          // 58
  char TradeTime[9];          // 67
  char BankSerial[13];        // 76
  char TradingDay[9];         // 89
  int PlateSerial;            // 100
  char LastFragment;          // 104
  int SessionID;              // 108
  char CustomerName[51];      // 112
  char IdCardType;            // 163
  char IdentifiedCardNo[51];  // 164
  char CustType;              // 215
  char BankAccount[41];       // 216
  char BankPassWord[41];      // 257  secret
  char AccountID[13];         // 298
  char Password[41];          // 311  secret
  // FutureSerial comes before InstallID here, the reverse of the transfer records.
  int FutureSerial;           // 352
  int InstallID;              // 356
  char UserID[16];            // 360
  char VerifyCertNoFlag;      // 376
  char CurrencyID[4];         // 377
  char Digest[36];            // 381
  char BankAccType;           // 417
  char DeviceID[3];           // 418
  char BankSecuAccType;       // 421
  char BrokerIDByBank[33];    // 422
  char BankSecuAcc[41];       // 455
  char BankPwdFlag;           // 496
  char SecuPwdFlag;           // 497
  char OperNo[17];            // 498
  int RequestID;              // 516
  int TID;                    // 520
  char szText524[33];         // 524  option counter
  char chFlag557;             // 557
  // chFlag557 takes byte 557, and 558 and 559 pad the long long to 560.
  long long llCuacctCode;     // 560
  int iNumber568;             // 568  option counter
  char szText572[33];         // 572  option counter
  char szText605[33];         // 605  option counter
  char chFlag638;             // 638  option counter
  char szText639[33];         // 639  option counter
  char szBankCustNum[201];    // 672  option counter
  char szText873[129];        // 873  option counter
  char szText1002[33];        // 1002 stock counter
  char szBankCode[5];         // 1035 stock counter
  char szText1040[40];        // 1040 stock counter
};
// 1080 is already a multiple of 8, so szText1040 ends the record with no tail padding.
static_assert(sizeof(CThostFtdcReqQueryAccountFieldEx) == 1080);

// Transfer bank query (ReqQryTransferBank).
struct CThostFtdcQryTransferBankFieldEx {
  char BankID[4];             // 0
  char BankBrchID[5];         // 4
};

// Contract bank query (ReqQryContractBank).
struct CThostFtdcQryContractBankFieldEx {
  // chCurrency at 20 is followed by three pad bytes so llCuacctCode starts at 24; the record is 32
  // bytes.
  char BrokerID[11];          // 0
  char BankID[4];             // 11
  char BankBrchID[5];         // 15
  char chCurrency;            // 20
  long long llCuacctCode;     // 24
};

// Transfer serial query (ReqQryTransferSerial). The option counter takes the 24 bytes from 48
// and the three texts from 72 unchanged.
struct CThostFtdcQryTransferSerialFieldEx {
  char BrokerID[11];          // 0
  char AccountID[13];         // 11
  char BankID[4];             // 24
  // BankID ends at 27, so four pad bytes put llSerialNo at 32.
  long long llSerialNo;       // 32   option counter
  char chCurrency;            // 40
  // chCurrency at 40 is followed by seven pad bytes before this field. The 24 bytes from 48 that
  // the option counter takes are llCuacctCode, llCustCode and llValue64.
  long long llCuacctCode;     // 48
  long long llCustCode;       // 56   option counter
  long long llValue64;        // 64   option counter
  char szText72[65];          // 72   option counter
  char szText137[17];         // 137  option counter
  char szText154[17];         // 154  option counter
  // szSNo runs 171 to 203, and the record pads to 208.
  char szSNo[33];             // 171  stock counter: serial number to start from
};

// Account registration query (ReqQryAccountregister).
struct CThostFtdcQryAccountregisterFieldEx {
  char BrokerID[11];          // 0
  char AccountID[13];         // 11
  char BankID[4];             // 24
  char BankBranchID[5];       // 28
  char CurrencyID[4];         // 33
};

// ---------------------------------------------------------------------------------------------
// Answers

// Transfer bank (OnRspQryTransferBank).
struct CThostFtdcTransferBankFieldEx {
  char BankID[4];             // 0
  char BankBrchID[5];         // 4
  char BankName[101];         // 9
  // BankName ends at 109, and bytes 110 and 111 pad IsActive to 112, giving the 116 the check
  // below expects.
  int IsActive;               // 112
};
static_assert(sizeof(CThostFtdcTransferBankFieldEx) == 116);

// Contract bank (OnRspQryContractBank). From 121 on the counters' values.
struct CThostFtdcContractBankFieldEx {
  char BrokerID[11];          // 0
  char BankID[4];             // 11
  char BankBrchID[5];         // 15
  char BankName[101];         // 20
  // chCurrency at 121 is followed by two pad bytes, 122 and 123, so iExtOrg starts at 124.
  char chCurrency;            // 121
  int iExtOrg;                // 124  option counter: bank code
  char szExtOrgName[33];      // 128  option counter: bank name
  // The stock counter's fields start at 161, right after szExtOrgName ends at 160, so the two
  // counters' fields never overlap.
  char szBankCode[5];         // 161  stock counter from here on
  char chSourceType;          // 166
  char chBankTranType;        // 167
  char chFundPwdFlag;         // 168
  char chBankPwdFlag;         // 169
  char chCheckBankId;         // 170
  char chCheckIdNo;           // 171
  // chCheckIdNo ends at 171, so iIntOrg starts at 172 with no padding. chStatus at 176 is followed
  // by three pad bytes to reach 180.
  int iIntOrg;                // 172
  char chStatus;              // 176
};
static_assert(sizeof(CThostFtdcContractBankFieldEx) == 180);

// Transfer return (OnRtnFromBankToFutureByFuture, OnRtnFromFutureToBankByFuture).
struct CThostFtdcRspTransferFieldEx {
  // Field for field the same as the transfer request through TransferStatus at 696; ErrorID and
  // ErrorMsg are added after it.
  char TradeCode[7];          // 0
  char BankID[4];             // 7
  char BankBranchID[5];       // 11
  char BrokerID[11];          // 16
  char BrokerBranchID[31];    // 27
  char TradeDate[9];          // 58
  char TradeTime[9];          // 67
  char BankSerial[13];        // 76
  char TradingDay[9];         // 89
  int PlateSerial;            // 100
  char LastFragment;          // 104
  int SessionID;              // 108
  char CustomerName[51];      // 112
  char IdCardType;            // 163
  char IdentifiedCardNo[51];  // 164
  char CustType;              // 215
  char BankAccount[41];       // 216
  char BankPassWord[41];      // 257  secret
  char AccountID[13];         // 298
  char Password[41];          // 311  secret
  int InstallID;              // 352
  int FutureSerial;           // 356
  char UserID[16];            // 360
  char VerifyCertNoFlag;      // 376
  char CurrencyID[4];         // 377
  double TradeAmount;         // 384
  double FutureFetchAmount;   // 392
  char FeePayFlag;            // 400
  double CustFee;             // 408
  double BrokerFee;           // 416
  char Message[129];          // 424
  char Digest[36];            // 553
  char BankAccType;           // 589
  char DeviceID[3];           // 590
  char BankSecuAccType;       // 593
  char BrokerIDByBank[33];    // 594
  char BankSecuAcc[41];       // 627
  char BankPwdFlag;           // 668
  char SecuPwdFlag;           // 669
  char OperNo[17];            // 670
  int RequestID;              // 688
  int TID;                    // 692
  char TransferStatus;        // 696  '1' a reversed transfer
  // TransferStatus ends at 696, and bytes 697 to 699 pad ErrorID to 700.
  int ErrorID;                // 700
  char ErrorMsg[257];         // 704
};
// ErrorMsg ends at 960; rounding 961 up to the doubles' 8-byte alignment gives 968.
static_assert(sizeof(CThostFtdcRspTransferFieldEx) == 968);

// Bank balance return (OnRtnQueryBankBalanceByFuture). From 808 on the counters' values.
struct CThostFtdcNotifyQueryAccountFieldEx {
  // Matches the balance query request field for field through TID at 520; the amounts and errors
  // follow from 528.
  char TradeCode[7];          // 0
  char BankID[4];             // 7
  char BankBranchID[5];       // 11
  char BrokerID[11];          // 16
  char BrokerBranchID[31];    // 27
  char TradeDate[9];          // 58
  char TradeTime[9];          // 67
  char BankSerial[13];        // 76
  char TradingDay[9];         // 89
  int PlateSerial;            // 100
  char LastFragment;          // 104
  int SessionID;              // 108
  char CustomerName[51];      // 112
  char IdCardType;            // 163
  char IdentifiedCardNo[51];  // 164
  char CustType;              // 215
  char BankAccount[41];       // 216
  char BankPassWord[41];      // 257  secret
  char AccountID[13];         // 298
  char Password[41];          // 311  secret
  int FutureSerial;           // 352
  int InstallID;              // 356
  char UserID[16];            // 360
  char VerifyCertNoFlag;      // 376
  char CurrencyID[4];         // 377
  char Digest[36];            // 381
  char BankAccType;           // 417
  char DeviceID[3];           // 418
  char BankSecuAccType;       // 421
  char BrokerIDByBank[33];    // 422
  char BankSecuAcc[41];       // 455
  char BankPwdFlag;           // 496
  char SecuPwdFlag;           // 497
  char OperNo[17];            // 498
  int RequestID;              // 516
  int TID;                    // 520
  // TID ends at 523, and 524 to 527 pad BankUseAmount to 528.
  double BankUseAmount;       // 528
  double BankFetchAmount;     // 536
  int ErrorID;                // 544
  char ErrorMsg[257];         // 548
  // ErrorMsg ends at 804, and 805 to 807 pad llAnsSn to 808.
  long long llAnsSn;          // 808  option counter: answer serial number
  int iSNo;                   // 816  stock counter from here on
  char szErrorMsg[68];        // 820
  int iSysErrId;              // 888
  // iSysErrId ends at 891. Bytes 892 to 895 pad llFundEffect to 896, and the record ends at 904.
  long long llFundEffect;     // 896
};
static_assert(sizeof(CThostFtdcNotifyQueryAccountFieldEx) == 904);

// Transfer serial entry (OnRspQryTransferSerial). After InvestorID every field lies 4 bytes
// later than in the vendor's record, because InvestorID is wider here. From 600 the option
// counter's transfer history entry (each field at its counter offset plus 600), from 2276 the
// stock counter's transfer serial entry.
struct CThostFtdcTransferSerialFieldEx {
  // TradeCode ends at 37, so two pad bytes put SessionID at 40.
  int PlateSerial;            // 0
  char TradeDate[9];          // 4
  char TradingDay[9];         // 13
  char TradeTime[9];          // 22
  char TradeCode[7];          // 31
  int SessionID;              // 40
  char BankID[4];             // 44
  char BankBranchID[5];       // 48
  char BankAccType;           // 53
  char BankAccount[41];       // 54
  char BankSerial[13];        // 95
  char BrokerID[11];          // 108
  char BrokerBranchID[31];    // 119
  char FutureAccType;         // 150
  char AccountID[13];         // 151
  char InvestorID[17];        // 164
  // InvestorID's 17 bytes end at 180, and 181 to 183 pad FutureSerial to 184.
  int FutureSerial;           // 184
  char IdCardType;            // 188
  char IdentifiedCardNo[51];  // 189
  char CurrencyID[4];         // 240
  // CurrencyID ends at 243, and 244 to 247 pad TradeAmount to 248.
  double TradeAmount;         // 248
  double CustFee;             // 256
  double BrokerFee;           // 264
  char AvailabilityFlag;      // 272
  char OperatorCode[17];      // 273
  char BankNewAccount[41];    // 290
  int ErrorID;                // 332
  // ErrorMsg runs 336 to 592, and 593 to 599 pad the option block so it starts 8-aligned at 600.
  char ErrorMsg[257];         // 336
  // Option counter block.
  long long llSerialNo;       // 600
  int iSettDate;              // 608
  int iOccurDate;             // 612
  char szOccurTime[36];       // 616
  // An example of the plus-600 rule: iExtOrg at 652 sits at 52 in the option counter's own entry.
  int iExtOrg;                // 652
  int iIntOrg;                // 656
  // iIntOrg ends at 659, and 660 to 663 pad llCustCode to 664.
  long long llCustCode;       // 664
  char chUserType;            // 672
  char szCustName[39];        // 673
  long long llCuacctCode;     // 712
  char chCuacctAttr;          // 720
  char szBankAcct[33];        // 721
  char szBdmfAcct[33];        // 754
  char szIdType[3];           // 787
  char szIdCode[33];          // 790
  char chCurrency;            // 823
  char szCubsbTrdId[3];       // 824
  char szText827[22];         // 827
  char szText849[22];         // 849
  char szText871[65];         // 871
  char chCubsbTrdStatus;      // 936
  char chCancelStatus;        // 937
  char chFlag938;             // 938
  // chFlag938 is followed by five pad bytes, so llValue944 lands on 944.
  long long llValue944;       // 944
  long long llValue952;       // 952
  char szText960[264];        // 960
  long long llValue1224;      // 1224
  long long llValue1232;      // 1232
  char szText1240[257];       // 1240
  char szText1497[257];       // 1497
  char szText1754[34];        // 1754
  int iNumber1788;            // 1788
  long long llValue1792;      // 1792
  char szText1800[264];       // 1800
  long long llValue2064;      // 2064
  char chFlag2072;            // 2072
  char szText2073[35];        // 2073
  int iNumber2108;            // 2108
  char szText2112[33];        // 2112
  char chFlag2145;            // 2145
  // szRemark runs 2146 to 2275 and ends the option block just where the stock block starts at
  // 2276, so lengthening any option field moves every stock field.
  char szRemark[130];         // 2146
  // Stock counter block.
  int iOperDate;              // 2276
  int iOperTime;              // 2280
  char szBankCode[5];         // 2284
  char chBankTranId;          // 2289
  // chBankTranId at 2289 is followed by two pad bytes, so iSNo starts at 2292.
  int iSNo;                   // 2292
  long long llFundEffect;     // 2296
  long long llFundBal;        // 2304
  char chFlag2312;            // 2312
  char chSourceType;          // 2313
  char szBankMsgId[17];       // 2314
  char szBankMsg[65];         // 2331
  char szErrorMsg[68];        // 2396
  int iSysErrId;              // 2464
};
// iSysErrId ends at 2467, and the record rounds up to 2472, a multiple of 8.
static_assert(sizeof(CThostFtdcTransferSerialFieldEx) == 2472);

// Account registration (OnRspQryAccountregister).
struct CThostFtdcAccountregisterFieldEx {
  char TradeDay[9];           // 0
  char BankID[4];             // 9
  char BankBranchID[5];       // 13
  char BankAccount[41];       // 18
  char BrokerID[11];          // 59
  char BrokerBranchID[31];    // 70
  char AccountID[13];         // 101
  char IdCardType;            // 114
  char IdentifiedCardNo[51];  // 115
  char CustomerName[51];      // 166
  char CurrencyID[4];         // 217
  char OpenOrDestroy;         // 221
  char RegDate[9];            // 222
  char OutDate[9];            // 231
  // OutDate ends at 239, so TID needs no padding. CustType and BankAccType take 244 and 245, and
  // two tail bytes make 248.
  int TID;                    // 240
  char CustType;              // 244
  char BankAccType;           // 245
};
static_assert(sizeof(CThostFtdcAccountregisterFieldEx) == 248);
