#pragma once
// KsBridge's order keys and session: the shared ones (CounterCommon) with the client's 19-byte
// local id; a lookup in the action map takes its entry out, so each cancel is found once.
#include <cstddef>

#include "CounterCommon/Investor.h"
#include "CounterCommon/OrderKeys.h"

using CTEKey = counter::TEKey<19>;
using ST_OrderID = counter::OrderID<19>;
using CIDMap = counter::IDMap<19>;
using COrderActionIDMap = counter::OrderActionIDMap<19, counter::ActionLookup::Take>;
using CInvestor = counter::Investor<19, counter::ActionLookup::Take>;

static_assert(sizeof(CTEKey) == 49);
static_assert(offsetof(CTEKey, ExchangeID) == 19);
static_assert(offsetof(CTEKey, OrderSysID) == 28);
static_assert(sizeof(ST_OrderID) == 49);
