#include "gext/clsCompresorPkware.h"

#include "compress/dcl.h"
#include "rt/error.h"
#include "rt/files.h"
#include "rt/msgbox.h"

namespace gext {
namespace {

// A run-time error shows its description in a plain box (the application's
// title, no icon).
template <class F>
bool Guarded(F&& fn) {
    try {
        return fn();
    } catch (...) {
        rt::MsgBox(rt::CurrentError(std::current_exception()).description, rt::vbOKOnly);
        return false;
    }
}

}  // namespace

bool clsCompresorPkware::bPKWExtract(std::string sSource, std::string sDestiny) {
    return Guarded(
        [&] { return dcl::ExplodeFile(rt::HostPath(sSource), rt::HostPath(sDestiny)) == dcl::Status::Ok; });
}

bool clsCompresorPkware::bPKWCompress(std::string sSource, std::string sDestiny) {
    return Guarded([&] {
        return dcl::ImplodeFile(rt::HostPath(sSource), rt::HostPath(sDestiny), dcl::Mode::Ascii,
                                dcl::kDictionary4K) == dcl::Status::Ok;
    });
}

}  // namespace gext
