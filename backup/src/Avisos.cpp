/*
 * Words failures to hold a database or expand a stored file, in the caller's language. The first
 * public function only returns its text for the caller to show; the second shows its own box, and
 * only when reading or writing failed.
 */
#include "Avisos.h"

#include <cerrno>
#include <cstring>

#include "Textos.h"
#include "compress/dcl.h"
#include "db/db.h"
#include "rt/files.h"
#include "rt/msgbox.h"

namespace gescs::detail {

namespace {

// The comparison is exact: "c" or an empty language gives the Basque text.
std::string Texto(std::string_view p_strIdioma, std::string_view p_strC, std::string_view p_strE) {
    return std::string(p_strIdioma == "C" ? p_strC : p_strE);
}

std::string ConMotivo(std::string p_strTexto, const std::string& p_strMotivo) {
    return p_strMotivo.empty() ? p_strTexto : p_strTexto + " (" + p_strMotivo + ")";
}

}  // namespace

std::string strNoRetenida(const std::exception_ptr& p_Error, std::string_view p_strIdioma) {
    const std::string enUso = Texto(p_strIdioma, textos::kEnUsoC, textos::kEnUsoE);
    try {
        // Rethrowing is the only way to reach the refusal inside the pointer.
        if (p_Error) std::rethrow_exception(p_Error);
    } catch (const db::DbError& e) {
        switch (e.refusal()) {
            case db::DbError::Refusal::Held:
                return enUso;
            case db::DbError::Refusal::ReadOnly:
                return ConMotivo(Texto(p_strIdioma, textos::kSoloLecturaC, textos::kSoloLecturaE),
                                 e.detail());
            case db::DbError::Refusal::PathTooLong:
                return ConMotivo(Texto(p_strIdioma, textos::kRutaLargaC, textos::kRutaLargaE), e.detail());
            case db::DbError::Refusal::None:
                return ConMotivo(e.description(), e.detail());
        }
    } catch (...) {
    }
    // Reached with a null pointer or an exception of another type.
    return enUso;
}

bool booExpandirParaComprobar(std::string_view p_strFicheroBD, std::string_view p_strDestino,
                              std::string_view p_strIdioma) {
    // Cleared so that an older error is not reported as this call's reason.
    errno = 0;
    const dcl::Status estado = dcl::ExplodeFile(rt::HostPath(p_strFicheroBD), rt::HostPath(p_strDestino));
    // Kept at once, since building the text or showing the box may change errno.
    const int motivo = errno;
    if (estado == dcl::Status::ReadError || estado == dcl::Status::WriteError) {
        rt::MsgBox(ConMotivo(Texto(p_strIdioma, textos::kNoComprobarC, textos::kNoComprobarE),
                             motivo != 0 ? std::strerror(motivo) : std::string()),
                   rt::vbInformation, textos::kTituloDPX);
        return false;
    }
    return estado == dcl::Status::Ok;
}

}  // namespace gescs::detail
