// Entry point of every GUI test program: an offscreen QApplication with the
// windows layer in place, the recording message presenter (every box is
// answered with its default button unless a test queues answers) and the
// scenario driver, which starts each test without windows and fails a test
// that left a scripted modal form unshown.
#include <QApplication>

#include <gtest/gtest.h>

#include <cstdlib>

#include "rt/app.h"
#include "rt/msgbox.h"
#include "test_support.h"
#include "ui/qt/application.h"
#include "ui/testing/driver.h"

namespace {

class EachTest : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { dpx::test::Boxes()->Clear(); }
    void OnTestEnd(const ::testing::TestInfo&) override { ui::test::D().EndOfTest(); }
};

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    ui::qt::PrepareEnvironment();
    QApplication app(argc, argv);
    ui::qt::InstallLayer(false);
    ::testing::InitGoogleTest(&argc, argv);
    rt::SetMessagePresenter(dpx::test::Boxes());
    rt::InitAppFromExecutable();
    rt::SetAppTitle("dpx-test");
    ui::test::D();
    // The driver's check at the end of a test must come before the result is
    // printed.
    auto& listeners = ::testing::UnitTest::GetInstance()->listeners();
    auto* printer = listeners.Release(listeners.default_result_printer());
    listeners.Append(new EachTest);
    if (printer) listeners.Append(printer);
    const int result = RUN_ALL_TESTS();
    ui::qt::UninstallLayer();
    return result;
}
