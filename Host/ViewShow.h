#pragma once
// The host as the main application shows a view: it creates the view of a runtime class by its
// name in a frame, gives it its first update and writes a picture of the frame.

// 0 when the picture was written; 2 when the class is unknown or not a terminal view; 1 when the
// frame or the picture could not be made. Makes the program's QApplication itself.
int ShowViewPicture(int argc, char** argv, const char* className, const char* picturePath);
