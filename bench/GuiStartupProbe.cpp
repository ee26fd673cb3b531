// The desktop program's start-up as main() makes it, ending at the first paint of the main window:
// the time from the start of main() to that paint goes to standard output (microseconds), then the
// program ends. The benchmark starts it as a process of its own, so that loading the libraries and
// the peak memory of the whole process count too.
//
// Usage: tiefensang_gui_startup_probe SETTINGS-FILE MISSION-DIRECTORY
#include "gui/DesktopProgram.h"
#include "gui/MainWindow.h"
#include "gui/ProgramEnvironment.h"

#include <QApplication>
#include <QEvent>
#include <chrono>
#include <cstdio>

namespace {

// Ends the event loop at the first paint of the watched window.
class FirstPaint : public QObject {
public:
    explicit FirstPaint(std::chrono::steady_clock::time_point start) : m_start(start) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !m_seen) {
            m_seen = true;
            const auto elapsed = std::chrono::steady_clock::now() - m_start;
            std::printf("%lld\n",
                        static_cast<long long>(
                            std::chrono::duration_cast<std::chrono::microseconds>(elapsed).count()));
            std::fflush(stdout);
            QApplication::exit(0);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::chrono::steady_clock::time_point m_start;
    bool m_seen = false;
};

} // namespace

int main(int argc, char* argv[]) {
    const auto start = std::chrono::steady_clock::now();
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s SETTINGS-FILE MISSION-DIRECTORY\n", argv[0]);
        return 2;
    }
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tiefensang"));

    tiefensang::ProgramEnvironment environment = tiefensang::ProgramEnvironment::ForThisProgram();
    environment.SettingsPath = QString::fromLocal8Bit(argv[1]);
    environment.MissionDirectory = QString::fromLocal8Bit(argv[2]);
    tiefensang::DesktopProgram program(environment);
    FirstPaint firstPaint(start);
    program.Window().installEventFilter(&firstPaint);
    if (!program.Start()) {
        return 1;
    }
    program.ShowMainWindow();
    return QApplication::exec();
}
