#pragma once
// The installation built from data/ by the installer, once for the whole
// test program, as the programs will read it.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "db/db.h"
#include "gesbd/clsInterfazAlmacDAO36.h"
#include "gobj/clsgestorObjetos.h"
#include "installer.h"
#include "test_support.h"

namespace datatest {

// The boxes shown so far, one a line, for a failure's message.
using dpx::test::BoxesText;

class Installation : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        Dir() = std::make_unique<dpx::test::TempDir>();
        install::Install(std::string(DPX_SOURCE_DIR) + "/data", Dir()->str());
    }
    static void TearDownTestSuite() { Dir().reset(); }
    static std::string Path(const std::string& name) { return Dir()->file(name); }

    // The object manager loaded from the reference database, as the main
    // program loads it at start-up.
    static void LoadFromDatabase(gesbd::clsInterfazAlmacDAO36& ref, gobj::clsgestorObjetos& gestor) {
        ASSERT_TRUE(ref.booConectar(Path("HQ036R04.MDB"), false, true)) << BoxesText();
        ASSERT_TRUE(gestor.booCargarGestorObjetos(ref)) << BoxesText();
    }

    static std::set<std::string> Rows(const std::string& sql) {
        std::set<std::string> out;
        auto database = db::OpenDatabase(Path("HQ036R04.MDB"), false, true);
        auto rs = database->OpenRecordset(sql);
        while (!rs->Eof()) {
            std::string row;
            for (int i = 0; i < rs->Fields().Count(); ++i) row += (i ? "|" : "") + rs->Fields()[i].Text();
            out.insert(row);
            rs->MoveNext();
        }
        return out;
    }

  private:
    static std::unique_ptr<dpx::test::TempDir>& Dir() {
        static std::unique_ptr<dpx::test::TempDir> dir;
        return dir;
    }
};

}  // namespace datatest
