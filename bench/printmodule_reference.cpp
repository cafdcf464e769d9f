// The reference of the print module's benchmark: replays a draw log of the
// recording printer (documents, pages, fonts, texts at their places, pictures
// at theirs) on QPdfWriter and QPainter directly, one PDF file per document,
// as a program that knows beforehand everything it has to draw would do it:
// each picture read and prepared once for the whole run (a sheet picture
// rasterised at 300 dots to the inch in one bit, a barcode bitmap made
// one bit black-first so that it stays lossless), texts in the monospaced
// face that stands for "Courier New".
//
//   bench_printmodule_reference DRAW_LOG OUTPUT_FOLDER

#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgRenderer>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "rt/files.h"

namespace {

constexpr double kTwipsPorPulgada = 1440;
constexpr int kPuntosPorPulgada = 300;

struct Imagen {
    QImage pixeles;
    QSizeF twips;
};

QImage NegroPrimero(const QImage& imagen) {
    QImage mono = imagen.convertToFormat(QImage::Format_Mono, Qt::MonoOnly | Qt::DiffuseDither);
    if (qGray(mono.color(0)) >= 128) mono.invertPixels();
    mono.setColorTable({0xff000000u, 0xffffffffu});
    return mono;
}

// The picture of a file, prepared once.
const Imagen& Preparada(const std::string& ruta) {
    static std::map<std::string, Imagen> preparadas;
    auto it = preparadas.find(ruta);
    if (it != preparadas.end()) return it->second;
    Imagen imagen;
    const QString fichero = QString::fromStdString(rt::HostPathString(ruta));
    QFile entrada(fichero);
    const bool mapaDeBits = entrada.open(QIODevice::ReadOnly) && entrada.read(2) == "BM";
    entrada.close();
    if (!mapaDeBits) {
        QSvgRenderer svg(fichero);
        // The sheets are A4 drawings.
        imagen.twips = QSizeF(11906, 16838);
        QImage rgb(static_cast<int>(imagen.twips.width() * kPuntosPorPulgada / kTwipsPorPulgada),
                   static_cast<int>(imagen.twips.height() * kPuntosPorPulgada / kTwipsPorPulgada),
                   QImage::Format_RGB32);
        rgb.fill(Qt::white);
        QPainter p(&rgb);
        svg.render(&p, QRectF(0, 0, rgb.width(), rgb.height()));
        p.end();
        imagen.pixeles = NegroPrimero(rgb);
    } else {
        QImageReader lector(fichero);
        lector.setDecideFormatFromContent(true);
        const QImage leida = lector.read();
        const double ppp = leida.dotsPerMeterX() > 0 ? leida.dotsPerMeterX() * 0.0254 : 96;
        imagen.twips =
            QSizeF(leida.width() * kTwipsPorPulgada / ppp, leida.height() * kTwipsPorPulgada / ppp);
        imagen.pixeles = NegroPrimero(leida);
    }
    return preparadas.emplace(ruta, std::move(imagen)).first->second;
}

bool Empieza(const std::string& linea, const char* inicio) {
    return linea.rfind(inicio, 0) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s DRAW_LOG OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication aplicacion(argc, argv);
    std::ifstream registro(argv[1]);
    const std::string carpeta = argv[2];
    std::unique_ptr<QPdfWriter> pdf;
    std::unique_ptr<QPainter> pintor;
    double ascenso = 0;
    int documentos = 0;
    // The log's lines are read by hand: parsing them must cost next to
    // nothing beside the drawing.
    for (std::string linea; std::getline(registro, linea);) {
        if (Empieza(linea, "doc ")) {
            const size_t titulo = linea.find(" title=\"") + 8;
            pdf = std::make_unique<QPdfWriter>(
                QString::fromStdString(carpeta + "/ref-" + std::to_string(++documentos) + ".pdf"));
            pdf->setResolution(static_cast<int>(kTwipsPorPulgada));
            pdf->setPageLayout(
                QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
            pdf->setTitle(
                QString::fromStdString(linea.substr(titulo, linea.rfind("\" orientation=") - titulo)));
            pintor = std::make_unique<QPainter>(pdf.get());
        } else if (!pintor) {
            continue;
        } else if (Empieza(linea, "page ")) {
            if (linea != "page 1") pdf->newPage();
        } else if (Empieza(linea, "font ")) {
            // font "NAME" SIZE bold=B -> "OBTAINED"
            const size_t tamano = linea.find("\" ", 6) + 2;
            QFont f(QStringLiteral("Liberation Mono"));
            f.setPixelSize(static_cast<int>(std::strtod(linea.c_str() + tamano, nullptr) * 20));
            f.setBold(linea.find(" bold=1 ") != std::string::npos);
            pintor->setFont(f);
            ascenso = QFontMetricsF(f, pdf.get()).ascent();
        } else if (Empieza(linea, "text at ")) {
            // text at X,Y "TEXT"[ opaque]
            char* fin = nullptr;
            const double x = std::strtod(linea.c_str() + 8, &fin);
            const double y = std::strtod(fin + 1, &fin);
            const size_t desde = static_cast<size_t>(fin - linea.c_str()) + 2;
            const size_t hasta = linea.rfind('"');
            pintor->drawText(QPointF(x, y + ascenso),
                             QString::fromStdString(linea.substr(desde, hasta - desde)));
        } else if (Empieza(linea, "picture ")) {
            // picture "PATH" at X,Y op=OP
            const size_t hasta = linea.rfind("\" at ");
            const Imagen& imagen = Preparada(linea.substr(9, hasta - 9));
            char* fin = nullptr;
            const double x = std::strtod(linea.c_str() + hasta + 5, &fin);
            const double y = std::strtod(fin + 1, nullptr);
            pintor->drawImage(QRectF(QPointF(x, y), imagen.twips), imagen.pixeles);
        } else if (Empieza(linea, "enddoc")) {
            pintor->end();
            pintor.reset();
            pdf.reset();
        }
    }
    return documentos > 0 ? 0 : 1;
}
