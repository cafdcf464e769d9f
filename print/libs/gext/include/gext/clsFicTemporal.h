#pragma once
// The temporary folder, and new uniquely named empty files in it whose names
// begin "DPX". Nothing deletes these files by itself: they belong to whoever
// asked for them.

#include <string>

#include "rt/object.h"

namespace gext {

class clsFicTemporal : public rt::Object {
  public:
    std::string TypeName() const override { return "clsFicTemporal"; }
    // The temporary folder with its final separator; empty on failure.
    std::string strGetTempPath();
    // The full path of a new empty file in the temporary folder whose name
    // begins "DPX"; empty on failure. Shows no message.
    std::string strCrear();
};

}  // namespace gext
