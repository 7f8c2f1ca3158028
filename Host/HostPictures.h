#pragma once
// The host's pictures: a PNG of each window it shows.
#include <string>

// Writes a PNG of each window the host shows into `folder` and lists the files.
void SavePictures(const std::string& folder);
