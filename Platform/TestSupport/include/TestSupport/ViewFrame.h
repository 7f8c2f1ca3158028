#pragma once
// A top-level frame whose one view is of a given class, as the host shows a view: what the window
// tests of the views put their view in (benchmarks make their own: this one reports through the
// test framework).
#include <gtest/gtest.h>

#include <functional>

#include "Afx/AfxWin.h"
#include "TestSupport/UiTest.h"

namespace testing_support {

class ViewFrame {
 public:
  ViewFrame() = default;
  ViewFrame(const ViewFrame&) = delete;
  ViewFrame& operator=(const ViewFrame&) = delete;
  ~ViewFrame() {
    if (window_ != nullptr && ::IsWindow(window_)) CWnd::FromHandle(window_)->DestroyWindow();
  }

  // The frame titled `title` at `place`, shown; its view after the initial update. `beforeUpdate`,
  // when given, is called with the new view before its initial update (a view that wants its
  // settings first).
  CView* Show(CRuntimeClass* viewClass, const char* title, const CRect& place,
              const std::function<void(CView&)>& beforeUpdate = {}) {
    CCreateContext context;
    context.m_pNewViewClass = viewClass;
    frame_ = new CFrameWnd;  // deletes itself with its window
    EXPECT_TRUE(frame_->Create(nullptr, title, WS_OVERLAPPEDWINDOW, place, nullptr, nullptr, 0, &context));
    window_ = frame_->GetSafeHwnd();
    if (beforeUpdate && frame_->GetActiveView() != nullptr) beforeUpdate(*frame_->GetActiveView());
    frame_->InitialUpdateFrame(nullptr, TRUE);
    testing_support::PumpUntilIdle();
    return frame_->GetActiveView();
  }
  CView* Show(CRuntimeClass* viewClass, const char* title, int width, int height,
              const std::function<void(CView&)>& beforeUpdate = {}) {
    return Show(viewClass, title, CRect(0, 0, width, height), beforeUpdate);
  }
  // Destroys the frame if it is still there and lets its messages run.
  void Close() {
    if (window_ != nullptr && ::IsWindow(window_)) CWnd::FromHandle(window_)->DestroyWindow();
    window_ = nullptr;
    frame_ = nullptr;
    testing_support::PumpUntilIdle();
  }
  CFrameWnd* Frame() const { return frame_; }

 private:
  CFrameWnd* frame_ = nullptr;
  HWND window_ = nullptr;
};

}  // namespace testing_support
