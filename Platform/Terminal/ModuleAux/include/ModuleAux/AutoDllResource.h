#pragma once
// The resource-module switch of a plug-in: while the object lives, dialog templates and strings
// are looked up in the plug-in's module first; when it goes, the resource module it was given
// as the previous one is current again.
#include "Win32/Types.h"

class CAutoDllResource {
 public:
  // `previous`: the resource module to restore (normally the current one); `module`: the
  // module to look resources up in meanwhile.
  CAutoDllResource(HINSTANCE previous, HINSTANCE module);
  ~CAutoDllResource();
  CAutoDllResource(const CAutoDllResource&) = delete;
  CAutoDllResource& operator=(const CAutoDllResource&) = delete;

 private:
  HINSTANCE previous_;
};
