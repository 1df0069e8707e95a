// The fixture of the end-to-end tests: an X session of their own, and a test
// that fails leaves a screenshot and the program's output behind.
#pragma once

#include "x_session.h"

#include <gtest/gtest.h>

namespace moon::e2e {

class SessionTest : public ::testing::Test {
protected:
    explicit SessionTest(QSize screenSize = {1280, 1024}) : x(screenSize) {}

    // The screenshot goes to E2E_ARTIFACT_DIR as the test's name .png; where it
    // is and what the program wrote stand in the failure's message.
    void TearDown() override
    {
        if (!HasFailure())
            return;
        const QString name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        const QString png = QStringLiteral(E2E_ARTIFACT_DIR "/") + name + ".png";
        x.saveScreenshot(png);
        ADD_FAILURE() << "screenshot: " << png.toStdString() << "\nprogram output:\n"
                      << x.programOutput().toStdString();
    }

    XSession x;
};

}  // namespace moon::e2e
