#pragma once
// The host's pictures: a PNG of each window it shows.
#include <string>

// Makes `folder` (and the folders above it) when missing; false, with the reason on standard
// error, when it is no folder the pictures can go into (a file of that name, say).
bool MakePictureFolder(const std::string& folder);

// The same check before anything runs, leaving nothing made: false, with the reason on standard
// error, when `folder`, or the nearest of the folders above it that exists, is no folder or takes
// no new entry (a folder the user may not write, one of the kernel's).
bool PictureFolderPossible(const std::string& folder);

// Writes a PNG of each window the host shows into `folder` and lists the files.
void SavePictures(const std::string& folder);
