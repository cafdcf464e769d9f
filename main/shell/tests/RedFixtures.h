#pragma once
// The installation the network tests run in: a program folder, a working
// folder with its users folder and a lock database made from the
// installation's own schema, and a look at the lock table.

#include <filesystem>
#include <string>
#include <vector>

#include "db/db.h"
#include "rt/app.h"
#include "test_support.h"

namespace redtest {

struct Instalacion {
    dpx::test::TempDir dir;
    std::filesystem::path programa = dir.path() / "Programa";
    std::filesystem::path trabajo = dir.path() / "Red Compartida";
    std::string usuarios = (trabajo / "_Usuarios").string();
    std::string bd = (trabajo / "QJ04RED.MDB").string();
    std::string appAnterior = rt::App().path;

    Instalacion() {
        std::filesystem::create_directories(programa);
        std::filesystem::create_directories(trabajo);
        db::CreateDatabaseFromScript(bd, dpx::test::ReadBytes(std::string(DPX_SOURCE_DIR) +
                                                               "/data/lock/schema/BLOQUEOS.sql"));
        rt::SetAppPath(programa.string());
    }
    ~Instalacion() { rt::SetAppPath(appAnterior); }

    // The rows of BLOQUEOS as "OBJETO|VALOR|USUARIO", in order.
    std::vector<std::string> Bloqueos() const {
        auto d = db::OpenDatabase(bd, false, true);
        auto rs = d->OpenRecordset("SELECT [OBJETO], [VALOR], [USUARIO] FROM [BLOQUEOS] ORDER BY [OBJETO], [VALOR]");
        std::vector<std::string> filas;
        while (!rs->Eof()) {
            filas.push_back(rs->Fields()[0].Text() + "|" + rs->Fields()[1].Text() + "|" + rs->Fields()[2].Text());
            rs->MoveNext();
        }
        d->Close();
        return filas;
    }

    // A row written by hand, as a copy of another program version might.
    void Insertar(const std::string& objeto, const std::string& valor, const std::string& usuario) const {
        auto d = db::OpenDatabase(bd);
        d->Execute("INSERT INTO [BLOQUEOS] VALUES (?, ?, ?)",
                   {rt::Variant(objeto), rt::Variant(valor), rt::Variant(usuario)});
        d->Close();
    }

    bool ExisteUsuario(const std::string& id) const {
        return std::filesystem::exists(std::filesystem::path(usuarios) / id);
    }
};

}  // namespace redtest
