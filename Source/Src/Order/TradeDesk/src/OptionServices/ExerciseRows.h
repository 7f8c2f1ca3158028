#pragma once
// What the exercise dialog shows of a position and of an exercise order, and how it reads typed
// quantities.
#include "Afx/CString.h"
#include "CounterBridge/ThostFtdcTraderApiEx.h"

namespace exercise_rows {

struct PositionQuantities {
  int yesterday = 0;
  int today = 0;
  int exercisable = 0;  // what can still be exercised or abandoned
};

// CTP-style counters: closes take yesterday's part first; what can be exercised is the position
// less the frozen closing side, the exercise and the abandon volumes.
PositionQuantities CtpQuantities(const CThostFtdcInvestorPositionFieldEx& position);
// The ma option counter, from its option balances (their low 32 bits).
PositionQuantities JzQuantities(const CThostFtdcInvestorPositionFieldEx& position);
// The hedge text of a position: '1' "投机", '3' "套保" and, on the ma option counter, '4' "备兑",
// '5' "非备兑"; anything else "".
CString PositionHedgeText(char hedgeFlag, bool jzCounter);

// Texts of the exercise-order list.
CString OffsetText(char offsetFlag);
CString ExecResultText(char execResult);
CString SubmitStatusText(char submitStatus);
CString ActionTypeText(char actionType);
CString ExecHedgeText(char hedgeFlag);

// A typed quantity: digits only (no sign, no blanks inside), within int. An empty text is none.
bool ParseQuantity(const CString& text, int& quantity);

}  // namespace exercise_rows
