#pragma once
// The schema of the declarations database: the statements that make it, and
// the comparison of a database's schema with it.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "db/db.h"

namespace gescs::detail {

// The statements that create the declarations database, each ended by ";":
// the same ones, in the same order, that the install step builds the clean
// HQ036W04.MDB from (made by the build from the installation data).
extern const char* const kEsquemaDeclaraciones;

// One object of a database's schema (a row of its sqlite_master), as it is
// compared: type as the engine writes it, the names in upper case, and the
// statement normalised (below); the engine's own indexes have no statement.
struct ObjetoEsquema {
    std::string tipo, nombre, tabla;
    std::optional<std::string> sql;
    auto operator<=>(const ObjetoEsquema&) const = default;
};

// A statement with every run of blanks (spaces, tabs, line ends) outside
// quotes ('...', "...", [...], `...`) made one blank, none at its ends, and
// every letter in upper case but those of texts ('...'): SQL's words and
// names mean the same in any case and spacing, a text does not.
std::string strSqlNormalizado(std::string_view p_strSql);

// The objects of an open database's schema, in order.
std::vector<ObjetoEsquema> EsquemaDe(db::Database& p_Base);

// The objects of the declarations database's schema, made once per process
// in a database at the path `p_FicheroLibre` answers (one that does not
// exist yet, in a private work folder; removed afterwards).
const std::vector<ObjetoEsquema>& EsquemaDeclaraciones(const std::function<std::string()>& p_FicheroLibre);

// The bytes of an SQLite database's header that tell its length.
inline constexpr size_t kCabeceraBaseDatos = 100;

// The length in bytes that a database's header (its first 100 bytes)
// declares: its page size (the value 1 standing for 65,536) times its page
// count. Nothing when the bytes are no database's header (left to the
// checks that open it); 0 when they are one of a form this program does not
// write (file format versions other than 1, the rollback journal) or one
// that declares no length the engine would trust: a page size that is not a
// power of two from 512 to 65,536, or a page count that is zero or not valid
// (its change counter differs from the number of the version the count is
// valid for, as when a writer that does not keep the count changed the
// file), so that the engine would take the file's own length instead.
std::optional<int64_t> LongitudDeclarada(std::string_view p_Cabecera);

}  // namespace gescs::detail
