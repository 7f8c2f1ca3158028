#pragma once
// CounterBridge's order keys: the shared ones (CounterCommon/OrderKeys.h) with the client's
// 32-byte local id; a lookup in the action map leaves the entry in place.
#include <cstddef>
#include <string_view>

#include "CounterCommon/OrderKeys.h"

using CTEKey = counter::TEKey<32>;
using ST_OrderID = counter::OrderID<32>;
using CIDMap = counter::IDMap<32>;
using COrderActionIDMap = counter::OrderActionIDMap<32, counter::ActionLookup::Keep>;
using counter::OrderActionKey;

static_assert(sizeof(CTEKey) == 62);
static_assert(offsetof(CTEKey, m_szTEKey) == 0);
static_assert(offsetof(CTEKey, ExchangeID) == 32);
static_assert(offsetof(CTEKey, OrderSysID) == 41);
static_assert(sizeof(ST_OrderID) == 62);
static_assert(offsetof(ST_OrderID, m_szTEKey) == 0);
static_assert(offsetof(ST_OrderID, ExchangeID) == 32);
static_assert(offsetof(ST_OrderID, OrderSysID) == 41);

