// Entry point of every test program: a recording message presenter answers
// every box with its safe answer unless a test queues answers.
#include <gtest/gtest.h>

#include "rt/app.h"
#include "rt/msgbox.h"
#include "test_support.h"

namespace {
class BoxesEnvironment : public ::testing::Environment {
  public:
    void SetUp() override {
        rt::SetMessagePresenter(dpx::test::Boxes());
        rt::InitAppFromExecutable();
        rt::SetAppTitle("dpx-test");
    }
};

// Every test starts with an empty record of boxes.
class ClearBoxes : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { dpx::test::Boxes()->Clear(); }
};
}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new BoxesEnvironment);
    ::testing::UnitTest::GetInstance()->listeners().Append(new ClearBoxes);
    return RUN_ALL_TESTS();
}
