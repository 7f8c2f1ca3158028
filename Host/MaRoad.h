#pragma once
// The order road for the ma counters (counter type 2, options; 3, stocks): the adapter made by
// the trader class's factory against the simulated ma counter, orders built as the order views
// build them for that counter, each callback printed in one line. 0 when the road ran to its end.
int RunMaRoad(int counterType);
