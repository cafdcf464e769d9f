#pragma once
// Barcode images of a data file. The file is compressed (PKWARE DCL), the
// compressed bytes are spread over Macro PDF417 blocks with 10 per cent
// error correction, and each block is written as a 1-bit bitmap into a new
// temporary file whose name begins "DPX" (clsFicTemporal; the name has no
// picture extension: readers take the format from the content). The images stay until
// the object gets a new source or is released, which deletes them while
// booBorrarBMPsCreados is True.
//
// Calling order of the print module: intNum_Maximo_Bloques = 1, intFormato =
// 24, strNF_Origen = the data file, booGenerar; on True, strNF_Bloque(1) ...
// strNF_Bloque(intNum_Bloques) name the images.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "rt/object.h"
#include "rt/variant.h"

namespace bc {
class Encoder;
}

namespace gext {

// What clsPDF uses of the other classes of the library.
struct clsPDFServicios {
    // bPKWCompress of a new clsCompresorPkware: true when the file `origen`
    // was compressed into `destino`.
    std::function<bool(const std::string& origen, const std::string& destino)> Comprimir;
    // strCrear of a new clsFicTemporal: the path of a new empty temporary
    // file whose name begins "DPX", or "" when none could be made.
    std::function<std::string()> CrearTemporal;
};

class clsPDF : public rt::Object {
  public:
    // With the library's own compressor and temporary files.
    clsPDF();
    explicit clsPDF(clsPDFServicios servicios);
    // Removes the compressed copy and, while booBorrarBMPsCreados is True,
    // the block images, whenever a source was given.
    ~clsPDF() override;
    clsPDF(const clsPDF&) = delete;
    clsPDF& operator=(const clsPDF&) = delete;
    std::string TypeName() const override { return "clsPDF"; }

    // Borrar deletes the block images only while this is True.
    bool booBorrarBMPsCreados = true;

    // The row setting of the encoder: the number of rows of each symbol
    // (3 to 90; 0 leaves it to the encoder). Stored unchecked: a value the
    // encoder refuses makes booGenerar fail with code 20.
    int16_t intFormato() const { return intFormato_; }
    void intFormato(int16_t p_intFormato) { intFormato_ = p_intFormato; }
    // The largest number of blocks a run may make.
    int16_t intNum_Maximo_Bloques() const { return intNum_Maximo_Bloques_; }
    void intNum_Maximo_Bloques(int16_t p_intNum_Maximo_Bloques) {
        intNum_Maximo_Bloques_ = p_intNum_Maximo_Bloques;
    }
    // Blocks handled by the last run.
    int16_t intNum_Bloques() const { return intNum_Bloques_; }
    // Code of the most recent failure (no operation clears it): 10 the
    // dimension setting was refused; 20 the row setting was refused or the
    // blocks could not be made; 30 the error-correction setting was refused
    // or the data need more blocks than intNum_Maximo_Bloques; 40 the
    // compressed copy has no name; 200 a run-time error.
    int16_t intError() const { return intError_; }
    int16_t intContador() const { return intContador_; }
    void intContador(int16_t p_intContador) { intContador_ = p_intContador; }
    bool booGenerado() const { return booGenerado_; }
    bool booIniciado() const { return booIniciado_; }

    // Makes the block images of the current source; True when every block's
    // image was written.
    bool booGenerar();
    // Deletes the compressed copy and (while booBorrarBMPsCreados) the block
    // images, and forgets the blocks. Never fails.
    void Borrar();
    // The image file of block `p_intInd` (from 1) as a String; Empty outside
    // 1 to intNum_Bloques.
    rt::Variant strNF_Bloque(int16_t p_intInd) const;
    const std::string& strNF_Origen() const { return strNF_Origen_; }
    // A new source (trimmed). A non-empty one first deletes what the object
    // made so far and takes a new temporary name for the compressed copy.
    void strNF_Origen(const std::string& p_strNF);

  private:
    void Reiniciar();
    bool booGenerarBloques(bc::Encoder& encoder);

    clsPDFServicios servicios_;
    int16_t intFormato_ = 58;
    int16_t intNum_Maximo_Bloques_ = 1;
    int16_t intNum_Bloques_ = 0;
    int16_t intError_ = 0;
    int16_t intContador_ = 0;
    bool booGenerado_ = false;
    bool booIniciado_ = false;
    std::string strNF_Origen_;
    std::string strNF_Copia_;              // the compressed copy
    std::vector<std::string> bloques_;     // image of block i at i - 1
    std::vector<std::string> anteriores_;  // images of earlier runs, no longer listed
};

}  // namespace gext
