#pragma once
// The temporary folder, and new uniquely named empty files in it whose names
// begin "DPX". Nothing deletes these files by itself: they belong to whoever
// asked for them.
//
// A file is created empty for its owner alone (mode 0600, whatever the
// umask) and never through a link; its name is "DPX" and the program's name
// followed by the runtime's work-file mark of this process and computer
// (rt::WorkFileName), so that a file left behind by a process that was
// killed tells which program and process made it.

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

// Removes from the temporary folder the files that strCrear made for this
// program in processes that no longer run (a killed run leaves its files):
// regular files of this user only, named with this program, this computer
// and an ended process, and the copies such a process was writing beside
// them when it ended. Files of running processes, of other programs or
// computers and every other name stay. Shows no message, never fails.
void LimpiarTemporalesTerminados();

}  // namespace gext
