#include "Esquema.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "rt/files.h"
#include "rt/strings.h"

namespace gescs::detail {

std::string strSqlNormalizado(std::string_view p_strSql) {
    std::string salida;
    salida.reserve(p_strSql.size());
    char cierre = 0;  // the quote that ends the quoted text being copied
    bool blanco = false;
    for (size_t i = 0; i < p_strSql.size(); ++i) {
        const char c = p_strSql[i];
        if (cierre) {
            // Names are the same names in any case; texts keep theirs.
            salida += cierre == '\'' ? c : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            // A doubled closing quote stands for itself (brackets have none).
            if (c == cierre) {
                if (cierre != ']' && i + 1 < p_strSql.size() && p_strSql[i + 1] == cierre)
                    salida += p_strSql[++i];
                else
                    cierre = 0;
            }
            continue;
        }
        if (std::isspace(static_cast<unsigned char>(c))) {
            blanco = true;
            continue;
        }
        if (blanco && !salida.empty()) salida += ' ';
        blanco = false;
        salida += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (c == '\'' || c == '"' || c == '`') cierre = c;
        if (c == '[') cierre = ']';
    }
    return salida;
}

std::vector<ObjetoEsquema> EsquemaDe(db::Database& p_Base) {
    std::vector<ObjetoEsquema> objetos;
    db::RecordsetPtr filas =
        p_Base.OpenRecordset("SELECT type, name, tbl_name, sql FROM sqlite_master", db::dbOpenForwardOnly);
    while (!filas->Eof()) {
        const auto campo = [&](int n) { return filas->Fields()[n].Value(); };
        ObjetoEsquema objeto{campo(0).ToStr(), rt::UCase(campo(1).ToStr()), rt::UCase(campo(2).ToStr()), {}};
        if (!campo(3).IsNull()) objeto.sql = strSqlNormalizado(campo(3).ToStr());
        objetos.push_back(std::move(objeto));
        filas->MoveNext();
    }
    filas->Close();
    std::sort(objetos.begin(), objetos.end());
    return objetos;
}

const std::vector<ObjetoEsquema>& EsquemaDeclaraciones(const std::function<std::string()>& p_FicheroLibre) {
    static std::optional<std::vector<ObjetoEsquema>> esquema;
    if (!esquema) {
        const std::string ruta = rt::HostPathString(p_FicheroLibre());
        const auto quitar = [&] {
            std::error_code ec;
            std::filesystem::remove(ruta, ec);
            std::filesystem::remove(ruta + "-journal", ec);
        };
        try {
            db::CreateDatabaseFromScript(ruta, kEsquemaDeclaraciones);
            db::DatabasePtr base = db::OpenDatabase(ruta, true, true);
            esquema = EsquemaDe(*base);
            base->Close();
        } catch (...) {
            quitar();
            throw;
        }
        quitar();
    }
    return *esquema;
}

namespace {

uint32_t BigEndian(std::string_view p_Bytes, size_t p_lngDesde, size_t p_lngAncho) {
    uint32_t valor = 0;
    for (size_t i = 0; i < p_lngAncho; ++i)
        valor = valor << 8 | static_cast<unsigned char>(p_Bytes[p_lngDesde + i]);
    return valor;
}

}  // namespace

std::optional<int64_t> LongitudDeclarada(std::string_view p_Cabecera) {
    constexpr std::string_view kFirma("SQLite format 3\0", 16);
    if (p_Cabecera.size() < kCabeceraBaseDatos || p_Cabecera.substr(0, kFirma.size()) != kFirma)
        return std::nullopt;
    // The file format's write and read versions: 1, the rollback journal,
    // is the only form this program writes. The engine opens a database of a
    // later write version read-only, so that no store could write it, and
    // one of version 2 (write-ahead log) leaves files beside it at every
    // open.
    if (p_Cabecera[18] != 1 || p_Cabecera[19] != 1) return 0;
    const uint32_t codigo = BigEndian(p_Cabecera, 16, 2);
    const int64_t pagina = codigo == 1 ? 65536 : codigo;
    if (pagina < 512 || (pagina & (pagina - 1)) != 0) return 0;
    const uint32_t paginas = BigEndian(p_Cabecera, 28, 4);
    if (paginas == 0 || BigEndian(p_Cabecera, 24, 4) != BigEndian(p_Cabecera, 92, 4)) return 0;
    return pagina * paginas;
}

}  // namespace gescs::detail
