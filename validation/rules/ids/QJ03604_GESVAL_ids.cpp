// Class table of QJ03604_GESVAL.
#include <memory>

#include "gesval/gesval.h"
#include "rt/object.h"

namespace gesval {

namespace {
constexpr const char* kLib = "QJ03604_GESVAL";

template <class T>
rt::ObjectPtr Crear() {
    return std::make_shared<T>();
}

const rt::ClassRegistration kRegistro{
    {kLib, "QJ03604_GESVAL.clsGestorValidar036", "{DEE3C983-989B-4841-A40A-1886A76091ED}",
     "{20281B6F-E40E-41A3-9924-9675A7DBF6E3}", Crear<clsGestorValidar036>},
    {kLib, "QJ03604_GESVAL.clsGestorValidar037", "{930CB041-FDF8-4A29-8D0E-A84B42B53B7F}",
     "{FA212299-86F7-4DD1-8298-34149F56D35A}", Crear<clsGestorValidar037>},
    {kLib, "QJ03604_GESVAL.clsEpigrafes", "{F4B3B31C-1972-4DC3-A2E7-FCFDBA12EC3A}",
     "{3187563D-6EBE-4E46-B6B4-0D5A454CE9D7}", Crear<clsEpigrafes>},
    {kLib, "QJ03604_GESVAL.clsGestorErrores", "{E47766AB-4934-42F6-AE9C-6E88D648466F}",
     "{B8B8862B-59B3-4869-9793-215FC2D39A41}", Crear<clsGestorErrores>},
};
}  // namespace

}  // namespace gesval
