// The resource-module switch: the module is current while the object lives, and the module the
// object was given as the previous one comes back after it, also when switches nest.
#include <gtest/gtest.h>

#include "Afx/AfxModule.h"
#include "ModuleAux/AutoDllResource.h"

namespace {

// Two distinct handles; resources are not looked up through them here.
int g_first;
int g_second;
HINSTANCE Handle(int& object) { return reinterpret_cast<HINSTANCE>(&object); }

TEST(AutoDllResource, SwitchesForItsLifetimeAndRestoresInNestedOrder) {
  const HINSTANCE application = AfxGetResourceHandle();
  {
    CAutoDllResource outer(AfxGetResourceHandle(), Handle(g_first));
    EXPECT_EQ(AfxGetResourceHandle(), Handle(g_first));
    {
      CAutoDllResource inner(AfxGetResourceHandle(), Handle(g_second));
      EXPECT_EQ(AfxGetResourceHandle(), Handle(g_second));
    }
    EXPECT_EQ(AfxGetResourceHandle(), Handle(g_first));
    // Whatever changed the handle meanwhile, leaving restores the one given.
    AfxSetResourceHandle(Handle(g_second));
  }
  EXPECT_EQ(AfxGetResourceHandle(), application);
}

}  // namespace
