/*
 * Keeps one process-wide RuntimeState around Qt's application object. RuntimeInit resets it and
 * makes the QApplication. RuntimeRun runs the event loop. Quit and DispatchEvent ask that loop to
 * end, and RuntimeExit turns the state into the process's exit status. An exception that escapes
 * an event handler is stored as pending by DispatchEvent, ends the loop, and is raised again from
 * RuntimeRun. While the QApplication is built, Qt's messages are held back, so a fatal display
 * failure prints one line of its own.
 */
#include "Runtime.h"

#include "Application.h"
#include "Exceptions.h"
#include "Probe.h"

#include <QApplication>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

namespace routerip::fw {

namespace {

constexpr char kProgramName[] = "getrouterip";

// ownApplication is filled only when RuntimeInit made the application itself. pending holds the
// first escaped exception until RuntimeRun raises it. failed records that an exception reached the
// top.
struct RuntimeState {
    std::unique_ptr<QApplication> ownApplication;
    bool loopRunning = false;
    bool quitRequested = false;
    int exitCode = 0;
    bool failed = false;
    std::exception_ptr pending;
};

RuntimeState& State()
{
    static RuntimeState state;
    return state;
}

// Messages that Qt prints while it opens the display, held back until it
// either succeeds (they are passed on) or fails (one line replaces them).
std::vector<std::pair<QtMsgType, QString>>& HeldMessages()
{
    static std::vector<std::pair<QtMsgType, QString>> held;
    return held;
}

// Why no display could be opened, in the user's terms. Qt's own last word
// advises reinstalling the program, which is never the cure here.
QString DisplayFailure()
{
    // The first pass looks for the connection failure. For example, with DISPLAY set to :1 the
    // line reads "cannot open display :1".
    for (const auto& [type, message] : HeldMessages()) {
        if (!message.contains(QLatin1String("could not connect to display")))
            continue;
        const QString display = qEnvironmentVariable("DISPLAY");
        return display.isEmpty() ? QStringLiteral("cannot open a display: DISPLAY is not set")
                                 : QStringLiteral("cannot open display %1").arg(display);
    }
    // The second pass reports a platform plugin failure, keeping only the first line of Qt's
    // message.
    for (const auto& [type, message] : HeldMessages())
        if (message.startsWith(QLatin1String("Could not load the Qt platform plugin")))
            return QStringLiteral("cannot open a display: ") + message.section(QLatin1Char('\n'), 0, 0);
    // When neither message was seen, the line names QT_QPA_PLATFORM if it is set.
    const QString platform = qEnvironmentVariable("QT_QPA_PLATFORM");
    return platform.isEmpty() ? QStringLiteral("cannot open a display: no display platform could start")
                              : QStringLiteral("cannot open a display: the platform %1 could not start").arg(platform);
}

void HoldMessage(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    // Qt ends the process after a fatal message, so the replacement line is printed first.
    // std::_Exit then ends it at once, without atexit handlers or static destructors.
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "%s: %s\n", kProgramName, DisplayFailure().toLocal8Bit().constData());
        std::fflush(stderr);
        std::_Exit(EXIT_FAILURE);
    }
    // Every other message is kept in order, to be replayed or dropped later.
    HeldMessages().emplace_back(type, message);
}

void RethrowPending()
{
    // Exchanging clears the slot, so each stored exception is raised only once, even though
    // RuntimeRun checks both before and after the loop.
    if (auto pending = std::exchange(State().pending, nullptr))
        std::rethrow_exception(pending);
}

std::string Demangled(const char* name)
{
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer, freed here with std::free. On any failure the
    // mangled name is returned as it is.
    std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(name, nullptr, nullptr, &status), std::free);
    return status == 0 && readable ? readable.get() : name;
}

} // namespace

