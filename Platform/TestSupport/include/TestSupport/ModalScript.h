#pragma once
// Stands in for the user at every message box, modal dialog and pop-up menu, in the order the
// test scripts them, and keeps what was shown. Installs itself for its lifetime. Anything shown
// that the script did not expect, a dialog left open when its loop runs out of work, and steps
// never used fail the test.
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "Afx/AfxUi.h"

class CPropertySheet;

namespace testing_support {

struct ShownModal {
  enum class Kind { MessageBox, Dialog, Sheet, Menu };
  Kind kind;
  std::string text;     // message box text; process code page
  std::string caption;  // message box or dialog caption; process code page
  UINT type = 0;        // MB_ flags of a message box, TPM_ flags of a menu
  UINT templateId = 0;  // of a dialog
  std::vector<std::string> pages;  // tab texts of a property sheet; process code page
  std::vector<afx::MenuItemInfo> menu;
};

class ModalScript final : public afx::ModalHandler {
 public:
  ModalScript();
  ~ModalScript() override;
  ModalScript(const ModalScript&) = delete;
  ModalScript& operator=(const ModalScript&) = delete;

  // The next message box is answered with `answer` (IDOK, IDYES, ...).
  ModalScript& AnswerMessageBox(int answer);
  // The next modal dialog, once up and initialised, is handed to `act`, which works its controls
  // and normally ends it (a click on OK, EndDialog, ...).
  ModalScript& OnDialog(std::function<void(CDialog&)> act);
  // The next modal property sheet, once up with its first page shown, is handed to `act`.
  ModalScript& OnSheet(std::function<void(CPropertySheet&)> act);
  // The next pop-up menu is answered with the item `id` (0: dismissed).
  ModalScript& ChooseMenuItem(UINT id);

  const std::vector<ShownModal>& Shown() const { return shown_; }
  std::vector<std::string> MessageBoxTexts() const;
  std::size_t StepsLeft() const { return steps_.size(); }

  int MessageBox(const afx::MessageBoxInfo& box) override;
  void DialogShown(CDialog& dialog) override;
  int DialogStalled(CDialog& dialog) override;
  UINT PopupMenu(const afx::PopupMenuInfo& menu) override;

 private:
  struct Step {
    ShownModal::Kind kind;
    int answer = 0;
    std::function<void(CDialog&)> act;
  };
  bool TakeStep(ShownModal::Kind kind, Step* step);

  std::deque<Step> steps_;
  std::vector<ShownModal> shown_;
  afx::ModalHandler* previous_;
};

}  // namespace testing_support
