// The option exercise and delivery statement through TradeCore and the ma option adapter to the
// simulated option counter: the request goes out with its dates and the counter's rows come back.
#include <gtest/gtest.h>

#include "SimCounterFixture.h"
#include "TradeCore/AccountServices.h"
#include "Vendors/Ma/MaControl.h"

namespace {

using OptStatementRoadTest = SimCounterTest<&ma::OptControl>;

TEST_F(OptStatementRoadTest, TheCountersRowsComeBack) {
  tradecore::SetWaitTimes(3000, 2000);
  ASSERT_TRUE(Order_InitialOrder("127.0.0.1", "9001", "10001", "111111", kCounterJz, "0", 0));
  CReqOptStateDeliHisFieldEx request{};
  request.llCustCode = 10001;
  request.llCuacctCode = 20001;
  request.iBgnDate = 20251205;
  request.iEndDate = 20260105;
  Order_StartQuery();
  Order_ClearOptStatementList();
  ASSERT_EQ(Order_ReqQryOptStatement(&request), 0);
  ASSERT_EQ(WaitForSingleObject(Order_GetSyncEvent(), Order_GetSyncWaitTime()), WAIT_OBJECT_0);
  Order_StopQuery();
  std::vector<CRspOptStateDeliHisFieldEx> rows;
  Order_GetOptStatementList(rows);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].llSerialNo, 1);
  EXPECT_EQ(rows[0].iSettDate, 20260105);
  EXPECT_EQ(rows[0].llCustCode, 10001);
  EXPECT_EQ(rows[0].llCuacctCode, 20001);
  windows.FreeAll();
}

}  // namespace
