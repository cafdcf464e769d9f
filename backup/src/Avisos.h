#pragma once
// Boxes of the backup manager that name the cause of a failure.

#include <exception>
#include <string>
#include <string_view>

namespace gescs::detail {

// The text of the box for a database that could not be held for a save or
// a restore, by the database layer's refusal `p_Error`: another program
// holds it; it is read-only; its path is too long; else the layer's own
// description. The system's reason follows in brackets where there is one.
std::string strNoRetenida(const std::exception_ptr& p_Error, std::string_view p_strIdioma);

// Expands a stored file into `p_strDestino` for the verification of a save.
// A stored file that does not expand answers False without a box (the
// verification fails); a copy that cannot be read or written (a full
// temporary folder) shows its box, titled "DPX", naming the reason.
bool booExpandirParaComprobar(std::string_view p_strFicheroBD, std::string_view p_strDestino,
                              std::string_view p_strIdioma);

}  // namespace gescs::detail
