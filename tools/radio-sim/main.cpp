// ze4k-radio-sim: virtual ZE-4K radios on pseudo-terminals, one by default, one per
// --link when several are given.
#include "pty.h"
#include "radiooptions.h"
#include "virtualradio.h"
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

// "radio.dat" for radio 2 of several: "radio-2.dat".
QString numberedPath(const QString &path, int number)
{
    const QFileInfo info(path);
    const QString suffix = info.completeSuffix().isEmpty() ? QString() : QLatin1Char('.') + info.completeSuffix();
    return info.path() + QLatin1Char('/') + info.baseName() + QLatin1Char('-') + QString::number(number) + suffix;
}

// One radio's options for each link; the same faults and pacing for all.
QList<RadioOptions> radiosFor(const RadioOptions &options, const QStringList &links)
{
    if (links.size() <= 1)
        return {options};
    QList<RadioOptions> radios;
    for (int i = 0; i < links.size(); ++i) {
        RadioOptions radio = options;
        radio.linkPath = links[i];
        radio.traceName = QStringLiteral("[%1] ").arg(i + 1);
        if (!options.savePath.isEmpty())
            radio.savePath = numberedPath(options.savePath, i + 1);
        radios.append(radio);
    }
    return radios;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("ze4k-radio-sim"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Virtual ZE-4K radios on pseudo-terminals. Prints the device to open as the first line, "
                       "one line per radio.\n"
                       "STEP is one of handshake, ident, ack, read:N, readack:N, write:N (N a block, 0 to 126)."));
    parser.addHelpOption();
    addRadioOptions(parser);
    const auto usageError = [](const QString &message) {
        std::fprintf(stderr, "ze4k-radio-sim: %s\n", qPrintable(message));
        return 2;
    };
    if (!parser.parse(QCoreApplication::arguments()))
        return usageError(parser.errorText());
    if (parser.isSet(QStringLiteral("help"))) {
        std::fputs(qPrintable(parser.helpText()), stdout);
        return 0;
    }
    if (!parser.positionalArguments().isEmpty())
        return usageError(QStringLiteral("unexpected argument: %1").arg(parser.positionalArguments().first()));
    RadioOptions options;
    QString error;
    if (!radioOptionsFromParser(parser, &options, &error))
        return usageError(error);
    options.keepTrace = false;  // it may serve for days; --trace prints as it goes
    const QStringList links = parser.values(QStringLiteral("link"));
    for (int i = 0; i < links.size(); ++i) {
        if (links.indexOf(links[i]) != i)
            return usageError(QStringLiteral("--link %1 given twice").arg(links[i]));
    }

    // Asked to stop as early as possible, so that no link outlives the program.
    callOnTerminationRequest(&app, [] { QCoreApplication::quit(); });
    std::vector<std::unique_ptr<VirtualRadio>> radios;
    for (const RadioOptions &radioOptions : radiosFor(options, links)) {
        radios.push_back(std::make_unique<VirtualRadio>(radioOptions));
        if (!radios.back()->start(&error)) {
            std::fprintf(stderr, "ze4k-radio-sim: %s\n", qPrintable(error));
            return 1;
        }
    }
    for (const auto &radio : radios)
        std::printf("%s\n", qPrintable(radio->devicePath()));
    std::fflush(stdout);

    // With --once the program ends when every radio has completed a read or a write;
    // it also ends when every radio's cable has been pulled.
    int completed = 0, pulled = 0;
    const int count = int(radios.size());
    for (const auto &radio : radios) {
        auto *r = radio.get();
        QObject::connect(r, &VirtualRadio::sessionEnded, &app,
                         [&options, &completed, count, done = false](VirtualRadio::Session session) mutable {
                             if (!options.once || session == VirtualRadio::Session::Incomplete || done)
                                 return;
                             done = true;
                             if (++completed == count)
                                 QCoreApplication::quit();
                         });
        QObject::connect(r, &VirtualRadio::saveFailed, &app, [](const QString &message) {
            std::fprintf(stderr, "ze4k-radio-sim: %s\n", qPrintable(message));
        });
        // Without its device a radio has nothing left to serve.
        QObject::connect(r, &VirtualRadio::cablePulled, &app, [&pulled, count] {
            if (++pulled == count)
                QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
        });
    }
    return app.exec();
}
