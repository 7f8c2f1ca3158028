/*
 * Keeps a process-wide list of runtime class records, so a class can be found and created by its
 * name. Each AFX_CLASSINIT adds its record during static initialisation and removes it when
 * destroyed. FromName returns the first exact name match. Creation goes through the record's
 * factory and gives null for an unknown name or a class with no factory.
 */
#include <cstring>
#include <vector>

#include "Afx/CObject.h"
#include "Win32/Mutex.h"

namespace {

struct ClassList {
  win32::Mutex mutex;
  std::vector<CRuntimeClass*> classes GUARDED_BY(mutex);
};

// Built on first use: classes register while static data is initialised, in any order.
ClassList& Registered() {
  static ClassList* list = new ClassList;
  return *list;
}

}  // namespace

// The root record has no factory and no base getter. Creating it by name gives null, and
// derivation walks end there.
CRuntimeClass CObject::classCObject = {"CObject", static_cast<int>(sizeof(CObject)), nullptr, nullptr};

AFX_CLASSINIT::AFX_CLASSINIT(CRuntimeClass* newClass) : registered(newClass) {
  ClassList& list = Registered();
  win32::MutexLock lock(list.mutex);
  list.classes.push_back(newClass);
}

AFX_CLASSINIT::~AFX_CLASSINIT() {
  ClassList& list = Registered();
  win32::MutexLock lock(list.mutex);
  std::erase(list.classes, registered);
}

CObject* CRuntimeClass::CreateObject() const { return m_pfnCreateObject ? m_pfnCreateObject() : nullptr; }

bool CRuntimeClass::IsDerivedFrom(const CRuntimeClass* base) const {
  // The walk includes this class itself and ends at a record without a base getter.
  for (const CRuntimeClass* cls = this; cls; cls = cls->m_pfnGetBaseClass ? cls->m_pfnGetBaseClass() : nullptr) {
    if (cls == base) return true;
  }
  return false;
}

CRuntimeClass* CRuntimeClass::FromName(const char* className) {
  if (!className) return nullptr;
  ClassList& list = Registered();
  win32::MutexLock lock(list.mutex);
  for (CRuntimeClass* cls : list.classes) {
    if (std::strcmp(cls->m_lpszClassName, className) == 0) return cls;
  }
  return nullptr;
}

CObject* CRuntimeClass::CreateObject(const char* className) {
  const CRuntimeClass* cls = FromName(className);
  return cls ? cls->CreateObject() : nullptr;
}
