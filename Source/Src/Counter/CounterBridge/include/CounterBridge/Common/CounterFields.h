#pragma once
// Translations of the ma counters' order vocabulary (business and action codes, boards, status
// and currency characters) into the client records' CTP vocabulary. Pure functions: no state, no
// allocation, callable from any thread. Outputs a mapping does not cover are left as they were.

// Writes direction, first offset flag and first hedge flag for a business code; the action code
// matters only for the exercise-like codes 406 and 407. The hedge flag is always written.
void BizToDirectionOffset(int stkBiz, int stkBizAction, char* direction, char* offsetFlag,
                          char* hedgeFlag);

// Writes order price type and time condition for the market-order action codes 120 to 134.
void BizActionToPriceType(int stkBizAction, char* orderPriceType, char* timeCondition);

// The client order status for a counter order status; a blank for an unknown one.
char CounterStatusToOrderStatus(char counterStatus);

// Copies the exchange id for a known board code (whole text, case-sensitive) to exchangeId,
// which holds at least 5 bytes; leaves it unchanged for any other board.
void BoardToExchangeID(const char* board, char* exchangeId);

// A constant currency text for a counter currency code.
const char* CurrencyName(char currency);

// Copies at most limit bytes of source to dest (limit + 1 bytes) plus a NUL, never cutting a
// double-byte character (lead byte 0x81..0xFE and a non-NUL second byte) in two.
void CopyTextBounded(const char* source, char* dest, int limit);
