#include "HostPictures.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include <QApplication>

#include "Afx/Afx.h"
#include "Afx/AfxUi.h"

void SavePictures(const std::string& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  afx::PumpUntilIdle();
  QApplication::processEvents();
  const std::vector<std::string> written = afx::SaveWindowImages(folder);
  for (const std::string& path : written) std::printf("TerminalHost: picture %s\n", path.c_str());
  std::printf("TerminalHost: %zu pictures in %s\n", written.size(), folder.c_str());
  std::fflush(stdout);
}
