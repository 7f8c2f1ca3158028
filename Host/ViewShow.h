#pragma once
// The host as the main application shows a view: it creates the view of a runtime class by its
// name in a frame over the simulated market's quotes and gives it its first update.

// 0 when the view is shown; 2 when the class is unknown or not a terminal view; 1 when the frame
// could not be made. Needs the program's QApplication. The frame stays until the program ends.
int ShowView(const char* className, int width = 480, int height = 320);
