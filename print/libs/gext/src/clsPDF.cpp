#include "gext/clsPDF.h"

#include <filesystem>
#include <system_error>

#include "barcode/encoder.h"
#include "rt/error.h"
#include "rt/files.h"
#include "rt/strings.h"
#include "rt/trap.h"
#include "rt/variant.h"

namespace gext {
namespace {

// The encoder's settings for the images: 10 per cent error correction, one
// pixel a module at 100 dpi (a module of 0.254 mm), rows three pixels high.
constexpr int kTipoDimension = 0;
constexpr int kPorcentajeCorreccion = 10;
constexpr int32_t kSalidaBMP = 6553601;  // 100 << 16 | 1

// Deletes a file; a missing file, or one that cannot be deleted, is no
// failure.
void BorrarFichero(const std::string& nombre) {
    if (nombre.empty()) return;
    std::error_code ec;
    std::filesystem::remove(rt::HostPath(nombre), ec);
}

}  // namespace

clsPDF::clsPDF(clsPDFServicios servicios) : servicios_(std::move(servicios)) {
    bloques_.assign(1, {});
}

clsPDF::~clsPDF() {
    // Whatever was made is removed once a source was given, also after a
    // failed run: the compressed copy, and the images while asked to.
    if (booIniciado_) Borrar();
}

void clsPDF::Reiniciar() {
    for (std::string& nombre : bloques_)
        if (!nombre.empty()) anteriores_.push_back(std::move(nombre));
    intNum_Bloques_ = 0;
    bloques_.assign(1, {});
    intContador_ = 0;
    booGenerado_ = false;
}

void clsPDF::Borrar() {
    try {
        if (booIniciado_) BorrarFichero(strNF_Copia_);
        if (booBorrarBMPsCreados) {
            for (int16_t i = 1; i <= intNum_Bloques_ && static_cast<size_t>(i) <= bloques_.size(); ++i) {
                BorrarFichero(bloques_[static_cast<size_t>(i - 1)]);
                bloques_[static_cast<size_t>(i - 1)].clear();
            }
            for (const std::string& nombre : anteriores_) BorrarFichero(nombre);
            anteriores_.clear();
        }
    } catch (...) {
    }
    Reiniciar();
}

rt::Variant clsPDF::strNF_Bloque(int16_t p_intInd) const {
    if (p_intInd < 1 || p_intInd > intNum_Bloques_ || static_cast<size_t>(p_intInd) > bloques_.size())
        return {};
    return rt::Variant(bloques_[static_cast<size_t>(p_intInd - 1)]);
}

void clsPDF::strNF_Origen(const std::string& p_strNF) {
    rt::Trap trap("NF_ORIGEN");
    trap.Step([&] { strNF_Origen_ = rt::Trim(p_strNF); });
    if (strNF_Origen_.empty()) return;
    trap.Step([&] { Borrar(); });
    trap.Step([&] { strNF_Copia_ = servicios_.CrearTemporal(); });
    booIniciado_ = true;
}

bool clsPDF::booGenerar() {
    try {
        Reiniciar();
        if (!booIniciado_) return false;
        if (servicios_.Comprimir(strNF_Origen_, strNF_Copia_)) {
            bc::Encoder encoder;
            bool preparado = false;
            // A failure of the settings ends them without a message or code.
            try {
                if (!encoder.SetDimType(kTipoDimension))
                    intError_ = 10;
                else if (!encoder.SetRowCol(intFormato_, 0))
                    intError_ = 20;
                else if (!encoder.SetEccPercent(kPorcentajeCorreccion))
                    intError_ = 30;
                else
                    preparado = true;
            } catch (...) {
            }
            if (preparado && booGenerarBloques(encoder)) booGenerado_ = true;
            BorrarFichero(strNF_Copia_);
        }
    } catch (...) {
        rt::ShowErrorBox("Generar PDF");
        intError_ = 200;
        booGenerado_ = false;
    }
    intContador_ = 0;
    return booGenerado_;
}

bool clsPDF::booGenerarBloques(bc::Encoder& encoder) {
    if (!booIniciado_) return false;
    bool resultado = false;
    try {
        encoder.EnableMacro();
        encoder.SetBlockCount(-1);
        if (strNF_Copia_.empty()) {
            intError_ = 40;
        } else {
            // Counting pass: how many blocks the compressed copy needs.
            encoder.OpenFile(rt::HostPath(strNF_Copia_));
            encoder.Encode();
            const int16_t n = rt::CInt(rt::Variant(encoder.BlockCount()));
            encoder.Abort();
            if (n > intNum_Maximo_Bloques_) {
                intError_ = 30;
            } else {
                int estado = encoder.OpenFile(rt::HostPath(strNF_Copia_));
                if (encoder.SetBitmapOutput(kSalidaBMP, 0)) {
                    int16_t escritos = 0;
                    for (int16_t i = 1; i <= n; ++i) {
                        intNum_Bloques_ = i;
                        bloques_.resize(static_cast<size_t>(i));
                        std::string& nombre = bloques_[static_cast<size_t>(i - 1)];
                        nombre.clear();
                        estado = encoder.Encode();
                        if (estado <= 0) break;
                        nombre = servicios_.CrearTemporal();
                        if (!nombre.empty() && encoder.MakeImage(rt::HostPath(nombre)) == 0) ++escritos;
                    }
                    // A run succeeds only when the image of every block was written.
                    resultado = n > 0 && escritos == n;
                }
                if (estado < 0) intError_ = 20;
            }
        }
    } catch (...) {
        intError_ = 200;
    }
    encoder.Abort();
    return resultado;
}

}  // namespace gext
