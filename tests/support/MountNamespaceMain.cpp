// gtest main for window tests on real mounts: the private mount namespace is entered while the
// process has a single thread, before Qt starts any; then one QApplication on the offscreen
// platform, as in gui_test_main.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

#include "MountNamespaceMain.h"
#include "PrivateMounts.h"

namespace {

std::string refusal = "not entered";

}  // namespace

const std::string& mountNamespaceRefusal() {
    return refusal;
}

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("QT_QPA_PLATFORMTHEME", "", 1);
    ::testing::InitGoogleTest(&argc, argv);
    if (!GTEST_FLAG_GET(list_tests)) refusal = enterPrivateMountNamespace();
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
