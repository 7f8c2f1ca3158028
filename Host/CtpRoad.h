#pragma once
// The order road for the CTP futures counter (counter type 1): CounterBridge's CTP adapter against
// the simulated CTP counter, driven as the terminal's trading data layer drives it, each callback
// printed in one line. 0 when the road ran to its end.
int RunCtpRoad();
