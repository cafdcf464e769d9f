#include <gtest/gtest.h>

#include "rt/app.h"
#include "rt/msgbox.h"
#include "test_support.h"

namespace {

TEST(MsgBox, BoxesWithoutATitleGetTheApplicationTitle) {
    rt::MsgBox("hola");
    EXPECT_EQ(dpx::test::Boxes()->Last().title, rt::App().title);
    rt::MsgBoxNoTitle("sin título");
    EXPECT_EQ(dpx::test::Boxes()->Last().title, "");
}

// What a box answers by its default button, and what it answers when nobody
// is there to choose: never Retry, Cancel wherever the box has it.
TEST(MsgBox, DefaultAndSafeAnswers) {
    struct Case {
        int style;
        int byDefault;
        int safe;
    };
    const Case cases[] = {
        {rt::vbOKOnly | rt::vbInformation, rt::vbOK, rt::vbOK},
        {rt::vbOKCancel, rt::vbOK, rt::vbCancel},
        {rt::vbOKCancel | rt::vbDefaultButton2, rt::vbCancel, rt::vbCancel},
        {rt::vbYesNo | rt::vbQuestion, rt::vbYes, rt::vbYes},
        {rt::vbYesNo | rt::vbDefaultButton2, rt::vbNo, rt::vbNo},
        {rt::vbYesNoCancel, rt::vbYes, rt::vbCancel},
        {rt::vbRetryCancel | rt::vbExclamation, rt::vbRetry, rt::vbCancel},
        {rt::vbAbortRetryIgnore | rt::vbDefaultButton2, rt::vbRetry, rt::vbAbort},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        const rt::MessageBoxRequest request{"x", c.style, "T"};
        EXPECT_EQ(request.DefaultAnswer(), c.byDefault);
        EXPECT_EQ(request.SafeAnswer(), c.safe);
        // The recording presenter gives the safe answer once no answer is
        // scripted.
        EXPECT_EQ(rt::MsgBox("x", c.style, "T"), c.safe);
    }
}

TEST(MsgBox, ScriptedAnswersComeFirstInOrder) {
    auto boxes = dpx::test::Boxes();
    boxes->QueueAnswer(rt::vbRetry);
    boxes->QueueAnswer(rt::vbNo);
    EXPECT_EQ(rt::MsgBox("¿Otra vez?", rt::vbRetryCancel, "T"), rt::vbRetry);
    EXPECT_EQ(rt::MsgBox("¿Seguro?", rt::vbYesNo | rt::vbQuestion, "T"), rt::vbNo);
    EXPECT_EQ(rt::MsgBox("¿Otra vez?", rt::vbRetryCancel, "T"), rt::vbCancel);
    EXPECT_EQ(boxes->Count(), 3u);
}

// Without a presenter of its own a program writes the box to the error
// stream and takes the safe answer: a Retry/Cancel box does not retry.
TEST(MsgBox, TheConsolePresenterGivesTheSafeAnswer) {
    rt::SetMessagePresenter(nullptr);
    testing::internal::CaptureStderr();
    const int retry = rt::MsgBox("No se puede abrir", rt::vbRetryCancel | rt::vbExclamation, "Base de Datos");
    const int ok = rt::MsgBox("Hecho", rt::vbOKOnly, "Aviso");
    const std::string written = testing::internal::GetCapturedStderr();
    rt::SetMessagePresenter(dpx::test::Boxes());
    EXPECT_EQ(retry, rt::vbCancel);
    EXPECT_EQ(ok, rt::vbOK);
    EXPECT_EQ(written, "[Base de Datos] No se puede abrir\n[Aviso] Hecho\n");
}

}  // namespace
