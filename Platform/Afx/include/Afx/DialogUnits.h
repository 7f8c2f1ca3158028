#pragma once
// Dialog base units: a template's positions are in quarters of the font's average character
// width and eighths of its height. The figures are Windows' own for the faces the system's
// templates name, so a template lays out in the same pixels as on Windows whatever font draws it
// here; for another face they are measured from the font as Windows measures them.
#include "Afx/Geometry.h"

namespace afx {

// The base units (cx: average width, cy: height, in pixels at 96 dots per inch) of a template
// font: face in the process code page, size in points.
CSize DialogBaseUnits(const char* face, int pointSize);

}  // namespace afx
