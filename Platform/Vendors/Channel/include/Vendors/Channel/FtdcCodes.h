#pragma once
// The codes of the character fields that the trader libraries of this family send and expect
// (direction, offset, hedge flag, order status...). Shared by the stand-ins whose records carry
// them, each of which names them in its own namespace.

namespace vendor::ftdc {

namespace Direction {
inline constexpr char Buy = '0';
inline constexpr char Sell = '1';
}  // namespace Direction

namespace PosiDirection {
inline constexpr char Net = '1';
inline constexpr char Long = '2';
inline constexpr char Short = '3';
}  // namespace PosiDirection

namespace OffsetFlag {
inline constexpr char Open = '0';
inline constexpr char Close = '1';
inline constexpr char ForceClose = '2';
inline constexpr char CloseToday = '3';
inline constexpr char CloseYesterday = '4';
}  // namespace OffsetFlag

namespace HedgeFlag {
inline constexpr char Speculation = '1';
inline constexpr char Arbitrage = '2';
inline constexpr char Hedge = '3';
}  // namespace HedgeFlag

namespace OrderPriceType {
inline constexpr char AnyPrice = '1';
inline constexpr char LimitPrice = '2';
}  // namespace OrderPriceType

namespace TimeCondition {
inline constexpr char ImmediateOrCancel = '1';
inline constexpr char GoodForDay = '3';
}  // namespace TimeCondition

namespace VolumeCondition {
inline constexpr char Any = '1';
}  // namespace VolumeCondition

namespace ContingentCondition {
inline constexpr char Immediately = '1';
}  // namespace ContingentCondition

namespace ForceCloseReason {
inline constexpr char NotForceClose = '0';
}  // namespace ForceCloseReason

namespace ActionFlag {
inline constexpr char Delete = '0';
inline constexpr char Modify = '3';
}  // namespace ActionFlag

namespace OrderStatus {
inline constexpr char AllTraded = '0';
inline constexpr char PartTradedQueueing = '1';
inline constexpr char PartTradedNotQueueing = '2';
inline constexpr char NoTradeQueueing = '3';
inline constexpr char NoTradeNotQueueing = '4';
inline constexpr char Canceled = '5';
inline constexpr char Unknown = 'a';
}  // namespace OrderStatus

namespace OrderSubmitStatus {
inline constexpr char InsertSubmitted = '0';
inline constexpr char CancelSubmitted = '1';
inline constexpr char Accepted = '3';
inline constexpr char InsertRejected = '4';
}  // namespace OrderSubmitStatus

namespace OrderType {
inline constexpr char Normal = '0';
}  // namespace OrderType

namespace TradeType {
inline constexpr char Common = '0';
}  // namespace TradeType

namespace PositionDate {
inline constexpr char Today = '1';
}  // namespace PositionDate

}  // namespace vendor::ftdc
