#pragma once
// The one QApplication of a test program, on the offscreen platform unless QT_QPA_PLATFORM says
// otherwise. Every Qt test file includes this header; the inline variable registers the
// environment once per program however many files include it. The application is made before the
// first test and destroyed before the program's exit handlers run (Qt's own statics must outlive it).
#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <memory>

namespace tmm::testing {

class QtApplicationEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        if (QCoreApplication::instance()) return;
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        app_ = std::make_unique<QApplication>(argc_, argv_);
    }
    void TearDown() override {
        if (!app_) return;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        app_.reset();
    }

private:
    int argc_ = 1;
    char name_[16] = "tmm_qt_tests";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QApplication> app_;
};

// GoogleTest owns the environment.
inline ::testing::Environment* const kQtApplicationEnvironment =
    ::testing::AddGlobalTestEnvironment(new QtApplicationEnvironment);

}  // namespace tmm::testing
