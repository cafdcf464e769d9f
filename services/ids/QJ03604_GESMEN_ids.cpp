// The class table of QJ03604_GESMEN: its creatable classes by ProgID, with
// their class and interface identifiers.

#include "gesmen/clsGestorMensajes.h"
#include "rt/object.h"

namespace {

const rt::ClassRegistration registro{
    {"QJ03604_GESMEN", "QJ03604_GESMEN.clsGestorMensajes", "{183595B7-F062-4DCD-865F-7F287F7311DB}",
     "{0A353D82-B7F6-45CA-8493-4028343BBE59}",
     [] { return rt::ObjectPtr(std::make_shared<gesmen::clsGestorMensajes>()); }},
    {"QJ03604_GESMEN", "QJ03604_GESMEN.clsTablaMensajes", "{8844946F-6C6D-4DCA-9178-FC77A59BE0E1}",
     "{305F2F4F-2708-44D5-BD1E-B4627053A764}",
     [] { return rt::ObjectPtr(std::make_shared<gesmen::clsTablaMensajes>()); }},
};

}  // namespace
