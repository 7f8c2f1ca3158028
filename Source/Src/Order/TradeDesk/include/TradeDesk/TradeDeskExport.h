#pragma once
// Marks what the order views' library exports to the programs that load it.
#define TRADEDESK_EXPORT __attribute__((visibility("default")))
