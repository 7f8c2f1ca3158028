/*
 * Sets the given module as the resource module, and on destruction restores the previous module it
 * was given.
 */
#include "ModuleAux/AutoDllResource.h"

#include "Afx/AfxModule.h"

CAutoDllResource::CAutoDllResource(HINSTANCE previous, HINSTANCE module) : previous_(previous) {
  AfxSetResourceHandle(module);
}

CAutoDllResource::~CAutoDllResource() { AfxSetResourceHandle(previous_); }
