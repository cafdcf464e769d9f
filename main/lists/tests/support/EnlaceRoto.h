#pragma once
// A broken binding for the tests of what a screen does when its values
// cannot all reach memory.

#include <string>

#include "rt/collection.h"

namespace escenario {

// A binding of the screen that cannot be read (its property is none of the
// object's), for as long as the object lives: the screen's transfer into
// memory fails, while every other binding still moves its value.
class EnlaceRoto {
  public:
    explicit EnlaceRoto(const std::string& p_strPantalla);
    ~EnlaceRoto();
    EnlaceRoto(const EnlaceRoto&) = delete;
    EnlaceRoto& operator=(const EnlaceRoto&) = delete;

  private:
    rt::CollectionPtr m_Controles;
};

}  // namespace escenario
