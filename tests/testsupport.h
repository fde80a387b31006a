#pragma once
// Shared fixture pieces for the tests of every layer: images, files, the programs
// run as a script runs them, the virtual radio as a program. Core and the image
// layer only; statesupport.h adds the window program's state, windowsupport.h windows.
#include "image/models.h"
#include "image/radioimage.h"
#include "writetime.h"
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// Runs a step of a test that a helper with checks of its own does, and ends the test
// there when one of them failed, as a failed check in the test itself would.
#define TEST_STEP(...)                                                                                       \
    do {                                                                                                     \
        __VA_ARGS__;                                                                                         \
        if (QTest::currentTestFailed())                                                                      \
            return;                                                                                          \
    } while (false)

namespace testsupport {

// The image the tests of the image layer work on: one of their own, with no program
// state around it.
inline RadioImage &testImage()
{
    static RadioImage image;
    return image;
}

// A new image of the first model with its default band.
inline void freshImage()
{
    testImage() = StartImage();
}

// Fills the whole image with a pattern that is neither 0x00 nor 0xFF, so that a
// write to the wrong offset shows.
inline void fillPattern(RadioImage &image)
{
    for (int i = 0; i < int(image.Bytes.size()); ++i)
        image[i] = std::uint8_t(0x5A ^ (i * 7));
}

// One of the programs built with the tests: where CTest says (ZE4K_CLI, ZE4K_RADIO_SIM),
// else beside the test program, so that a test program can be run by hand as it is.
inline QString builtProgram(const char *variable, const char *name)
{
    const QString named = qEnvironmentVariable(variable);
    return named.isEmpty() ? QCoreApplication::applicationDirPath() + QLatin1Char('/') + QLatin1String(name) : named;
}
inline QString cliProgram() { return builtProgram("ZE4K_CLI", "ze4k-cli"); }
inline QString radioSimProgram() { return builtProgram("ZE4K_RADIO_SIM", "ze4k-radio-sim"); }

inline QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// Empty when equal, else the first differing byte.
inline QString firstDifference(const ImageBytes &got, const ImageBytes &expected)
{
    for (int i = 0; i < int(got.size()); ++i) {
        if (got[i] != expected[i])
            return QStringLiteral("byte %1: %2, expected %3").arg(i).arg(got[i]).arg(expected[i]);
    }
    return QString();
}

inline void putBytes(ImageBytes &img, int at, const QByteArray &data)
{
    for (int i = 0; i < data.size(); ++i)
        img[at + i] = std::uint8_t(data[i]);
}

// What a command-line tool did: its exit status (-1 when it crashed or hung) and
// what it wrote.
struct ToolRun
{
    int status = -1;
    QByteArray out, err;
};

// Runs a tool to its end as a script would, feeding it input; the caller sets up the
// process (environment, working folder) first. A tool that hangs is killed.
inline ToolRun runTool(QProcess &p, const QString &program, const QStringList &args,
                       const QByteArray &input = QByteArray(), int timeoutMs = 60000)
{
    p.start(program, args);
    p.write(input);
    p.closeWriteChannel();
    ToolRun r;
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished(10000);
        return r;
    }
    r.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    return r;
}

// Runs a tool in folder as runTool does. A sanitizer report ends a tool with status 1
// too: that is no answer of the tool's, and counts as a crash.
inline ToolRun runToolIn(const QString &folder, const QString &program, const QStringList &args)
{
    QProcess p;
    p.setWorkingDirectory(folder);
    ToolRun r = runTool(p, program, args);
    if (r.err.contains("Sanitizer"))
        r.status = -1;
    return r;
}

// A portable copy of a program in folder (made): the executable with the shipped
// settings and language files beside it, as an unpacked copy has them, so that its
// settings and backups stay there. The copy's path; empty when it could not be made.
inline QString portableCopy(const QString &program, const QString &folder)
{
    if (!QDir().mkpath(folder))
        return QString();
    const QDir shipped = QFileInfo(program).absoluteDir();
    const QString copy = folder + QLatin1Char('/') + QFileInfo(program).fileName();
    if (!QFile::copy(program, copy))
        return QString();
    for (const char *name : {"SysInfo.Ini", "English.Ini", "Chinese.Ini"}) {
        if (!QFile::copy(shipped.filePath(QLatin1String(name)), folder + QLatin1Char('/') + QLatin1String(name)))
            return QString();
    }
    QFile::setPermissions(folder + QStringLiteral("/SysInfo.Ini"), QFile::ReadOwner | QFile::WriteOwner);
    return copy;
}

// ze4k-radio-sim as a program of its own: a virtual radio on a pseudo-terminal,
// reachable through a link, tracing what crosses the cable.
class RadioProcess
{
public:
    ~RadioProcess() { stop(); }

    bool start(const QString &link, const QStringList &options)
    {
        m_link = link;
        m_process.setProgram(radioSimProgram());
        m_process.setArguments(QStringList{QStringLiteral("--link"), link, QStringLiteral("--trace")} + options);
        m_process.start();
        if (!m_process.waitForStarted(10000))
            return false;
        // The first line is the device; the link exists from then on.
        while (!m_process.canReadLine()) {
            if (!m_process.waitForReadyRead(10000))
                return false;
        }
        m_device = QString::fromLocal8Bit(m_process.readLine()).trimmed();
        return !m_device.isEmpty() && QFileInfo(link).isSymLink();
    }

    // Waits until the radio has noted text in its trace (what it does at its own end of
    // an exchange: "end of programming mode", "saved FILE"), so that what it leaves
    // behind is read only once it is there. False when the note has not come within
    // timeoutMs or the radio has ended without it.
    bool waitForNote(const QByteArray &text, int timeoutMs = 10000)
    {
        QDeadlineTimer deadline(timeoutMs);
        m_process.setReadChannel(QProcess::StandardError);
        for (;;) {
            const bool running = m_process.state() != QProcess::NotRunning;
            m_trace += m_process.readAllStandardError();
            for (const QByteArray &line : m_trace.split('\n')) {
                if (line.contains("note") && line.contains(text))
                    return true;
            }
            if (!running || deadline.hasExpired())
                return false;
            m_process.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime())));
        }
    }

    // Ends the radio and returns its trace.
    QByteArray stop()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.terminate();
            if (!m_process.waitForFinished(10000)) {
                m_process.kill();
                m_process.waitForFinished(10000);
            }
        }
        m_trace += m_process.readAllStandardError();
        return m_trace;
    }

    QString device() const { return m_device; }

    // Whether the program sent the radio anything, as a trace shows it.
    static bool hostSentAnything(const QByteArray &trace) { return trace.contains("host>"); }

private:
    QProcess m_process;
    QString m_link, m_device;
    QByteArray m_trace;
};

} // namespace testsupport
