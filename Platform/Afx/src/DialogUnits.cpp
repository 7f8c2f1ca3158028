#include "Afx/DialogUnits.h"

#include <QFontMetrics>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

#include "Afx/Gdi.h"
#include "Win32/CodePage.h"
#include "WindowCore.h"

namespace afx {
namespace {

bool SameFace(const std::string& a, const char* b) {
  return a.size() == std::strlen(b) && std::equal(a.begin(), a.end(), b, [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

bool AnyFace(const std::string& face, std::initializer_list<const char*> names) {
  return std::any_of(names.begin(), names.end(), [&](const char* name) { return SameFace(face, name); });
}

}  // namespace

CSize DialogBaseUnits(const char* face, int pointSize) {
  const std::string utf8 = win32::ToUtf8(face ? face : "");
  const int pixels = MulDiv(pointSize > 0 ? pointSize : 9, kScreenDpi, 72);
  // The GB faces: a cell exactly one em high, Latin letters half an em wide (rounded as GDI
  // rounds advance widths), so 宋体 9 gives 6 x 12 and 黑体 11 gives 8 x 15.
  if (AnyFace(utf8, {"宋体", "SimSun", "新宋体", "NSimSun", "黑体", "SimHei", "仿宋", "FangSong", "仿宋_GB2312",
                     "FangSong_GB2312", "楷体", "KaiTi", "楷体_GB2312", "KaiTi_GB2312"})) {
    return CSize((pixels + 1) / 2, pixels);
  }
  // The dialog faces of Western Windows at their usual size.
  if (pointSize == 8 && AnyFace(utf8, {"Tahoma", "MS Shell Dlg", "MS Shell Dlg 2", "MS Sans Serif", "Microsoft Sans Serif"})) {
    return CSize(6, 13);
  }
  // Otherwise as Windows measures: the average width of the 52 Latin letters, rounded, and the
  // font's height.
  LOGFONT lf{};
  lf.lfHeight = -pixels;
  lf.lfWeight = FW_NORMAL;
  lf.lfCharSet = DEFAULT_CHARSET;
  if (face) std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
  CFont font;
  font.CreateFontIndirect(&lf);
  const QFontMetrics metrics(detail::FontOf(font));
  const int letters = metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
  return CSize((letters + 26) / 52, metrics.height());
}

}  // namespace afx
