/*
 * Answers the modal message boxes, dialogs, property sheets and popup menus that a test causes,
 * from a queue of steps the test builds in order. While it lives it is the afx modal handler.
 * Every modal shown is recorded in shown_ and must match the kind of the front step, which it then
 * consumes. A mismatch, or a step left over when the script ends, fails the test.
 */
#include "TestSupport/ModalScript.h"

#include <gtest/gtest.h>

#include "Afx/CDialog.h"
#include "Afx/CPropertySheet.h"
#include "Win32/CodePage.h"

namespace testing_support {
namespace {
const char* KindName(ShownModal::Kind kind) {
  switch (kind) {
    case ShownModal::Kind::MessageBox: return "message box";
    case ShownModal::Kind::Dialog: return "dialog";
    case ShownModal::Kind::Sheet: return "property sheet";
    case ShownModal::Kind::Menu: return "menu";
  }
  return "?";
}
}  // namespace

ModalScript::ModalScript() : previous_(afx::SetModalHandler(this)) {}

ModalScript::~ModalScript() {
  // The previous handler is restored first; each step still queued at that point was never
  // consumed and fails the test.
  afx::SetModalHandler(previous_);
  for (const Step& step : steps_) ADD_FAILURE() << "scripted " << KindName(step.kind) << " was never shown";
}

ModalScript& ModalScript::AnswerMessageBox(int answer) {
  steps_.push_back({ShownModal::Kind::MessageBox, answer, {}});
  return *this;
}

ModalScript& ModalScript::OnDialog(std::function<void(CDialog&)> act) {
  steps_.push_back({ShownModal::Kind::Dialog, 0, std::move(act)});
  return *this;
}

ModalScript& ModalScript::OnSheet(std::function<void(CPropertySheet&)> act) {
  steps_.push_back({ShownModal::Kind::Sheet, 0, [act = std::move(act)](CDialog& dialog) {
                      // The cast holds because a Sheet step is only taken for a dialog that
                      // DialogShown found to be a CPropertySheet.
                      if (act) act(static_cast<CPropertySheet&>(dialog));
                    }});
  return *this;
}

ModalScript& ModalScript::ChooseMenuItem(UINT id) {
  steps_.push_back({ShownModal::Kind::Menu, static_cast<int>(id), {}});
  return *this;
}

std::vector<std::string> ModalScript::MessageBoxTexts() const {
  std::vector<std::string> texts;
  for (const ShownModal& shown : shown_) {
    if (shown.kind == ShownModal::Kind::MessageBox) texts.push_back(shown.text);
  }
  return texts;
}

bool ModalScript::TakeStep(ShownModal::Kind kind, Step* step) {
  // An unmatched modal leaves the queue as it is, so the step it did not match still waits for its
  // own kind.
  if (steps_.empty() || steps_.front().kind != kind) {
    ADD_FAILURE() << "unexpected " << KindName(kind) << " shown"
                  << (steps_.empty() ? "" : std::string(" while the script expects a ") + KindName(steps_.front().kind));
    return false;
  }
  *step = std::move(steps_.front());
  steps_.pop_front();
  return true;
}

int ModalScript::MessageBox(const afx::MessageBoxInfo& box) {
  shown_.push_back({ShownModal::Kind::MessageBox, box.text, box.caption, box.type, 0, {}, {}});
  Step step;
  if (!TakeStep(ShownModal::Kind::MessageBox, &step)) {
    ADD_FAILURE() << "its text: " << win32::ToUtf8(box.text);
    // With no matching step, a box with only an OK button gets IDOK and any other type gets
    // IDCANCEL.
    return (box.type & MB_TYPEMASK) == MB_OK ? IDOK : IDCANCEL;
  }
  return step.answer;
}

void ModalScript::DialogShown(CDialog& dialog) {
  CString caption;
  dialog.GetWindowText(caption);
  ShownModal shown{ShownModal::Kind::Dialog, "", caption.str(), 0, dialog.m_nIDTemplate, {}, {}};
  if (auto* sheet = DYNAMIC_DOWNCAST(CPropertySheet, &dialog)) {
    // A sheet is recorded and matched as Sheet, so OnDialog steps never receive it.
    shown.kind = ShownModal::Kind::Sheet;
    for (int i = 0; i < sheet->GetPageCount(); ++i) shown.pages.push_back(sheet->GetPage(i)->GetCaption().str());
  }
  shown_.push_back(shown);
  Step step;
  if (TakeStep(shown.kind, &step) && step.act) step.act(dialog);
}

int ModalScript::DialogStalled(CDialog& dialog) {
  ADD_FAILURE() << "modal dialog " << dialog.m_nIDTemplate << " is still open with nothing left to do; ended with IDCANCEL";
  return IDCANCEL;
}

UINT ModalScript::PopupMenu(const afx::PopupMenuInfo& menu) {
  shown_.push_back({ShownModal::Kind::Menu, "", "", menu.flags, 0, {}, menu.items});
  Step step;
  if (!TakeStep(ShownModal::Kind::Menu, &step)) return 0;
  return static_cast<UINT>(step.answer);
}

}  // namespace testing_support
