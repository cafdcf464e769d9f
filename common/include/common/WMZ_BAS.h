#pragma once
// Shared helpers over the database layer.

#include <cstdint>
#include <string_view>

#include "db/db.h"
#include "rt/collection.h"

namespace WMZ_BAS {

// Runs a SELECT text and puts at most `p_lngMaximo` rows (0 or less: every
// row) into `p_Col`, emptied first. Each row is a collection of every column
// in column order, keyed by the column's name upper-cased and trimmed, each
// value as text (not trimmed, Null as ""). A statement that cannot be opened
// shows its description in a box titled "booBAS_CargarColeccion" and answers
// False.
bool booBAS_CargarColeccion(const db::DatabasePtr& p_Dtb, rt::CollectionPtr& p_Col, std::string_view p_strSQL,
                            int32_t p_lngMaximo);

// ---- Tables and queries of a database file ------------------------------------------

// Kinds of object asked for by booComprobarBaseDatos.
inline constexpr int32_t kTabla = 1;
inline constexpr int32_t kConsulta = 2;

// True when the database file opens (exclusively, read-only) and holds a
// table (kind 1) or a stored query (kind 2) of that name, compared without
// regard to case; any other kind answers False once the file was opened and
// released. A file that cannot be opened (missing, no database, held by
// another user) shows the error's description in an information box titled
// "Comprobar Base de Datos" and answers False.
bool booComprobarBaseDatos(std::string_view p_strBaseDatos, int32_t& p_lngTipo, std::string_view p_strNombre);
// True when the open database's tables, or its stored queries, hold the
// name; False for any failure. Neither shows anything.
bool booExisteTabla(const db::DatabasePtr& p_Dtb, std::string_view p_strNombre);
bool booExisteConsulta(const db::DatabasePtr& p_Dtb, std::string_view p_strNombre);

}  // namespace WMZ_BAS

// ---- The previous exercise's data -------------------------------------------------

namespace WMZ_BAS {

// Asks, in a Yes/No question box titled "Arneliako Kontseilua", whether to
// look for the previous exercise's database by hand now that its program
// was not found. True for Yes.
bool booPreguntarRecuperacion();
// Tells, in an information box, that the database chosen is not one of the
// previous exercise's program.
void MensajeBDNoCorresponde();

}  // namespace WMZ_BAS
