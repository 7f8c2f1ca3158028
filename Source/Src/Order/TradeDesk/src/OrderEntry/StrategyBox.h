#pragma once
// The entries of the order panel's strategy box that its code tells apart by position.
namespace tradedesk {

inline constexpr int kCustomStrategy = 6;  // "自选组合"; the CZCE combinations follow it
inline constexpr int kCzceStraddle = 7;    // "组合(郑)STD 跨式"
inline constexpr int kCzceStrangle = 8;    // "组合(郑)STG 宽跨式"

}  // namespace tradedesk