void RuntimeInit()
{
    Probe::Hit("RuntimeInit");
    RuntimeState& state = State();
    // The reset drops any quit request, exit code or failure left from an earlier run.
    state = RuntimeState{};
    // When the process already has a Qt application, none is made, no messages are held, and
    // quitting on the last closed window stays as it was.
    if (QCoreApplication::instance())
        return;
    // Qt keeps references to these for the application's life.
    static int argc = 1;
    // Qt wants writable argv strings, so the constant name is copied into a static buffer.
    static char name[sizeof kProgramName];
    std::copy(std::begin(kProgramName), std::end(kProgramName), name);
    static char* argv[] = {name, nullptr};
    // The holding handler is installed only while the application is constructed; the previous
    // handler comes back right after.
    QtMessageHandler previous = qInstallMessageHandler(HoldMessage);
    state.ownApplication = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(previous);
    // Held messages are replayed through the restored handler in their original order, and the
    // list is left empty.
    for (const auto& [type, message] : std::exchange(HeldMessages(), {}))
        qt_message_output(type, QMessageLogContext{}, message);
    // Only a quit request ends this program, never the closing of a window.
    QApplication::setQuitOnLastWindowClosed(false);
}

int RuntimeExit()
{
    Probe::Hit("RuntimeExit");
    ReleaseApplicationObject();
    RuntimeState& state = State();
    // A failure turns exit code 0 into EXIT_FAILURE. A nonzero quit code is kept, so Quit(3)
    // followed by an unhandled exception still gives 3.
    const int status = state.failed && state.exitCode == 0 ? EXIT_FAILURE : state.exitCode;
    // Resetting the state also destroys the QApplication that RuntimeInit made, after
    // ReleaseApplicationObject has run.
    state = RuntimeState{};
    return status;
}

void RunFrameworkInitialization(Delegate::Routine entry)
{
    Probe::Hit("RunFrameworkInitialization");
    entry();
}

void RuntimeInitExternalClasses()
{
    Probe::Hit("RuntimeInitExternalClasses");
}

void RuntimeRun()
{
    Probe::Hit("RuntimeRun");
    RuntimeState& state = State();
    if (!QCoreApplication::instance())
        throw RuntimeException("the run time has not been started");
    // An exception stored by a handler that ran before the loop comes out here, and the loop does
    // not start.
    RethrowPending();
    // A quit asked for before RuntimeRun skips the loop entirely.
    if (!state.quitRequested) {
        state.loopRunning = true;
        QApplication::exec();
        state.loopRunning = false;
    }
    RethrowPending();
}

void Quit(int code)
{
    Probe::Hit("Quit");
    RuntimeState& state = State();
    state.quitRequested = true;
    state.exitCode = code;
    // Before the loop runs there is nothing to exit; the quitRequested flag alone keeps RuntimeRun
    // from starting the loop.
    if (state.loopRunning)
        QCoreApplication::exit(code);
}

bool EventLoopRunning()
{
    return State().loopRunning;
}

void RuntimeUnhandledException(const std::exception_ptr& exception)
{
    Probe::Hit("RuntimeUnhandledException");
    std::string className;
    std::string message;
    try {
        // The exception is raised again only to sort it by type for the report.
        std::rethrow_exception(exception);
    } catch (const RuntimeException& e) {
        className = e.ClassName();
        message = e.what();
    } catch (const std::exception& e) {
        className = Demangled(typeid(e).name());
        message = e.what();
    } catch (...) {
        className = "an exception of unknown class";
    }
    // The printed line is the program name, the class and, when there is one, the message after a
    // colon.
    std::fprintf(stderr, "%s: unhandled %s%s%s\n", kProgramName, className.c_str(),
                 message.empty() ? "" : ": ", message.c_str());
    std::fflush(stderr);
    // This flag makes RuntimeExit report failure when the quit code was 0.
    State().failed = true;
}

void UnhandledException(const std::exception_ptr& exception)
{
    RuntimeUnhandledException(exception);
}

void DispatchEvent(const std::function<void()>& handler) noexcept
{
    try {
        handler();
    } catch (...) {
        RuntimeState& state = State();
        // Only the first exception is kept; any later one caught before RuntimeRun raises it is
        // dropped.
        if (!state.pending)
            state.pending = std::current_exception();
        // Setting the quit request also keeps the loop from starting when the handler ran before
        // RuntimeRun.
        state.quitRequested = true;
        if (state.loopRunning)
            QCoreApplication::exit(EXIT_FAILURE);
    }
}

} // namespace routerip::fw
