#pragma once
// The bold "宋体" the account views draw their tabs, captions and texts in.
#include "Afx/AfxWin.h"
#include "Win32/FixedText.h"

namespace tradedesk {

// Creates `font` as bold "宋体" of the default character set, `points` high on `dc`.
inline void CreateBoldSongFont(CFont& font, CDC& dc, int points) {
  LOGFONT face{};
  face.lfHeight = -MulDiv(points, dc.GetDeviceCaps(LOGPIXELSY), 72);
  face.lfWeight = 700;
  face.lfCharSet = 1;
  fixed_text::SetText(face.lfFaceName, "宋体");
  font.CreateFontIndirect(&face);
}

}  // namespace tradedesk
