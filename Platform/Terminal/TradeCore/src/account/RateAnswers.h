#pragma once
// The rate answers: each rate is held, the query ends, the position windows hear.
// The trader spi forwards these callbacks here.
#include "TradeCore/src/AnswerArea.h"

namespace tradecore {

class RateAnswers final : public AnswerArea {
 public:
  using AnswerArea::AnswerArea;

  void OnRspQryInstrumentMarginRate(const CThostFtdcInstrumentMarginRateFieldEx* pInstrumentMarginRate,
                                    const CThostFtdcRspInfoFieldEx* pRspInfo, int nRequestID, bool bIsLast);
  void OnRspQryInstrumentCommissionRate(const CThostFtdcInstrumentCommissionRateFieldEx* pInstrumentCommissionRate,
                                        const CThostFtdcRspInfoFieldEx* pRspInfo, int nRequestID, bool bIsLast);
  void OnRspQryOptionInstrCommRate(const CThostFtdcOptionInstrCommRateFieldEx* pOptionInstrCommRate,
                                   const CThostFtdcRspInfoFieldEx* pRspInfo, int nRequestID, bool bIsLast);
  void OnRspQryOptionInstrTradeCost(const CThostFtdcOptionInstrTradeCostFieldEx* pOptionInstrTradeCost,
                                    const CThostFtdcRspInfoFieldEx* pRspInfo, int nRequestID, bool bIsLast);

 private:
  // A rate answer is complete: background queries end, the waiting caller wakes, windows hear.
  void RateAnswered(int nRequestID, bool bIsLast);
};

}  // namespace tradecore
