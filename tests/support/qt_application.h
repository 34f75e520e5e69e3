#pragma once
// The one QApplication of a test program, on the offscreen platform with a 1024 x 600 screen unless
// QT_QPA_PLATFORM names another platform; a program built with TMM_QT_ALWAYS_OFFSCREEN takes that
// screen whatever QT_QPA_PLATFORM names (its checks are made for it). Every Qt test file includes
// this header; the inline variable registers the environment once per program however many files
// include it. The application is made before the first test and destroyed before the program's
// exit handlers run (Qt's own statics must outlive it).
#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QTemporaryFile>
#include <memory>

namespace tmm::testing {

#ifdef TMM_QT_ALWAYS_OFFSCREEN
inline constexpr bool kAlwaysOffscreen = true;
#else
inline constexpr bool kAlwaysOffscreen = false;
#endif

class QtApplicationEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        if (QCoreApplication::instance()) return;
        // The offscreen platform gets the smallest screen the program is made for, 1024 x 600.
        const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
        if (kAlwaysOffscreen || platform.isEmpty() || platform == "offscreen") {
            screenConfig_ = std::make_unique<QTemporaryFile>();
            if (screenConfig_->open()) {
                screenConfig_->write(R"({"screens": [{"name": "small", "x": 0, "y": 0, "width": 1024, )"
                                     R"("height": 600, "logicalDpi": 96, "dpr": 1}]})");
                screenConfig_->flush();
                qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + screenConfig_->fileName().toLocal8Bit());
            } else {
                qputenv("QT_QPA_PLATFORM", "offscreen");
            }
        }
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
    std::unique_ptr<QTemporaryFile> screenConfig_;
};

// GoogleTest owns the environment.
inline ::testing::Environment* const kQtApplicationEnvironment =
    ::testing::AddGlobalTestEnvironment(new QtApplicationEnvironment);

}  // namespace tmm::testing
